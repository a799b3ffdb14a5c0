// Never a stale picture: a frame that is not drawn would have drawn exactly
// what is on screen. Whole games (the replay scripts, and seeded random play
// from the soak's generator) are played with the game's own frames; wherever
// one is skipped, its picture is drawn anyway and read back, and it must be
// the last drawn frame, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game_picture.h"
#include "gameplay/doors.h"
#include "shell/frame.h"
#include "shell/picture.h"
#include "support/replay_files.h"
#include "tools/replay/script.h"

namespace {

struct Script {
    std::string name;
    std::string text;
};

void PrintTo(const Script& script, std::ostream* os) {
    *os << script.name;
}

// The soak's generator, as the soak runs it: seeded random play of drags,
// charges, strokes, camera keys, fog and help, that never sinks the ball; empty
// when the generator failed, so that a part of the soak is never taken for all of it.
std::string SoakScript(long frames) {
    const std::string command =
        std::string(GRAVEMOOR_SOAK_GENERATOR) + " 20240611 " + std::to_string(frames) + " 0";
    std::string text;
    if (FILE* out = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, n);
        if (pclose(out) != 0) text.clear();
    }
    return text;
}

std::vector<Script> Scripts() {
    std::vector<Script> scripts;
    for (const auto& path : ReplayScripts())
        scripts.push_back({path.stem().string(), ReadText(path)});
    scripts.push_back({"soak", SoakScript(6000)});
    return scripts;
}

class StalePicture : public picture::GamePicture, public testing::WithParamInterface<Script> {};

TEST_P(StalePicture, ASkippedFrameWouldHaveDrawnWhatIsOnScreen) {
    const Script& script = GetParam();
    ASSERT_FALSE(script.text.empty()) << "no script " << script.name;
    ASSERT_NO_FATAL_FAILURE(Start(Textures::Game));
    std::istringstream lines(script.text);
    std::string error;
    picture::Image onScreen;
    long frames = 0, drawn = 0, skipped = 0, stale = 0;
    const auto frame = [&](long n) {
        frames = n;
        RenderFrame();
        if (LastFrameDrawn()) {
            ++drawn;
            onScreen = gl.read();
            return true;
        }
        ++skipped;
        DrawPicture(LastPicture());
        if (!(gl.read() == onScreen) && ++stale <= 3)
            ADD_FAILURE() << script.name << ": frame " << n << " was skipped, "
                          << "but its picture is not the one on screen";
        return true;
    };
    ASSERT_NE(PlayScript(lines, nullptr, frame, error), Played::badLine) << error;
    EXPECT_EQ(stale, 0) << script.name << ": " << stale << " stale frames";
    EXPECT_GT(drawn, 0);
    RecordProperty("frames", static_cast<int>(frames));
    std::printf("%s: %ld frames, %ld drawn, %ld skipped\n", script.name.c_str(), frames, drawn,
                skipped);
}

INSTANTIATE_TEST_SUITE_P(Games, StalePicture, testing::ValuesIn(Scripts()),
                         [](const testing::TestParamInfo<Script>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
