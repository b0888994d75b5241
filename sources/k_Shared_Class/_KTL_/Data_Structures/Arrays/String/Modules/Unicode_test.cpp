#include "_KTL_/Data_Structures/Arrays/String/Modules/Unicode.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "testing/AsrtDeath.h"

namespace Unicode_test {

namespace {

TEST(Unicode, WStrCatNeedsRoomForTheTerminator)
{
    char buf[6] = "ab";
    WStrCat(buf, "cde", 6);
    EXPECT_STREQ(buf, "abcde");
    char full[6] = "ab";
    EXPECT_ASRT(WStrCat(full, "cdef", 6), "WStrCat", "(WStrLen(dst) + WStrLen(src)) < dst_count");
}

TEST(Unicode, ConversionsPassTextThrough)
{
    DynamicString<char> scratch;
    const char* text = "Fl\xE4" "che";
    EXPECT_EQ(StrToWStrP(text, scratch), text);
    EXPECT_EQ(scratch.Count(), 0);

    DynamicString<char> dst("old");
    EXPECT_TRUE(StrToWStr(DynamicString<char>(text), dst));
    EXPECT_STREQ(dst.String(), text);
}

TEST(Unicode, FormattingAnswersTheLibraryResults)
{
    char buf[4];
    EXPECT_EQ(StrPrintf(buf, 4, "%d", 123456), 6);
    EXPECT_STREQ(buf, "123");
    int a = 0;
    double b = 0;
    EXPECT_EQ(StrScanf("7 2.5", "%d %lf", &a, &b), 2);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 2.5);
    EXPECT_EQ(StrScanf("x", "%d", &a), 0);
}

}  // namespace

}  // namespace Unicode_test
