// gravemoor-frames: every picture the game draws in a set of runs, read back
// from a real X window (the X server in DISPLAY, as the player's) just before
// its swap, for telling whether a change to the drawing changed the pictures.
//
// usage: gravemoor-frames OUT_DIR [RUN ...]
//
// Writes OUT_DIR/frames.txt, a line a drawn frame: "<run> <frame> <hash>", the
// hash a 64-bit FNV-1a of the frame's RGB rows. The runs are full orbits (Left
// held, 180 frames of 2 degrees) round the tee and round a ball on the lower
// green, at 400 x 400 and 1280 x 960, and every golden replay script at
// 400 x 400. For each run named on the command line (or "all") the frames are
// also written as OUT_DIR/<run>-<frame>.ppm. Two builds' frames.txt compared
// line for line say which frames differ; their pictures show how.
#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_window.h"
#include "services/input.h"
#include "shell/frame.h"
#include "shell/picture.h"
#include "tools/replay/script.h"

namespace {

struct Reading {
    std::FILE* list = nullptr;
    std::string folder, run;
    bool pictures = false;
    int width = 0, height = 0;
    long frame = 0;
    std::vector<unsigned char> rgb;
} reading;

// Reads the back buffer, hashes it, and writes the picture where asked.
void ReadFrame() {
    Reading& r = reading;
    r.rgb.resize(static_cast<std::size_t>(r.width) * r.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, r.width, r.height, GL_RGB, GL_UNSIGNED_BYTE, r.rgb.data());
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : r.rgb) hash = (hash ^ c) * 1099511628211ull;
    std::fprintf(r.list, "%s %ld %016llx\n", r.run.c_str(), r.frame,
                 static_cast<unsigned long long>(hash));
    if (!r.pictures) return;
    const std::string path = r.folder + "/" + r.run + "-" + std::to_string(r.frame) + ".ppm";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fprintf(f, "P6\n%d %d\n255\n", r.width, r.height);
        for (int y = r.height - 1; y >= 0; --y)
            std::fwrite(&r.rgb[static_cast<std::size_t>(y) * r.width * 3], 3,
                        static_cast<std::size_t>(r.width), f);
        std::fclose(f);
    }
}

bool Begin(const std::string& run, int width, int height, const std::vector<std::string>& asked) {
    std::string error;
    if (!OpenBenchWindow(Surface::Window, width, height, error)) {
        std::fprintf(stderr, "gravemoor-frames: %s: %s\n", run.c_str(), error.c_str());
        return false;
    }
    reading.run = run;
    reading.width = width;
    reading.height = height;
    reading.pictures = std::find(asked.begin(), asked.end(), run) != asked.end() ||
                       std::find(asked.begin(), asked.end(), "all") != asked.end();
    return true;
}

bool Orbit(const std::string& run, int width, int height, View (*view)(),
           const std::vector<std::string>& asked) {
    if (!Begin(run, width, height, asked)) return false;
    Look(view());
    KeyState[VK_LEFT] = 1;
    for (reading.frame = 1; reading.frame <= 181; ++reading.frame) RenderFrame();
    KeyState[VK_LEFT] = 0;
    return true;
}

bool Golden(const std::filesystem::path& script, const std::vector<std::string>& asked) {
    const std::string run = "golden-" + script.stem().string();
    CloseBenchWindow();  // each game from its start, in a window of its own
    if (!Begin(run, 400, 400, asked)) return false;
    std::ifstream in(script);
    std::string error;
    const auto frame = [](long n) {
        reading.frame = n;
        RenderFrame();
        return true;
    };
    if (PlayScript(in, nullptr, frame, error) == Played::badLine) {
        std::fprintf(stderr, "gravemoor-frames: %s: %s\n", run.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gravemoor-frames OUT_DIR [RUN ...]\n");
        return 2;
    }
    reading.folder = argv[1];
    const std::vector<std::string> asked(argv + 2, argv + argc);
    mkdir(reading.folder.c_str(), 0755);
    reading.list = std::fopen((reading.folder + "/frames.txt").c_str(), "w");
    if (!reading.list || chdir(GRAVEMOOR_DATA_DIR) != 0) {
        std::perror("gravemoor-frames");
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    BeforeEachSwap(ReadFrame);
    bool ok = Orbit("orbit-start-400", 400, 400, StartView, asked) &&
              Orbit("orbit-lower-400", 400, 400, LowerGreenView, asked) &&
              Orbit("orbit-start-1280", 1280, 960, StartView, asked) &&
              Orbit("orbit-lower-1280", 1280, 960, LowerGreenView, asked);
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry :
         std::filesystem::directory_iterator(GRAVEMOOR_SOURCE_DIR "/tests/replay"))
        if (entry.path().extension() == ".script") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    for (const auto& script : scripts) ok = ok && Golden(script, asked);
    BeforeEachSwap(nullptr);
    CloseBenchWindow();
    return std::fclose(reading.list) == 0 && ok ? 0 : 1;
}
