// The view each frame is drawn from looks at the ball drawn in that frame:
// the motion step moves the ball and the camera's target together, and the
// view is set after it. A view set before the motion step draws the rolling
// ball from a camera one frame behind, off the middle of the picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "game_picture.h"
#include "shell/frame.h"
#include "shell/picture.h"
#include "shell/start.h"
#include "support/replay_files.h"
#include "tools/replay/script.h"

namespace {

class ViewPicture : public picture::GamePicture {};

TEST_F(ViewPicture, EveryFrameOfEveryGoldenLooksAtTheBallItDraws) {
    ASSERT_NO_FATAL_FAILURE(Start());
    long total = 0;
    for (const auto& path : ReplayScripts()) {
        const std::string name = path.stem().string();
        StartGame();  // the GL side made once stays
        Resize(gl.width(), gl.height());
        std::istringstream lines(ReadText(path));
        std::string error;
        long shown = 0, rolling = 0, off = 0;
        Point before = ball.getPosition();
        const auto frame = [&](long n) {
            RenderFrame();
            const Picture& p = LastPicture();
            if (!p.ballShown) return true;  // in the cup
            ++shown;
            const Point now = ball.getPosition();
            if (now[0] != before[0] || now[2] != before[2]) ++rolling;
            before = now;
            bool same = true;
            for (int k = 0; k < 3; ++k) same = same && p.view.target[k] == p.ball.position[k];
            if (!same && ++off <= 3)
                ADD_FAILURE() << name << ": frame " << n << " looks at (" << p.view.target[0]
                              << ", " << p.view.target[1] << ", " << p.view.target[2]
                              << ") and draws the ball at (" << p.ball.position[0] << ", "
                              << p.ball.position[1] << ", " << p.ball.position[2] << ")";
            return true;
        };
        ASSERT_NE(PlayScript(lines, nullptr, frame, error), Played::badLine) << name << error;
        EXPECT_EQ(off, 0) << name << ": " << off << " of " << shown << " frames";
        std::printf("%s: %ld frames with the ball, %ld of them rolling\n", name.c_str(), shown,
                    rolling);
        total += rolling;
    }
    EXPECT_GT(total, 1000) << "frames of a rolling ball";
}

}  // namespace
