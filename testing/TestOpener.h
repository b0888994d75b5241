// The stand-in opener of tests (TestOpenerMain.cpp): a program that writes
// each argument it gets on a line of a log and exits with a given status.
#pragma once

#include <string>

namespace orbak_testing {

// The opener's program file.
const char* TestOpenerProgram();

// Makes the opener the system's "open" program, writing to log and exiting
// with exit_status, until ResetTestOpener.
void UseTestOpener(const std::string& log, int exit_status = 0);

// The system's "open" program back to its default, the opener's settings
// cleared.
void ResetTestOpener();

} // namespace orbak_testing
