// A locale whose decimal point is a comma (German), compiled for the test
// process into a temporary folder from the system's locale sources, since
// the machine need not have it installed. Null when it cannot be made.
#pragma once

#include <cstdlib>
#include <string>

#include <locale.h>

#include "testing/RunProgram.h"
#include "testing/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORBAK_COMMA_LOCALE_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBAK_COMMA_LOCALE_LSAN 1
#endif
#endif
#ifdef ORBAK_COMMA_LOCALE_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace orbak_testing {

inline locale_t CommaLocale()
{
    static locale_t made = [] {
        static TempDir dir;
        const std::string out = dir.File("de_DE.UTF-8");
        if (RunProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", out}) < 0)
            return static_cast<locale_t>(0);
        // localedef warns, and exits with 1, over harmless parts of some
        // sources; the locale is made all the same.
        setenv("LOCPATH", dir.Path().c_str(), 1);
#ifdef ORBAK_COMMA_LOCALE_LSAN
        // newlocale keeps no pointer to the search path it builds from
        // LOCPATH and never frees it: the C library's leak, not ours.
        __lsan::ScopedDisabler not_ours;
#endif
        locale_t loc = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
        unsetenv("LOCPATH");
        return loc;
    }();
    return made;
}

} // namespace orbak_testing
