// The game's one start: the game, its tools, the benchmarks and the tests all
// begin a game here, and a game begun again in the same process is a fresh one.
#pragma once

// Puts every module's state back to its start values (each written once, as
// the default of its module's state struct), builds the course's walls afresh
// (BuildHole) and sets the ball up on the tee (SetupBall). GL objects already
// built are kept. Needs no window; call it before the window's GL context is
// current, as the course's builders draw too. InitScene then builds the GL
// side.
void StartGame();
