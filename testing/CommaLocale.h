// A locale whose decimal point is a comma (German), compiled for the test
// process into a temporary folder from the system's locale sources, since
// the machine need not have it installed. Null when it cannot be made.
#pragma once

#include <cstdlib>
#include <string>

#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>

#include "testing/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORBAK_COMMA_LOCALE_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBAK_COMMA_LOCALE_LSAN 1
#endif
#endif
#if defined(ORBAK_COMMA_LOCALE_LSAN)
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

namespace orbak_testing {

inline locale_t CommaLocale()
{
    static locale_t made = [] {
        static TempDir dir;
        const std::string out = dir.File("de_DE.UTF-8");
        char arg0[] = "localedef";
        char arg1[] = "-i";
        char arg2[] = "de_DE";
        char arg3[] = "-f";
        char arg4[] = "UTF-8";
        char* argv[] = {arg0, arg1, arg2, arg3, arg4, const_cast<char*>(out.c_str()), nullptr};
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid)
            return static_cast<locale_t>(0);
        // localedef warns, and exits with 1, over harmless parts of some
        // sources; the locale is made all the same.
        setenv("LOCPATH", dir.Path().c_str(), 1);
#if defined(ORBAK_COMMA_LOCALE_LSAN)
        // The C library keeps the folder list it makes of LOCPATH.
        __lsan_disable();
#endif
        locale_t loc = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
#if defined(ORBAK_COMMA_LOCALE_LSAN)
        __lsan_enable();
#endif
        unsetenv("LOCPATH");
        return loc;
    }();
    return made;
}

} // namespace orbak_testing
