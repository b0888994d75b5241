// The system's "open" command: opens a file in its application, a folder in
// the file browser, or starts an application with a command line.
#pragma once

namespace orbak_platform {

// Starts the command with the arguments args[0] .. args[count-1], each handed
// over as one argument as it is (no shell sees them), and waits for it.
// Answers its exit status, or -1 when it could not be started.
int RunOpenCommand(const char* const* args, int count);

} // namespace orbak_platform
