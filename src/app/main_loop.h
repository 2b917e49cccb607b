#pragma once

namespace mwq {

struct Program;

// Start-up after the platform is up: the defaults, a clear blue screen.
void StartUp(Program& p);

// Runs the main menu until the user leaves with X.
void MainLoop(Program& p);

// The farewell box; waits 5 seconds.
void ClosingScreen(Program& p);

// All three in order; the process then ends with exit code 0.
void RunProgram(Program& p);

}  // namespace mwq
