// The state the game starts in: the fixed GL state, the compiled scene, the
// frame clock, the ball, the club and the light.
#pragma once

extern unsigned sceneList;  // display list of everything in the hole that does not move

// Needs the window's GL context. 0 when set up; 1 when no display list can be
// had or the system has no high-resolution counter.
int InitScene();

// The ball as InitScene sets it up, less its GL objects: on the tee, with its
// radius and the greens' drag.
void SetUpBall();

// Gives light 0 its colours and position. Called after the view is set, so the
// light stands at (5, 5, 5) in the world.
void SetupLights();
