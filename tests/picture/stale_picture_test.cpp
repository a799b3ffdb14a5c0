// Never a stale picture: a frame that is not drawn would have drawn exactly
// what is on screen. Whole games (the replay scripts, and seeded random play
// from the soak's generator) are played with the game's own frames; wherever
// one is skipped, its picture is drawn anyway, from the picture alone, and
// read back, and it must be the last drawn frame, pixel for pixel.
//
// "From the picture alone": the skipped picture is drawn in a context of its
// own, set up as the game sets up its context (the size handler, InitScene)
// and given nothing else, so a drawing input the frames put into the game's
// GL state instead of into the picture is not there to draw it.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game_picture.h"
#include "gameplay/doors.h"
#include "geometry/sphere.h"
#include "objects/ball.h"
#include "objects/club.h"
#include "shell/frame.h"
#include "shell/frame_clock.h"
#include "shell/picture.h"
#include "shell/scene.h"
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

// The GL objects InitScene makes, by their names in the context they were made in.
struct SceneObjects {
    unsigned scene, ballList, ballTexture, clubList, clubTexture, moonList;
    GLUquadric* shaft;
};

SceneObjects InUse() {
    return {sceneList,    ball.displayList,         ball.texture,     club.displayList,
            club.texture, sceneSphere->displayList, club.shaftQuadric};
}

void Use(const SceneObjects& o) {
    sceneList = o.scene;
    ball.displayList = o.ballList;
    ball.texture = o.ballTexture;
    club.displayList = o.clubList;
    club.texture = o.clubTexture;
    sceneSphere->displayList = o.moonList;
    club.shaftQuadric = o.shaft;
}

class StalePicture : public picture::GamePicture, public testing::WithParamInterface<Script> {
  protected:
    // The picture drawn in the skipped frames' own context, made at the first
    // frame skipped after a drawn one: within a run of skipped frames it has
    // drawn those frames' pictures and nothing else.
    picture::Image DrawnApart(const Picture& p) {
        const SceneObjects game = InUse();
        if (!apart) {
            apart = std::make_unique<picture::GlContext>(gl.width(), gl.height());
            EXPECT_TRUE(apart->ok()) << apart->error();
            sceneSphere->displayList = 0;  // made again, in this context
            Resize(gl.width(), gl.height());
            EXPECT_EQ(InitScene(), 0);
            objectsApart = InUse();
        } else {
            apart->makeCurrent();
            Use(objectsApart);
        }
        DrawPicture(p);
        picture::Image image = apart->read();
        Use(game);
        gl.makeCurrent();
        return image;
    }

    // A frame was drawn: the next one skipped gets a fresh context.
    void DropApart() {
        if (!apart) return;
        gluDeleteQuadric(objectsApart.shaft);
        apart.reset();  // its lists and textures go with it
        gl.makeCurrent();
    }

    void TearDown() override {
        DropApart();
        GamePicture::TearDown();
    }

    std::unique_ptr<picture::GlContext> apart;
    SceneObjects objectsApart{};
};

TEST_P(StalePicture, ASkippedFrameWouldHaveDrawnWhatIsOnScreen) {
    const Script& script = GetParam();
    ASSERT_FALSE(script.text.empty()) << "no script " << script.name;
    ASSERT_NO_FATAL_FAILURE(Start(Textures::Game));
    std::istringstream lines(script.text);
    std::string error;
    picture::Image onScreen;
    long frames = 0, drawn = 0, skipped = 0, runs = 0, stale = 0;
    const auto frame = [&](long n) {
        frames = n;
        RenderFrame();
        if (LastFrameDrawn()) {
            ++drawn;
            onScreen = gl.read();
            DropApart();
            return true;
        }
        ++skipped;
        if (!apart) ++runs;
        if (!(DrawnApart(LastPicture()) == onScreen) && ++stale <= 3)
            ADD_FAILURE() << script.name << ": frame " << n << " was skipped, "
                          << "but its picture is not the one on screen";
        return true;
    };
    ASSERT_NE(PlayScript(lines, nullptr, frame, error), Played::badLine) << error;
    EXPECT_EQ(stale, 0) << script.name << ": " << stale << " stale frames";
    EXPECT_GT(drawn, 0);
    RecordProperty("frames", static_cast<int>(frames));
    std::printf("%s: %ld frames, %ld drawn, %ld skipped in %ld runs\n", script.name.c_str(), frames,
                drawn, skipped, runs);
}

INSTANTIATE_TEST_SUITE_P(Games, StalePicture, testing::ValuesIn(Scripts()),
                         [](const testing::TestParamInfo<Script>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
