#include "_KTL_/Lang/EnumFlag/PAxis.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace PAxis_test {

namespace {

struct PAxisCase
{
    int code;
    bool ortho;
    bool persp;
    bool persp_iso;
    int ortho_axis; // -1: not orthographic
};

// 0 right, 1 top, 2 back, 3 left, 4 bottom, 5 front, 6 perspective, 7 parallel.
const PAxisCase kCases[] = {
    {0, true, false, false, 0},  {1, true, false, false, 1},  {2, true, false, false, 2},
    {3, true, false, false, 0},  {4, true, false, false, 1},  {5, true, false, false, 2},
    {6, false, true, true, -1},  {7, false, false, true, -1},
};

} // namespace

TEST(PAxis, PredicatesFollowTheCodeTable)
{
    for (const PAxisCase& c : kCases)
    {
        SCOPED_TRACE(c.code);
        const e_PAxis p(c.code);
        EXPECT_EQ(p.e, c.code);
        EXPECT_TRUE(p.Is());
        EXPECT_EQ(p.IsOrtho(), c.ortho);
        EXPECT_EQ(p.IsPersp(), c.persp);
        EXPECT_EQ(p.IsPerspIso(), c.persp_iso);
        if (c.ortho)
        {
            EXPECT_EQ(p.OrthoAxis(), c.ortho_axis);
        }
    }
}

TEST(PAxis, NegativeValuesCountBackFromTheEnd)
{
    EXPECT_EQ(e_PAxis(-1).e, 7);
    EXPECT_EQ(e_PAxis(-8).e, 0);
    EXPECT_ASRT(e_PAxis(-9), "e_PAxis", "v>=(-e_PAxis::count)");
}

TEST(PAxis, UnsetValueAnswersNoProjectionQuestion)
{
    const e_PAxis unset;
    EXPECT_EQ(unset.e, e_PAxis::err);
    EXPECT_FALSE(unset.Is());
    EXPECT_ASRT(unset.IsOrtho(), "IsOrtho", "e!=err");
    EXPECT_ASRT(unset.IsPersp(), "IsPersp", "e!=err");
    EXPECT_ASRT(unset.IsPerspIso(), "IsPerspIso", "e!=err");
    EXPECT_ASRT(unset.OrthoAxis(), "IsOrtho", "e!=err");
}

TEST(PAxis, OrthoAxisOfANonOrthographicViewStops)
{
    EXPECT_ASRT(e_PAxis(6).OrthoAxis(), "OrthoAxis", "IsOrtho()");
    EXPECT_ASRT(e_PAxis(7).OrthoAxis(), "OrthoAxis", "IsOrtho()");
}

TEST(PAxis, EachOrthographicViewSpansTheTwoComponentsBesideItsDepthAxis)
{
    const int first[8] = {1, 0, 0, 1, 0, 0, 0, 0};
    const int second[8] = {2, 2, 1, 2, 2, 1, 0, 0};
    for (int code = 0; code < 8; code++)
    {
        SCOPED_TRACE(code);
        const e_PAxis p(code);
        EXPECT_EQ(p.IndexX(), first[code]);
        EXPECT_EQ(p.IndexY(), second[code]);
        if (code < 6)
        {
            EXPECT_NE(p.IndexX(), p.OrthoAxis());
            EXPECT_NE(p.IndexY(), p.OrthoAxis());
        }
    }
    const e_PAxis unset;
    EXPECT_ASRT(unset.IndexX(), "IndexX", "e!=err");
    EXPECT_ASRT(unset.IndexY(), "IndexY", "e!=err");
}

}  // namespace PAxis_test
