#pragma once

// The program from its command line to its exit status: the game played (its
// levels, a level file on its own, a replay watched, a run recorded), the
// data files checked, or the answer to --help, --version or a misuse.
int runProgram(int argc, char** argv);
