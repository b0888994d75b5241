#include "system/TextFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <locale.h>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "testing/CommaLocale.h"
#include "testing/TempDir.h"

namespace TextFile_test {

namespace {

// The C library's "%lf" in the C locale, the test process's own.
std::string CFixed(double v)
{
    char buf[400];
    std::snprintf(buf, sizeof(buf), "%lf", v);
    return buf;
}

std::string OwnFixed(double v)
{
    char buf[400];
    return std::string(buf, static_cast<std::size_t>(PrintFixed6(buf, v)));
}

// The thread's locale (which the C library's formatting follows) while it
// lives.
class ProcessLocale {
public:
    explicit ProcessLocale(locale_t loc) : m_old(uselocale(loc)) {}
    ~ProcessLocale() { uselocale(m_old); }

private:
    locale_t m_old;
};

} // namespace

TEST(PrintFixed6, PrintsAsTheCLibrary)
{
    const double cases[] = {0.0, -0.0, 1.0, -1.0, 0.5, 2.5, 1e-7, -1e-7, 4.9999995e-7, 5e-7, 1.0 / 128, 3.0 / 128,
                            -1.0 / 128, 0.1, 0.7, 123456.789, 1e9, 4503599626.999999, 4503599627.0, 1e15, -1e300,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    for (double v : cases)
        EXPECT_EQ(OwnFixed(v), CFixed(v)) << v;
    // Values of every magnitude, and exact ties of the sixth decimal.
    std::mt19937_64 rng(52);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-30, 40);
    std::uniform_int_distribution<std::int64_t> ticks(-(std::int64_t(1) << 40), std::int64_t(1) << 40);
    for (int i = 0; i < 200000; i++) {
        const double v = std::ldexp(mantissa(rng), exponent(rng));
        ASSERT_EQ(OwnFixed(v), CFixed(v)) << v;
        const double tie = static_cast<double>(ticks(rng)) / 128.0;
        ASSERT_EQ(OwnFixed(tie), CFixed(tie)) << tie;
    }
}

TEST(FilePrintf, WritesTheLibraryDirectives)
{
    TextFile out;
    EXPECT_EQ(FilePrintf(out, "shape library 3D version %d\n", 4), 27);
    FilePrintf(out, "%d %s\n", 5, "a b c");
    FilePrintf(out, "%lf %lf\n%c%%\n", 0.5, -2.0, 'x');
    EXPECT_EQ(out.Written(), "shape library 3D version 4\n5 a b c\n0.500000 -2.000000\nx%\n");
}

// What fscanf answers, for the formats of the library's files.
TEST(FileScanf, AnswersAsFscanf)
{
    const struct {
        const char* text;
        const char* format;
        int answer;
        int value;
    } cases[] = {
        {"", "version %d\n", -1, 0},
        {"   \n", "%d\n", -1, 0},
        {"version 2\n", "version %d\n", 1, 2},
        {"versio", "version %d\n", -1, 0},
        {"vers x", "version %d\n", 0, 0},
        {"version x\n", "version %d\n", 0, 0},
        {"  -17\n\n  8", "%d\n", 1, -17},
        {"+3", "%d", 1, 3},
        {"2147483647", "%d", 1, 2147483647},
        {"-2147483648", "%d", 1, -2147483647 - 1},
        {"2147483648", "%d", 0, 0},
        {"-", "%d", 0, 0},
    };
    for (const auto& c : cases) {
        TextFile in(c.text, std::strlen(c.text));
        int v = 0;
        EXPECT_EQ(FileScanf(in, c.format, &v), c.answer) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    const char text[] = "1.5 -2e3 +.25\nnan\nx";
    TextFile in(text, sizeof(text) - 1);
    double a = 0, b = 0, c = 0, d = 0, e = 7;
    EXPECT_EQ(FileScanf(in, "%lf %lf %lf\n", &a, &b, &c), 3);
    EXPECT_EQ(FileScanf(in, "%lf\n", &d), 1);
    EXPECT_EQ(FileScanf(in, "%lf\n", &e), 0);
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, -2000);
    EXPECT_EQ(c, 0.25);
    EXPECT_TRUE(std::isnan(d));
    EXPECT_EQ(e, 7);
    // Matched up to the failure: the second value is not assigned.
    const char part[] = "1 2.5.";
    TextFile p(part, sizeof(part) - 1);
    int i = 0;
    double f = 0;
    char ch = 0;
    EXPECT_EQ(FileScanf(p, "%d %lf%c", &i, &f, &ch), 3);
    EXPECT_EQ(ch, '.');
}

TEST(FileScanStr, TakesOneBlankAfterTheLength)
{
    const char text[] = "6  lead\n0 \n3 a\nb\n4 ab";
    TextFile in(text, sizeof(text) - 1);
    DynamicString<char> s;
    ASSERT_TRUE(FileScanStr(in, s, 100));
    EXPECT_STREQ(s.String(), " lead\n");
    // "0 \n" is the empty text; a text may hold a line end.
    ASSERT_TRUE(FileScanStr(in, s, 100));
    EXPECT_STREQ(s.String(), "");
    ASSERT_TRUE(FileScanStr(in, s, 100));
    EXPECT_STREQ(s.String(), "a\nb");
    // Longer than the bytes left.
    s.SetString("kept");
    EXPECT_FALSE(FileScanStr(in, s, 100));
    EXPECT_STREQ(s.String(), "kept");

    const struct {
        const char* text;
        std::size_t size;
        int max_length;
    } refused[] = {{"-1 x\n", 5, 100}, {"5 abcde\n", 8, 4}, {"3abc\n", 5, 100}, {"3 a\0c\n", 6, 100}, {"x", 1, 100}};
    for (const auto& c : refused) {
        TextFile r(c.text, c.size);
        EXPECT_FALSE(FileScanStr(r, s, c.max_length)) << c.text;
    }
}

TEST(TextFile, NumbersStayCLocaleTextUnderACommaLocale)
{
    const locale_t comma = orbak_testing::CommaLocale();
    if (comma == static_cast<locale_t>(0))
        GTEST_SKIP() << "no German locale could be made";
    TextFile out;
    double v = 0;
    {
        ProcessLocale german(comma);
        char buf[32];
        std::snprintf(buf, sizeof(buf), "%.1f", 0.5);
        ASSERT_STREQ(buf, "0,5");
        FilePrintf(out, "%lf %lf\n", 1234.5, -0.25);
        const std::string written = out.Written();
        TextFile in(written.data(), written.size());
        ASSERT_EQ(FileScanf(in, "%lf", &v), 1);
        // Past the short path the C library prints, in the C locale.
        FilePrintf(out, "%lf\n", 1e20);
    }
    EXPECT_EQ(out.Written(), "1234.500000 -0.250000\n100000000000000000000.000000\n");
    EXPECT_EQ(v, 1234.5);
}

TEST(TextFile, ReadsAWholeFileAndWritesByReplacing)
{
    orbak_testing::TempDir dir;
    const std::string path = dir.File("a.s3d");
    TextFile missing;
    EXPECT_FALSE(missing.ReadFrom(path.c_str()));
    EXPECT_TRUE(missing.AtEnd());
    TextFile out;
    FilePrintf(out, "%d\n", 42);
    ASSERT_TRUE(out.WriteTo(path.c_str()));
    TextFile in;
    ASSERT_TRUE(in.ReadFrom(path.c_str()));
    int v = 0;
    EXPECT_EQ(FileScanf(in, "%d\n", &v), 1);
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(out.WriteTo(dir.File("no/such/folder").c_str()));
}

} // namespace TextFile_test
