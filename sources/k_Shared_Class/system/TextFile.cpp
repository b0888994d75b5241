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
    return WriteFileReplacing(path, m_out.data(), m_written) == FileWrite::written;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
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

bool TextFile::ScanInt(int& out)
{
    SkipBlanks();
    const char* p = m_pos;
    bool negative = false;
    if (p != m_end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    if (p == m_end || *p < '0' || *p > '9')
        return false;
    std::int64_t v = 0;
    for (; p != m_end && *p >= '0' && *p <= '9'; p++) {
        v = v * 10 + (*p - '0');
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        return false;
    out = static_cast<int>(v);
    m_pos = p;
    return true;
}

// An optional sign, then what from_chars takes in its general form (decimal
// with an exponent, "inf", "nan"); hexadecimal is no text a writer of these
// files makes.
bool TextFile::ScanDouble(double& out)
{
    SkipBlanks();
    const char* p = m_pos;
    bool negative = false;
    if (p != m_end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    if (p == m_end || *p == '+' || *p == '-')
        return false;
    double v = 0;
    const std::from_chars_result r = std::from_chars(p, m_end, v, std::chars_format::general);
    if (r.ec != std::errc())
        return false;
    out = negative ? -v : v;
    m_pos = r.ptr;
    return true;
}

void TextFile::SkipBlanks()
{
    while (m_pos != m_end && IsBlank(*m_pos))
        m_pos++;
}

void TextFile::Grow(std::size_t n)
{
    m_out.resize(2 * m_out.size() + n + 4096);
}

namespace {

// "00" to "99".
constexpr char kPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The decimal digits of v; their count.
int PutDigits(char* out, std::uint64_t v)
{
    int n = 1;
    for (std::uint64_t t = v; t >= 10; t /= 10)
        n++;
    char* p = out + n;
    while (v >= 100) {
        const std::uint64_t pair = v % 100;
        v /= 100;
        p -= 2;
        p[0] = kPairs[2 * pair];
        p[1] = kPairs[2 * pair + 1];
    }
    if (v >= 10) {
        p[-2] = kPairs[2 * v];
        p[-1] = kPairs[2 * v + 1];
    } else {
        p[-1] = static_cast<char>('0' + v);
    }
    return n;
}

} // namespace

void TextFile::PutInt(int v)
{
    char* at = Room(12);
    const bool negative = v < 0;
    *at = '-';
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - static_cast<std::uint64_t>(static_cast<std::int64_t>(v))
                                             : static_cast<std::uint64_t>(v);
    m_written += static_cast<std::size_t>(negative + PutDigits(at + negative, magnitude));
}

void TextFile::PutFixed6(double v)
{
    m_written += static_cast<std::size_t>(PrintFixed6(Room(352), v));
}

void TextFile::PutText(const char* text, std::size_t n)
{
    std::memcpy(Room(n), text, n);
    m_written += n;
}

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
    q += PutDigits(q, n / 1000000);
    *q++ = '.';
    const std::uint64_t frac = n % 1000000;
    std::memcpy(q, kPairs + 2 * (frac / 10000), 2);
    std::memcpy(q + 2, kPairs + 2 * (frac / 100 % 100), 2);
    std::memcpy(q + 4, kPairs + 2 * (frac % 100), 2);
    return static_cast<int>(q + 6 - out);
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
            file.SkipBlanks();
            continue;
        }
        if (*f != '%' || f[1] == '%') {
            const char c = *f == '%' ? '%' : *f;
            f += *f == '%' ? 2 : 1;
            if (c == '%')
                file.SkipBlanks();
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
            file.SkipBlanks();
        if (file.AtEnd()) {
            input_failure = true;
            break;
        }
        bool ok = false;
        if (conv == 'd' && !is_long) {
            ok = file.ScanInt(*va_arg(args, int*));
        } else if (conv == 'f' && is_long) {
            ok = file.ScanDouble(*va_arg(args, double*));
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
    const std::size_t start = file.WrittenSize();
    for (const char* f = format; *f != 0;) {
        const char* lit = f;
        while (*f != 0 && *f != '%')
            f++;
        file.PutText(lit, static_cast<std::size_t>(f - lit));
        if (*f == 0)
            break;
        f++;
        const bool is_long = *f == 'l';
        if (is_long)
            f++;
        const char conv = *f++;
        if (conv == 'd' && !is_long) {
            file.PutInt(va_arg(args, int));
        } else if (conv == 'f' && is_long) {
            file.PutFixed6(va_arg(args, double));
        } else if (conv == 's' && !is_long) {
            const char* text = va_arg(args, const char*);
            file.PutText(text, std::strlen(text));
        } else if (conv == 'c' && !is_long) {
            file.PutChar(static_cast<char>(va_arg(args, int)));
        } else if (conv == '%' && !is_long) {
            file.PutChar('%');
        } else {
            ASRT("Unknown library format!" && false);
        }
    }
    va_end(args);
    return static_cast<int>(file.WrittenSize() - start);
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
