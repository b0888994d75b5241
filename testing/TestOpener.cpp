#include "testing/TestOpener.h"

#include <cstdlib>

#include "TestOpenerProgram.h"
#include "platform/system/PlatformScript.h"

namespace orbak_testing {

const char* TestOpenerProgram()
{
    return ORBAK_TEST_OPENER;
}

void UseTestOpener(const std::string& log, int exit_status)
{
    // The spawned opener inherits the environment.
    setenv("ORBAK_TEST_OPENER_LOG", log.c_str(), 1);
    setenv("ORBAK_TEST_OPENER_EXIT", std::to_string(exit_status).c_str(), 1);
    orbak_platform::SetOpenCommandProgram(TestOpenerProgram());
}

void ResetTestOpener()
{
    orbak_platform::SetOpenCommandProgram(nullptr);
    unsetenv("ORBAK_TEST_OPENER_LOG");
    unsetenv("ORBAK_TEST_OPENER_EXIT");
}

} // namespace orbak_testing
