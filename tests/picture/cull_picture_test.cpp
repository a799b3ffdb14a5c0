// What the drawing leaves out as out of view draws nothing. The moon and the
// flag group (the cup, the pole and the flag) are each drawn alone over a
// colour none of them has, from views that sweep them across every edge of
// the view and behind the eye; wherever any pixel of them shows, the cull must
// have let them through, and it must also leave them out somewhere.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "course/course.h"
#include "game_picture.h"
#include "geometry/angle.h"
#include "geometry/sphere.h"
#include "objects/camera.h"
#include "shell/picture.h"
#include "shell/scene.h"

namespace {

const picture::Rgb backdrop{255, 0, 255};

class CullPicture : public picture::GamePicture {
  protected:
    CullPicture() : GamePicture(160, 120) {}

    // Looks from eye in every direction, 6 degrees apart; in each, draws the
    // object alone and asks the cull.
    void Sweep(const std::string& what, const float eye[3], const float centre[3], float radius,
               const std::function<void()>& draw) {
        for (int pitch = -72; pitch <= 72; pitch += 24)
            for (int yaw = 0; yaw < 360; yaw += 6) {
                const double p = Radians(pitch), y = Radians(yaw);
                const CameraPose pose{{eye[0], eye[1], eye[2]},
                                      {static_cast<float>(eye[0] + std::cos(p) * std::cos(y)),
                                       static_cast<float>(eye[1] + std::sin(p)),
                                       static_cast<float>(eye[2] + std::cos(p) * std::sin(y))},
                                      {0, 1, 0}};
                glLoadIdentity();
                Camera::apply(pose);
                SetupLights();
                const bool mayShow = MayShow(centre, radius);
                gl.clear(backdrop.r / 255.0f, backdrop.g / 255.0f, backdrop.b / 255.0f);
                draw();
                const picture::Image image = gl.read();
                bool drawn = false;
                for (int py = 0; py < image.height && !drawn; ++py)
                    for (int px = 0; px < image.width && !drawn; ++px)
                        drawn = image.at(px, py) != backdrop;
                (mayShow ? kept : left) += 1;
                if (drawn) ++shown;
                EXPECT_TRUE(mayShow || !drawn)
                    << what << " left out, but it shows: yaw " << yaw << ", pitch " << pitch;
            }
    }

    int kept = 0, left = 0, shown = 0;
};

TEST_F(CullPicture, TheFlagGroupAndTheMoonAreLeftOutOnlyWhereNothingOfThemShows) {
    ASSERT_NO_FATAL_FAILURE(Start());
    float flag[3], flagRadius = 0;
    FlagGroupBound(flag, flagRadius);
    // Close by, beside the pole and level with the flag, and from the far end of the green.
    for (const auto& eye :
         {std::array<float, 3>{47.0f, 1.5f, -7.5f}, std::array<float, 3>{44.0f, -3.5f, -8.5f},
          std::array<float, 3>{22.0f, -3.0f, 2.0f}})
        Sweep("the flag group", eye.data(), flag, flagRadius,
              [] { glCallList(sceneList + flagPart); });
    const float moon[3] = {sceneSphere->centre[0], sceneSphere->centre[1], sceneSphere->centre[2]};
    for (const auto& eye :
         {std::array<float, 3>{8.0f, 8.0f, 7.5f}, std::array<float, 3>{-2.0f, 5.0f, -45.0f}})
        Sweep("the moon", eye.data(), moon, sceneSphere->radius, [] { sceneSphere->draw(); });
    EXPECT_GT(left, 100) << "views that leave them out";
    EXPECT_GT(shown, 100) << "views in which they show";
    std::printf("%d views: %d kept, %d left out; %d showed something\n", kept + left, kept, left,
                shown);
}

}  // namespace
