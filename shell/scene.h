// The scene the game is drawn from: the fixed GL state, the compiled course,
// the frame clock, the ball's and the club's GL objects and the light.
#pragma once

// Everything in the hole that does not move, in three display lists made
// together, drawn in this order: sceneList, the greens, their walls, the house
// and its doors; sceneList + flagPart, the cup, the pole and the flag, left out
// where they are out of view; sceneList + obstaclePart, the obstacles.
extern unsigned sceneList;
constexpr unsigned flagPart = 1;
constexpr unsigned obstaclePart = 2;

// The GL half of the start, after StartGame (shell/start.h), with the window's
// GL context current. 0 when set up; 1 when no display list can be had or the
// system has no high-resolution counter.
int InitScene();
// Why the last InitScene returned 1, in words for the player; empty if it did not.
const char* SceneFailure();

// Empties the wall table and builds the course into it, walls 0 to 26 in
// their table order. The same pass draws the scenery: into the scene's lists
// while InitScene compiles them (`cut` is buildCourse's), and nowhere when no
// GL context is current.
void BuildHole(void (*cut)() = nullptr);

// The ball as the start sets it up, less its GL objects: on the tee (where
// the motion step's working copy starts), with its radius and the greens' drag.
void SetupBall();

// Gives light 0 its colours and position. Called after the view is set, so the
// light stands at (5, 5, 5) in the world.
void SetupLights();
