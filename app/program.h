// The rotlan program: options, data folder, settings, the engine with its systems, the loop.
#pragma once

#include <string>
#include <vector>

namespace rot::app {

// Runs the program; returns the process exit code (0 done, 1 cannot run, 2 bad command line).
int runProgram(const std::vector<std::string>& args);

}  // namespace rot::app
