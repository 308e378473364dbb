/*
 * Passes the arguments, without the program name, to runProgram.
 */
#include "app/program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return rot::app::runProgram(args);
}
