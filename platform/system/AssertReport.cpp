// The assertion report of the system library: the module hands it the
// unqualified function name, the file, the line and the expression text.
#include <cstdio>
#include <cstdlib>

extern "C" [[noreturn]] void __assert_rtn(const char* func, const char* file, int line, const char* expr)
{
    std::fprintf(stderr, "Assertion failed: function '%s', file %s, line %d, expression '%s'.\n",
                 func ? func : "?", file ? file : "?", line, expr ? expr : "?");
    std::fflush(stderr);
    std::abort();
}
