// Character conversions and text functions of the string. Only 8-bit strings
// exist, so "wide" texts are the 8-bit texts themselves and the conversions
// pass them through unchanged; lengths are counted in characters.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "_KTL_/Lang/Asrt.h"

template <class T>
class DynamicString;

inline int WStrLen(const char* text)
{
    return static_cast<int>(std::strlen(text));
}

// Appends src to the text in dst, whose memory holds dst_count characters.
inline void WStrCat(char* dst, const char* src, int dst_count)
{
    ASRT((WStrLen(dst) + WStrLen(src)) < dst_count);
    std::strcat(dst, src);
}

// The text in the string's character form; the scratch string would hold a
// converted copy and stays untouched.
template <class T>
inline const char* StrToWStrP(const char* text, DynamicString<T>& scratch)
{
    (void)scratch;
    return text;
}

template <class T>
inline bool StrToWStr(const DynamicString<T>& src, DynamicString<T>& dst)
{
    dst.SetString(src);
    return true;
}

// Answers vsnprintf's result: the length the whole text needs.
__attribute__((format(printf, 3, 4))) inline int StrPrintf(char* buf, int size, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buf, static_cast<std::size_t>(size), fmt, args);
    va_end(args);
    return n;
}

// Answers vsscanf's result: the number of conversions made, or EOF.
__attribute__((format(scanf, 2, 3))) inline int StrScanf(const char* text, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = std::vsscanf(text, fmt, args);
    va_end(args);
    return n;
}
