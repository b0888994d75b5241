#include "_KTL_/Lang/Asrt.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace Asrt_test {

namespace {

const char* const kOverlap = "\"Memory overlap!\" && ((src+src_count)<=dest || (dest+dest_count)<=src)";

int Checked(int index)
{
    ASRT(index>=0 && index<3);
    return index;
}

} // namespace

TEST(Asrt, ReportsFunctionAndExactExpression)
{
    EXPECT_EQ(Checked(2), 2);
    EXPECT_ASRT(Checked(3), "Checked", "index>=0 && index<3");
}

TEST(Asrt, ExpressionTextIsQuotedAfterMacroExpansion)
{
    const int* p = nullptr;
    EXPECT_ASRT(ASRT(p != NULL), "TestBody", "p != __null");
}

TEST(Asrt, InvalidRefAlwaysStops)
{
    EXPECT_ASRT(AsrtInvalidRef(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
}

TEST(Asrt, MemOverlapPassesForDisjointAndTouchingRanges)
{
    int a[10] = {};
    AsrtMemOverlap(a, 3, a + 3, 3); // destination starts where the source ends
    AsrtMemOverlap(a + 3, 3, a, 3); // destination ends where the source begins
    AsrtMemOverlap(a, 0, a, 3);     // empty source at the destination's start
    AsrtMemOverlap(a, 0, a + 5, 3);
}

TEST(Asrt, MemOverlapStopsForSharedElements)
{
    int a[10] = {};
    EXPECT_ASRT(AsrtMemOverlap(a, 3, a, 3), "AsrtMemOverlap", kOverlap);
    EXPECT_ASRT(AsrtMemOverlap(a, 3, a + 2, 3), "AsrtMemOverlap", kOverlap);
}

}  // namespace Asrt_test
