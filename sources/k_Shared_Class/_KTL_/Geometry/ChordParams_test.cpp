#include "_KTL_/Geometry/ChordParams.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace ChordParams_test {

namespace {

using Line = std::vector<Vec4<double> >;

// Points on the x axis with weight 1.
Line OnX(const std::vector<double>& xs)
{
    Line line;
    for (double x : xs)
        line.push_back(Vec4<double>(x, 0, 0, 1));
    return line;
}

// The rows of a grid, one line each.
void FillRows(DynamicGrid<Vec4<double> >& g, const std::vector<Line>& rows)
{
    g.Alloc(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int u = 0; u < g.CountU(); u++)
        for (int v = 0; v < g.CountV(); v++)
            g.GetM(u, v) = rows[u][v];
}

// The transposed grid: each line becomes a column.
void FillColumns(DynamicGrid<Vec4<double> >& g, const std::vector<Line>& columns)
{
    g.Alloc(static_cast<int>(columns[0].size()), static_cast<int>(columns.size()));
    for (int u = 0; u < g.CountU(); u++)
        for (int v = 0; v < g.CountV(); v++)
            g.GetM(u, v) = columns[v][u];
}

std::vector<double> Items(const DynamicArray<double>& a)
{
    return std::vector<double>(a.m_array, a.m_array + a.Count());
}

template <class R>
DynamicArray<Vec3<R> > Pnts(const std::vector<Vec3<R> >& pnts)
{
    DynamicArray<Vec3<R> > a;
    for (const Vec3<R>& p : pnts)
        a.AddItemToArray(p, 4);
    return a;
}

struct LineCase {
    Line line;
    bool closed;
    bool ok;
    std::vector<double> params;
};

TEST(ChordParams, GridLinesInBothDirections)
{
    const Line square = {Vec4<double>(0, 0, 0, 1), Vec4<double>(1, 0, 0, 1), Vec4<double>(1, 1, 0, 1),
                         Vec4<double>(0, 1, 0, 1)};
    const LineCase cases[] = {
        {OnX({0, 1}), false, true, {0, 1}},
        {OnX({0, 1, 3}), false, true, {0, 1.0 / 3, 1}},
        {square, true, true, {0, 0.25, 0.5, 0.75, 1}},
        {OnX({2, 2, 2}), false, false, {0, 0, 0}},
        {OnX({2}), false, false, {0}},
        {OnX({2}), true, false, {0, 0}},
        // The weight is a fourth coordinate of the distance.
        {{Vec4<double>(0, 0, 0, 1), Vec4<double>(0, 0, 0, 2), Vec4<double>(0, 0, 0, 5)}, false, true, {0, 0.25, 1}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line.size() << " points, closed " << c.closed);
        const Line other = OnX(std::vector<double>(c.line.size(), 9));
        DynamicGrid<Vec4<double> > rows, columns;
        FillRows(rows, {other, c.line});
        FillColumns(columns, {other, c.line});
        DynamicArray<double> v, u;
        EXPECT_EQ(CalcChordParamsV(v, rows, 1, c.closed), c.ok);
        EXPECT_EQ(CalcChordParamsU(u, columns, 1, c.closed), c.ok);
        EXPECT_EQ(Items(v), c.params);
        EXPECT_EQ(Items(u), c.params);
    }
}

TEST(ChordParams, GridLineIndicesAreChecked)
{
    DynamicGrid<Vec4<double> > g;
    FillRows(g, {OnX({0, 1})});
    DynamicArray<double> t;
    EXPECT_ASRT(CalcChordParamsV(t, g, 1, false), "Get", "IsValidI(indexU, indexV)");
    EXPECT_ASRT(CalcChordParamsU(t, g, 2, true), "Get", "IsValidI(indexU, indexV)");
    DynamicGrid<Vec4<double> > no_columns;
    no_columns.Alloc(1, 0);
    EXPECT_ASRT(CalcChordParamsV(t, no_columns, 0, false), "GetM", "index>=0 && index<Count()");
}

TEST(ChordParams, AveragesSkipLinesWithoutLength)
{
    DynamicGrid<Vec4<double> > g;
    FillRows(g, {OnX({0, 1, 3}), OnX({5, 5, 5}), OnX({0, 1, 2})});
    DynamicArray<double> v;
    AverageChordParamsV(v, g, false);
    ASSERT_EQ(v.Count(), 3);
    EXPECT_DOUBLE_EQ(v.Get(1), (1.0 / 3 + 0.5) / 2);
    EXPECT_EQ(v.Get(2), 1);

    DynamicGrid<Vec4<double> > t;
    FillColumns(t, {OnX({0, 1, 3}), OnX({5, 5, 5}), OnX({0, 1, 2})});
    DynamicArray<double> u;
    AverageChordParamsU(u, t, false);
    EXPECT_EQ(Items(u), Items(v));

    // Closed rows give one parameter more.
    DynamicArray<double> closed;
    AverageChordParamsV(closed, g, true);
    EXPECT_EQ(closed.Count(), 4);

    DynamicGrid<Vec4<double> > flat_rows, flat_columns;
    FillRows(flat_rows, {OnX({1, 1}), OnX({4, 4})});
    FillColumns(flat_columns, {OnX({1, 1}), OnX({4, 4})});
    DynamicArray<double> none;
    AverageChordParamsV(none, flat_rows, false);
    AverageChordParamsU(none, flat_columns, false);
    EXPECT_EQ(none.Count(), 0);
}

TEST(ChordParams, PolyLengthParamsOpenAndClosed)
{
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        DynamicArray<double> t;
        const DynamicArray<Vec3<double> > pnts = Pnts<double>({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
        EXPECT_TRUE(CalcPolyLengthParams(t, pnts, closed));
        // Closed: chords 1, 2 and 3 back to the start.
        const std::vector<double> expected = closed ? std::vector<double>{0, 1.0 / 6, 0.5, 1}
                                                    : std::vector<double>{0, 1.0 / 3, 1};
        ASSERT_EQ(t.Count(), static_cast<int>(expected.size()));
        for (int k = 0; k < t.Count(); k++)
            EXPECT_DOUBLE_EQ(t.Get(k), expected[k]);

        DynamicArray<float> f;
        EXPECT_TRUE(CalcPolyLengthParams(f, Pnts<float>({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}), closed));
        EXPECT_FLOAT_EQ(f.Get(1), closed ? 1.0f / 6 : 1.0f / 3);
    }
    DynamicArray<double> t;
    EXPECT_FALSE(CalcPolyLengthParams(t, Pnts<double>({{1, 2, 3}, {1, 2, 3}}), false));
    EXPECT_EQ(Items(t), (std::vector<double>{0, 0}));
    EXPECT_FALSE(CalcPolyLengthParams(t, Pnts<double>({{1, 2, 3}}), true));
    EXPECT_EQ(Items(t), (std::vector<double>{0, 0}));
    EXPECT_FALSE(CalcPolyLengthParams(t, DynamicArray<Vec3<double> >(), true));
    EXPECT_ASRT(CalcPolyLengthParams(t, DynamicArray<Vec3<double> >(), false), "GetM", "index>=0 && index<Count()");
}

TEST(ChordParams, ChordLengthParamsOfAnOpenList)
{
    DynamicArray<double> t, d;
    CalcChordLengthParams(t, d, Pnts<double>({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(Items(d), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(t.Get(0), 0);
    EXPECT_DOUBLE_EQ(t.Get(1), 1.0 / 3);
    EXPECT_DOUBLE_EQ(t.Get(2), 1);

    // Coincident points step uniformly.
    CalcChordLengthParams(t, d, Pnts<double>({{4, 4, 4}, {4, 4, 4}, {4, 4, 4}}));
    EXPECT_EQ(Items(t), (std::vector<double>{0, 0.5, 1}));
    CalcChordLengthParams(t, d, Pnts<double>({{4, 4, 4}, {4, 4, 4}, {4, 4, 4}, {4, 4, 4}}));
    EXPECT_EQ(Items(t), (std::vector<double>{0, 1.0 / 3, 1.0 / 3 + 1.0 / 3, 1.0 / 3 + 1.0 / 3 + 1.0 / 3}));

    EXPECT_ASRT(CalcChordLengthParams(t, d, Pnts<double>({{4, 4, 4}})), "ArrayCalculateSum",
                "firstI<lastI && firstI<array.Count() && lastI<array.Count()");
}

} // namespace

}  // namespace ChordParams_test
