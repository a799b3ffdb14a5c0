// Every pair of strokes from the start (every 5 degrees, every power from 5
// to 100), checked frame by frame; prints each pair that breaks an invariant.
// usage: gravemoor-sweep <shard> <shards>   (first strokes are dealt round)
#include <cstdio>
#include <cstdlib>

#include "physics/invariants.h"
#include "support/recording_backend.h"

int main(int argc, char** argv) {
    const int shard = argc > 1 ? std::atoi(argv[1]) : 0;
    const int shards = argc > 2 ? std::atoi(argv[2]) : 1;
    // atoi gives 0 for text that is not a number, so such a shard count is refused here, before
    // the modulo below could divide by it.
    if (shards < 1 || shard < 0 || shard >= shards) {
        std::fprintf(stderr, "usage: gravemoor-sweep <shard> <shards>\n");
        return 2;
    }
    RecordingBackend backend;
    BackendScope scope(backend);
    StartGame();
    const auto walls = physics::WallSegments();
    long pairs = 0, broken = 0;
    int first = 0;
    for (int a1 = 0; a1 < 360; a1 += 5)
        for (int p1 = 5; p1 <= 100; p1 += 5, ++first) {
            // The loop header counts skipped strokes too, so every shard numbers the 1440 first
            // strokes alike and each falls to exactly one: of 4 shards, shard 1 plays numbers 1,
            // 5, 9 and so on.
            if (first % shards != shard) continue;
            physics::PlaceBallAtRest(TeePoint());
            std::string wrong = physics::CheckedStroke(walls, a1, static_cast<float>(p1));
            if (!wrong.empty()) {
                std::printf("%d %d: %s\n", a1, p1, wrong.c_str());
                ++broken;
                continue;
            }
            if (gameOver) continue;
            // A copy, since every second stroke moves the ball and the next must start from the
            // same spot.
            const Point rest = ball.getPosition();
            for (int a2 = 0; a2 < 360; a2 += 5)
                for (int p2 = 5; p2 <= 100; p2 += 5, ++pairs) {
                    physics::PlaceBallAtRest(rest);
                    wrong = physics::CheckedStroke(walls, a2, static_cast<float>(p2));
                    if (!wrong.empty()) {
                        std::printf("%d %d, then %d %d: %s\n", a1, p1, a2, p2, wrong.c_str());
                        ++broken;
                    }
                }
        }
    // A first stroke that breaks by itself counts in broken but adds no pairs.
    std::printf("shard %d of %d: %ld pairs, %ld broken\n", shard, shards, pairs, broken);
    return broken ? 1 : 0;
}
