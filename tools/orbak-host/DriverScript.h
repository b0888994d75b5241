// A script run by the driver and module that the test's target names
// (ORBAK_HOST_DRIVER, ORBAK_MODULE).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/RunProgram.h"

namespace orbak_driverscript {

// The script written to out/steps.orbs and run without a shell; true when
// the driver exited with 0, its output then in out/driver.txt. Without
// home, the module's HOME is a fresh one below out; runs given one home
// share what the module keeps there, as one user's do.
inline bool RunDriver(const std::string& script, const std::string& out, const std::string& home = "")
{
    std::filesystem::create_directories(out);
    const std::string path = out + "/steps.orbs";
    std::ofstream(path) << script;
    if (home.empty())
        return orbak_testing::RunProgram({ORBAK_HOST_DRIVER, "--module", ORBAK_MODULE, "--script", path, "--out", out},
                                         out + "/driver.txt") == 0;
    return orbak_testing::RunProgram(
               {ORBAK_HOST_DRIVER, "--module", ORBAK_MODULE, "--script", path, "--out", out, "--home", home},
               out + "/driver.txt") == 0;
}

} // namespace orbak_driverscript
