#include "shell/scene.h"

#include <GL/gl.h>

#include "course/course.h"
#include "gameplay/motion.h"
#include "geometry/sphere.h"
#include "geometry/wall_table.h"
#include "objects/ball.h"
#include "objects/club.h"
#include "platform/platform.h"
#include "shell/frame_clock.h"

unsigned sceneList = 0;

namespace {

const char* sceneFailure = "";
unsigned listCompiled = 0;  // while InitScene compiles the scene's lists

// The cup, the pole and the flag go into a list of their own, between the
// course's and the obstacles'.
void NextSceneList() {
    glEndList();
    glNewList(++listCompiled, GL_COMPILE);
}

// The alphas are as they always were; lighting takes the lit alpha from the
// material, so neither changes the picture.
const GLfloat lightAmbient[] = {0.5f, 0.5f, 0.5f, 1.1f};
const GLfloat lightDiffuse[] = {1.0f, 1.0f, 1.0f, 0.1f};
const GLfloat lightPosition[] = {5.0f, 5.0f, 5.0f, 1.0f};  // w = 1: a point light

}  // namespace

void BuildHole(void (*cut)()) {
    MakeWallTable();
    buildCourse(cut);
    buildObstacles();
}

void SetupBall() {
    ball.setPosition(ballPoint);
    ball.setRadius(ballRadius);
    ball.addDrag(Vector(-0.015f, 0, -0.015f));
}

void SetupLights() {
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
}

const char* SceneFailure() {
    return sceneFailure;
}

int InitScene() {
    sceneFailure = "";
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);

    sceneList = glGenLists(obstaclePart + 1);
    if (sceneList == 0) {  // no GL context
        sceneFailure = "the GL gave no display list";
        return 1;
    }
    // One pass builds the course twice over: as walls in the table (the same
    // walls the start built) and as drawing in the lists.
    listCompiled = sceneList;
    glNewList(listCompiled, GL_COMPILE);
    BuildHole(NextSceneList);
    glEndList();

    if (!queryPerformanceFrequency(perfFrequency) || perfFrequency == 0) {
        sceneFailure = "the system has no high-resolution counter";
        return 1;
    }
    queryPerformanceCounter(lastFrameTime);

    ball.buildDisplayList();
    club.buildDisplayList();
    // The moon is drawn in every frame: from a list, not rebuilt vertex by vertex.
    sceneSphere->buildDisplayList();

    SetupLights();
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    // The ball and club switch texturing on for themselves; off here, the first
    // frame draws the scenery untextured like every later one.
    glDisable(GL_TEXTURE_2D);
    return 0;
}
