// A game begun again in the same process is a fresh one.
#include "shell/start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/play.h"
#include "support/recording_backend.h"
#include "support/replay_files.h"
#include "tools/replay/script.h"

namespace {

// The frame's boxes and cues, as a trace shows them.
class TraceBackend : public NullBackend {
  public:
    bool showMessageBox(const char* caption, const char*) override {
        events.push_back(std::string("box:") + caption);
        return true;
    }
    void play(const char* fileName) override { events.push_back(fileName); }
    std::vector<std::string> events;
};

// Plays a script as gravemoor-replay does, with the logic's frames, and
// returns its trace.
std::string Replay(const std::string& script, TraceBackend& backend) {
    std::istringstream lines(script);
    std::string trace, error;
    const auto frame = [&](long n) {
        backend.events.clear();
        PlayFrame();
        trace += FrameLine(n, backend.events);
        return true;
    };
    if (PlayScript(lines, nullptr, frame, error) == Played::badLine) return "bad " + error;
    return trace + EndLine();
}

// Each golden trace was made by a fresh process. Here each is played after a
// whole other game, won, then played on with keys and the right button held,
// the mouse moved, fog on and help shown, and a new start: every module's
// state that the frames read must be back at its start for the trace to come
// out the same.
TEST(StartGame, AGameBegunAgainReplaysEachGoldenAsAFreshProcessDoes) {
    TraceBackend backend;
    BackendScope scope(backend);
    const std::string winInTwo = ReadText(ReplayFolder() / "win-in-two.script");
    Instruction onAfterTheEnd;
    onAfterTheEnd.mouseX = 333;
    onAfterTheEnd.right = true;
    onAfterTheEnd.keys = {VK_F, VK_F1, VK_SPACE, VK_LEFT, VK_UP};
    std::vector<std::string> played;
    for (std::filesystem::path golden : ReplayScripts()) {
        SCOPED_TRACE(golden.filename().string());
        StartGame();
        Replay(winInTwo, backend);
        ASSERT_TRUE(gameWon);
        std::set<unsigned> held;
        HoldInput(nullptr, onAfterTheEnd, held);
        for (int i = 0; i < 40; ++i) PlayFrame();
        ASSERT_EQ(fogOn, true);
        ASSERT_EQ(helpShown, 1);

        StartGame();
        const std::string trace = Replay(ReadText(golden), backend);
        EXPECT_TRUE(trace == ReadText(golden.replace_extension(".trace")))
            << "first lines of the trace:\n"
            << trace.substr(0, 600);
        played.push_back(golden.stem().string());
    }
    // Every golden in the folder, each played from its script.
    std::vector<std::string> goldens;
    for (const auto& trace : ReplayFiles(".trace")) goldens.push_back(trace.stem().string());
    EXPECT_EQ(played, goldens);
    for (const char* name :
         {"ambient", "camera-limits", "help-box", "left-door", "middle-door", "win-in-two"})
        EXPECT_NE(std::find(goldens.begin(), goldens.end(), name), goldens.end())
            << name << " is not among the goldens in " << ReplayFolder();
}

}  // namespace
