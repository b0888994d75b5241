// Assertions of the whole module. A check stays in every build; a failed one
// hands the unqualified function name, the file, the line and the expression
// text to the system's assertion report, which stops the process.
//
// The expression text is the one the preprocessor quotes after expanding the
// macros inside it (so NULL reports as "__null"); write each check exactly as
// its text must read, spacing included.
#pragma once

#include <cstddef>

extern "C" [[noreturn]] void __assert_rtn(const char* func, const char* file, int line, const char* expr);

// Variadic so that commas inside template arguments need no extra parentheses.
#define ASRT_QUOTE_(...) #__VA_ARGS__
#define ASRT_EXPAND_(...) ASRT_QUOTE_(__VA_ARGS__)
#define ASRT(...) \
    (__builtin_expect(!(__VA_ARGS__), 0) ? __assert_rtn(__func__, __FILE__, __LINE__, ASRT_EXPAND_(__VA_ARGS__)) : (void)0)

// A reference was asked for that the object cannot give.
[[noreturn]] inline void AsrtInvalidRef()
{
    ASRT("Invalid reference!" && false);
    __builtin_unreachable();
}

// The half-open element ranges [src, src+src_count) and [dest, dest+dest_count)
// must be disjoint; touching ranges pass.
template <class T>
inline void AsrtMemOverlap(const T* src, std::ptrdiff_t src_count, const T* dest, std::ptrdiff_t dest_count)
{
    ASRT("Memory overlap!" && ((src+src_count)<=dest || (dest+dest_count)<=src));
}
