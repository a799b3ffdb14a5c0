// gravemoor-soak-script: writes a replay script of seeded random play.
//
// usage: gravemoor-soak-script <seed> <frames> [<warm-up frames>]
//
// Drags, charges and releases, camera keys (with and without space), fog on
// and off and F1, in random runs, for at least <frames> frames. The same seed
// always gives the same script. The game's own logic is played alongside, so
// that no stroke sinks the ball: a run that ends in the cup would end the
// replay early. Before each release the stroke is tried in a forked copy of
// the game; while it would drop, the charge is held a frame longer. After
// <warm-up frames> a "# warm-up ends" comment marks the place.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/play.h"

namespace {

// splitmix64: small, and the same everywhere.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int between(int low, int high) {  // inclusive
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool chance(int percent) { return between(1, 100) <= percent; }

  private:
    std::uint64_t state;
};

class Player {
  public:
    Player(std::uint64_t seed, long total, long warmUp)
        : random(seed), total(total), warmUp(warmUp) {
        StartGame();
    }

    long frames() const { return played; }

    // One instruction: printed, then played by the game's logic. The last
    // one is cut short so that the script has exactly the frames asked for.
    void hold(long n, bool right, const std::string& keys) {
        if (n > total - played) n = total - played;
        if (n <= 0) return;
        std::printf("%ld %d %d%s\n", n, x, right ? 1 : 0, keys.c_str());
        mouseX = x;
        rightButtonDown = right;
        for (long i = 0; i < n; ++i) PlayFrame();
        played += n;
        if (gameOver) {
            std::fprintf(stderr, "gravemoor-soak-script: the ball dropped at frame %ld\n", played);
            std::exit(1);
        }
        if (!marked && played >= warmUp) {
            std::printf("# warm-up ends\n");
            marked = true;
        }
    }

    // The camera keys a player might hold; space turns zoom into raising.
    std::string cameraKeys() {
        std::string keys;
        if (random.chance(30)) keys += " space";
        if (random.chance(25)) keys += " left";
        if (random.chance(25)) keys += " right";
        if (random.chance(25)) keys += " up";
        if (random.chance(25)) keys += " down";
        return keys;
    }

    void idle() { hold(random.between(1, 45), false, cameraKeys()); }

    // One frame a step: the club turns 5 degrees a frame the mouse moves.
    void drag(bool right) {
        const int direction = random.chance(50) ? 1 : -1;
        const int steps = random.between(2, 30);
        for (int i = 0; i < steps; ++i) {
            x += direction * random.between(1, 15);
            if (x < -300 || x > 700) x = 200;  // the drag went far outside the window
            hold(1, right, "");
        }
    }

    void fog() { hold(random.between(1, 20), false, random.chance(50) ? " F" : " G"); }
    void help() { hold(random.between(1, 10), false, " F1" + cameraKeys()); }
    void charge() { hold(random.between(1, 45), true, cameraKeys()); }

    // A charge is under way: hold on a while, then let go where the stroke
    // does not sink the ball, and keep the mouse still through the swing.
    void release() {
        if (random.chance(40)) hold(random.between(1, 20), true, cameraKeys());
        for (int tries = 0; dropsIfReleased(); ++tries) {
            if (tries > 0 && tries % 30 == 0) {
                x += 7;  // every power drops from here: aim elsewhere
                hold(1, true, "");
            } else {
                hold(1, true, "");
            }
        }
        hold(12 + random.between(0, 20), false, cameraKeys());
    }

    void play() {
        while (played < total) {
            if (charging && rightButtonDown) {
                release();
                continue;
            }
            const int pick = random.between(1, 100);
            if (pick <= 30)
                idle();
            else if (pick <= 50)
                drag(false);
            else if (pick <= 55)
                drag(true);
            else if (pick <= 80)
                charge();
            else if (pick <= 92)
                fog();
            else
                help();
        }
    }

  private:
    // Plays the swing and the roll in a copy of this process.
    bool dropsIfReleased() {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("gravemoor-soak-script: fork");
            std::exit(1);
        }
        if (child == 0) {
            rightButtonDown = false;
            for (int i = 0; i < 100 && charging; ++i) PlayFrame();
            for (int i = 0; i < 20000 && ballMoving && !gameOver; ++i) PlayFrame();
            _exit(gameOver ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status)) {
            std::fprintf(stderr, "gravemoor-soak-script: a trial stroke crashed\n");
            std::exit(1);
        }
        return WEXITSTATUS(status) == 1;
    }

    Random random;
    long total;
    long warmUp;
    long played = 0;
    bool marked = false;
    int x = 200;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: gravemoor-soak-script <seed> <frames> [<warm-up frames>]\n");
        return 2;
    }
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const long frames = std::strtol(argv[2], nullptr, 10);
    const long warmUp = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 0;
    if (frames <= 0 || warmUp < 0) {
        std::fprintf(stderr, "gravemoor-soak-script: frames must be positive\n");
        return 2;
    }
    std::printf("# seeded random play: seed %s, %ld frames\n", argv[1], frames);
    Player player(seed, frames, warmUp);
    player.play();
    return 0;
}
