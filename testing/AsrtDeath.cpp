#include "testing/AsrtDeath.h"

#include <cstring>

namespace orbak_testing {

std::string RegexEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (std::strchr(".[]()*+?{}|^$\\", c) != nullptr)
            out += '\\';
        out += c;
    }
    return out;
}

std::string AsrtReportRegex(const std::string& func, const std::string& expr)
{
    // Must follow the report line of platform/system/AssertReport.cpp.
    return "Assertion failed: function '" + RegexEscape(func) + "', file [^,]*, line [0-9]+, expression '" +
           RegexEscape(expr) + "'\\.";
}

} // namespace orbak_testing
