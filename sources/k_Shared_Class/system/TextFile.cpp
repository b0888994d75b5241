// Formatted text of the library files without the C library's stream and
// locale: every number goes through the locale-free conversions of <charconv>
// (fixed six decimals by a short exact path where the value allows it).
#include "system/TextFile.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <locale.h>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/OptionsIO_templates.h"

bool TextFile::ReadFrom(const char* path)
{
    m_read.clear();
    m_pos = m_end = nullptr;
    FileBytes bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    m_read.assign(reinterpret_cast<const char*>(bytes.m_data.get()), bytes.m_size);
    m_pos = m_read.data();
    m_end = m_pos + m_read.size();
    return true;
}

bool TextFile::WriteTo(const char* path) const
{
    return WriteFileReplacing(path, m_out.data(), m_out.size()) == FileWrite::written;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void SkipBlanks(TextFile& file)
{
    while (file.m_pos != file.m_end && IsBlank(*file.m_pos))
        file.m_pos++;
}

// An optional sign and decimal digits, as strtol takes them.
bool ScanInt(TextFile& file, int& out)
{
    const char* p = file.m_pos;
    bool negative = false;
    if (p != file.m_end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    if (p == file.m_end || *p < '0' || *p > '9')
        return false;
    std::int64_t v = 0;
    for (; p != file.m_end && *p >= '0' && *p <= '9'; p++) {
        v = v * 10 + (*p - '0');
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        return false;
    out = static_cast<int>(v);
    file.m_pos = p;
    return true;
}

// An optional sign, then what from_chars takes in its general form (decimal
// with an exponent, "inf", "nan"); hexadecimal is no text a writer of these
// files makes.
bool ScanDouble(TextFile& file, double& out)
{
    const char* p = file.m_pos;
    bool negative = false;
    if (p != file.m_end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    if (p == file.m_end || *p == '+' || *p == '-')
        return false;
    double v = 0;
    const std::from_chars_result r = std::from_chars(p, file.m_end, v, std::chars_format::general);
    if (r.ec != std::errc())
        return false;
    out = negative ? -v : v;
    file.m_pos = r.ptr;
    return true;
}

void PutInt(std::string& out, long long v)
{
    char buf[24];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), v);
    out.append(buf, r.ptr);
}

// The C library's own "%lf" under the C locale, for what the short path
// does not take.
int PrintFixed6C(char* out, double value)
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const locale_t old = uselocale(c_locale);
    const int n = std::snprintf(out, 350, "%lf", value);
    uselocale(old);
    return n;
}

} // namespace

int PrintFixed6(char* out, double value)
{
    // |value| * 10^6 below 2^52: the product and its error (fma) give the
    // exact rounding to six decimals, ties to even as the C library rounds.
    const double a = std::fabs(value);
    if (!(a < 4503599627.0))
        return PrintFixed6C(out, value);
    const double p = a * 1e6;
    const double e = std::fma(a, 1e6, -p);
    const double fl = std::floor(p);
    const double g = p - fl;
    std::uint64_t n = static_cast<std::uint64_t>(fl);
    if (g > 0.5 || (g == 0.5 && (e > 0 || (e == 0 && (n & 1) != 0))))
        n++;
    char* q = out;
    if (std::signbit(value))
        *q++ = '-';
    const std::to_chars_result r = std::to_chars(q, q + 24, n / 1000000);
    q = r.ptr;
    *q++ = '.';
    std::uint64_t frac = n % 1000000;
    for (int i = 5; i >= 0; i--) {
        q[i] = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
    q += 6;
    return static_cast<int>(q - out);
}

int FileScanf(TextFile& file, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    int assigned = 0;
    bool input_failure = false;
    const char* f = format;
    while (*f != 0) {
        if (IsBlank(*f)) {
            while (IsBlank(*f))
                f++;
            SkipBlanks(file);
            continue;
        }
        if (*f != '%' || f[1] == '%') {
            const char c = *f == '%' ? '%' : *f;
            f += *f == '%' ? 2 : 1;
            if (c == '%')
                SkipBlanks(file);
            if (file.AtEnd()) {
                input_failure = true;
                break;
            }
            if (*file.m_pos != c)
                break;
            file.m_pos++;
            continue;
        }
        f++;
        const bool is_long = *f == 'l';
        if (is_long)
            f++;
        const char conv = *f++;
        if (conv != 'c')
            SkipBlanks(file);
        if (file.AtEnd()) {
            input_failure = true;
            break;
        }
        bool ok = false;
        if (conv == 'd' && !is_long) {
            ok = ScanInt(file, *va_arg(args, int*));
        } else if (conv == 'f' && is_long) {
            ok = ScanDouble(file, *va_arg(args, double*));
        } else if (conv == 'c' && !is_long) {
            *va_arg(args, char*) = *file.m_pos++;
            ok = true;
        } else {
            ASRT("Unknown library format!" && false);
        }
        if (!ok)
            break;
        assigned++;
    }
    va_end(args);
    return input_failure && assigned == 0 ? -1 : assigned;
}

int FilePrintf(TextFile& file, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string& out = file.m_out;
    const std::size_t start = out.size();
    for (const char* f = format; *f != 0;) {
        const char* lit = f;
        while (*f != 0 && *f != '%')
            f++;
        out.append(lit, f);
        if (*f == 0)
            break;
        f++;
        const bool is_long = *f == 'l';
        if (is_long)
            f++;
        const char conv = *f++;
        if (conv == 'd' && !is_long) {
            PutInt(out, va_arg(args, int));
        } else if (conv == 'f' && is_long) {
            char buf[352];
            out.append(buf, static_cast<std::size_t>(PrintFixed6(buf, va_arg(args, double))));
        } else if (conv == 's' && !is_long) {
            out.append(va_arg(args, const char*));
        } else if (conv == 'c' && !is_long) {
            out.push_back(static_cast<char>(va_arg(args, int)));
        } else if (conv == '%' && !is_long) {
            out.push_back('%');
        } else {
            ASRT("Unknown library format!" && false);
        }
    }
    va_end(args);
    return static_cast<int>(out.size() - start);
}

bool FileScanStr(TextFile& file, DynamicString<char>& out, int max_length)
{
    int n = 0;
    if (FileScanf(file, "%d", &n) != 1 || n < 0 || n > max_length)
        return false;
    // One blank only: a text may itself begin with blanks.
    if (file.AtEnd() || !IsBlank(*file.m_pos) || file.Remaining() - 1 < static_cast<std::size_t>(n))
        return false;
    const char* text = file.m_pos + 1;
    if (std::memchr(text, 0, static_cast<std::size_t>(n)) != nullptr)
        return false;
    out.SetStringN(text, n);
    file.m_pos = text + n;
    FileScanf(file, "\n");
    return true;
}
