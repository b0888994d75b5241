#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <malloc.h>
#include <memory>
#include <new>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace NSEG_test {

using orbak_testing::FillFreeSegment;
using orbak_testing::FillKnotVector;

namespace {

using V3 = Vec3<double>;
using Seg = std::unique_ptr<BaseSegment<double>>;

bool Near(const V3& a, const V3& b, double tol)
{
    return (a - b).Length() <= tol;
}

const double kRootHalf = std::sqrt(0.5);

// The unit quarter circle from (1, 0, 0) to (0, 1, 0).
struct QuarterCircle : NurbsSegment<double> {
    QuarterCircle() { FillFreeSegment(*this, {{1, 0, 0, 1}, {1, 1, 0, kRootHalf}, {0, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1}); }
};

std::vector<unsigned char> Bytes(const MemBlock& block)
{
    std::vector<unsigned char> out(block.Size());
    MemBlockReader reader(block);
    if (!out.empty()) {
        EXPECT_TRUE(reader.ReadNextRaw(out.data(), out.size()));
    }
    return out;
}

TEST(NurbsSegment, QuarterCircleIsOnTheUnitCircle)
{
    QuarterCircle c;
    for (int i = 0; i <= 100; i++) {
        const double t = i / 100.0;
        EXPECT_NEAR(c.CalcPnt(t).Length(), 1.0, 1e-15) << t;
        const BRay<double> d = c.CalcPntDer1(t);
        // The tangent of a circle is perpendicular to the radius.
        EXPECT_NEAR(d.m_pnt.Dot(d.m_norm), 0.0, 1e-14) << t;
        EXPECT_NEAR(c.CalcTan(t).Dot(d.m_pnt), 0.0, 1e-15) << t;
    }
    const V3 m = c.CalcPnt(0.5);
    EXPECT_NEAR(m.x, kRootHalf, 1e-15);
    EXPECT_NEAR(m.y, kRootHalf, 1e-15);
    EXPECT_EQ(m.z, 0.0);
    EXPECT_TRUE(c.IsArc(1e-12));
    std::uint32_t hash = 0;
    c.CalcHash(hash);
    EXPECT_EQ(hash, 0x32df4a87u);
    // The second derivative of a unit circle at its middle points inwards.
    const BRay<double> d2 = c.CalcPntDer2(0.5);
    EXPECT_LT(d2.m_norm.Dot(m), 0.0);
}

TEST(NurbsSegment, QuarterCircleLength)
{
    QuarterCircle c;
    c.AllocLen(1e-10);
    EXPECT_TRUE(c.IsLenArc());
    EXPECT_NEAR(c.CalcLength(), std::numbers::pi / 2, 3e-9);
    EXPECT_NEAR(c.CalcLengthAtT(0.5), std::numbers::pi / 4, 3e-9);
    EXPECT_NEAR(c.CalcTAtLength(std::numbers::pi / 4), 0.5, 1e-8);
    // The chord polyline through the iso points of the three control points.
    EXPECT_NEAR(c.CalcIsoLength(), (c.CalcPnt(0.5) - V3(1, 0, 0)).Length() * 2, 1e-15);
    EXPECT_ASRT(c.AllocLen(1e-10), "AllocLen", "len.Count()==0");
}

TEST(NurbsSegment, IsArcNeedsTwoLegsAndTheRightMiddleWeight)
{
    struct Case {
        std::initializer_list<Vec4<double>> pts;
        bool arc;
    };
    const Case cases[] = {
        {{{1, 0, 0, 1}, {1, 1, 0, kRootHalf}, {0, 1, 0, 1}}, true},
        {{{1, 0, 0, 1}, {1, 1, 0, 0.8}, {0, 1, 0, 1}}, false},
        {{{1, 0, 0, 1}, {1, 1, 0, kRootHalf}, {0, 1, 0, 2}}, false},
        // P0 on P1 or on P2: no angle, no arc.
        {{{1, 0, 0, 1}, {1, 0, 0, std::cos(-1.0)}, {1, 0, 0, 1}}, false},
        {{{1, 0, 0, 1}, {1, 1, 0, std::cos(-1.0)}, {1, 0, 0, 1}}, false},
    };
    for (const Case& c : cases) {
        NurbsSegment<double> s;
        FillFreeSegment(s, c.pts, 2, {0, 0, 0, 1, 1, 1});
        EXPECT_EQ(s.IsArc(1e-12), c.arc);
    }
    NurbsSegment<double> cubic;
    FillFreeSegment(cubic, {{0, 0, 0, 1}, {0, 3, 0, 1}, {3, 3, 0, 1}, {3, 0, 0, 1}}, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_FALSE(cubic.IsArc(1));
}

TEST(NurbsSegment, BoxFitIsTheCurvesBox)
{
    NurbsSegment<double> s;
    FillFreeSegment(s, {{0, 0, 0, 1}, {0, 3, 0, 1}, {3, 3, 0, 1}, {3, 0, 0, 1}}, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_EQ(s.Box().m_max.y, 3.0);
    s.RefreshBoxFit();
    EXPECT_EQ(s.Box().m_min, V3(0, 0, 0));
    EXPECT_EQ(s.Box().m_max, V3(3, 2.25, 0));
    NurbsSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    FillKnotVector(line.m_U, 1, {0, 0, 1});
    EXPECT_ASRT(line.RefreshBoxFit(), "AsrtSpanSamples", "DAr<T>::Count()>=Order()*2");
}

// The record of a degree-1 segment on store points 4 and 9.
TEST(NurbsSegment, RecordBytesAndRoundTrip)
{
    const std::int32_t ints[] = {2, 4, -1, 0, 9, -1, 0, 1, 4};
    std::vector<unsigned char> want;
    auto put = [&](const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        want.insert(want.end(), b, b + n);
    };
    const double one = 1.0, zero = 0.0;
    put(&ints[0], 4);
    put(&ints[1], 4), put(&one, 8), put(&ints[2], 8);
    put(&ints[4], 4), put(&one, 8), put(&ints[5], 8);
    put(&ints[7], 8);
    for (double v : {zero, zero, one, one})
        put(&v, 8);
    ASSERT_EQ(want.size(), 84u);

    Points<double> store;
    for (int i = 0; i < 10; i++)
        store.AddPnt(V3(i, 1, 2));
    NurbsSegment<double> s(store, 4, 9);
    MemBlock block(64);
    MemBlockWriter writer(block);
    ASSERT_TRUE(s.Export(writer));
    EXPECT_EQ(Bytes(block), want);

    NurbsSegment<double> back;
    MemBlockReader reader(block);
    ASSERT_TRUE(back.Import(reader, 2018.0));
    back.RefreshPos(store);
    back.RefreshBox(store);
    back.RefreshClosed();
    EXPECT_TRUE(back.IsEqual(s));

    // Float: 4-byte weights and knots, 60 bytes.
    Points<float> fstore;
    for (int i = 0; i < 10; i++)
        fstore.AddPnt(Vec3<float>(float(i), 1, 2));
    NurbsSegment<float> f;
    f.AllocP(2);
    f.m_pw.GetM(0).Alloc(fstore.PntsArray().Get(4).m_pos, 4);
    f.m_pw.GetM(1).Alloc(fstore.PntsArray().Get(9).m_pos, 9);
    f.m_U.AllocDefKnot(1, false, 2);
    MemBlock fblock(64);
    MemBlockWriter fwriter(fblock);
    ASSERT_TRUE(f.Export(fwriter));
    EXPECT_EQ(fblock.Size(), 60u);
    NurbsSegment<float> fback;
    MemBlockReader freader(fblock);
    ASSERT_TRUE(fback.Import(freader, 2018.0));
    fback.RefreshPos(fstore);
    EXPECT_TRUE(fback.IsEqual(f));
}

// Imported Bezier and NURBS segments take their reference and knot blocks
// from lists of freed ones: over rounds that drop the segments of the
// round before, every block holds its array and every segment reads back
// as its source, whatever size its blocks had before.
TEST(NurbsSegment, ImportedArraysHoldTheirCountsWhenReused)
{
    Points<double> store;
    for (int i = 0; i < 8; i++)
        store.AddPnt(V3(i, i % 3, 0));
    struct Case {
        int n;
        int p;
    };
    const Case cases[] = {{2, 1}, {3, 2}, {4, 3}, {5, 2}, {6, 3}, {9, 3}};
    // Clamped uniform knots over n points of degree p.
    auto knots = [](const Case& c) {
        std::vector<double> u;
        for (int i = 0; i < c.n + c.p + 1; i++)
            u.push_back(std::clamp(double(i - c.p), 0.0, double(c.n - c.p)));
        return u;
    };
    auto bytes_of = [](const BaseSegment<double>& seg) {
        MemBlock block(64);
        MemBlockWriter writer(block);
        EXPECT_TRUE(seg.Export(writer));
        return Bytes(block);
    };
    auto fill = [&](auto& seg, auto& pnts, const Case& c) {
        seg.AllocP(c.n);
        for (int i = 0; i < c.n; i++)
            pnts.GetM(i).Alloc(store.PntsArray().Get(i % 8).m_pos, i % 8);
        const std::vector<double> u = knots(c);
        seg.m_U.Reset();
        seg.m_U.m_p = c.p;
        for (const double v : u)
            seg.m_U.AddItemToArray(v, 8);
    };
    auto check = [&](const BaseSegment<double>& src, auto& back, const auto& pnts, const Case& c, int round) {
        MemBlock block(64);
        MemBlockWriter writer(block);
        ASSERT_TRUE(src.Export(writer));
        MemBlockReader reader(block);
        ASSERT_TRUE(back.Import(reader, 2018.0)) << c.n << " " << c.p;
        EXPECT_GE(malloc_usable_size(pnts.m_array), std::size_t(pnts.m_count_mem) * sizeof(pnts.m_array[0]))
            << c.n << " " << c.p << " round " << round;
        EXPECT_GE(malloc_usable_size(back.m_U.m_array), std::size_t(back.m_U.CountMem()) * sizeof(double))
            << c.n << " " << c.p << " round " << round;
        EXPECT_EQ(bytes_of(back), bytes_of(src)) << c.n << " " << c.p;
    };
    for (int round = 0; round < 3; round++) {
        std::vector<std::unique_ptr<BaseSegment<double>>> kept;
        for (const Case& c : cases) {
            BezierSegment<double> bez;
            fill(bez, bez.m_pntp, c);
            auto bez_back = std::make_unique<BezierSegment<double>>();
            check(bez, *bez_back, bez_back->m_pntp, c, round);
            NurbsSegment<double> nurbs;
            fill(nurbs, nurbs.m_pw, c);
            auto nurbs_back = std::make_unique<NurbsSegment<double>>();
            check(nurbs, *nurbs_back, nurbs_back->m_pw, c, round);
            kept.push_back(std::move(bez_back));
            kept.push_back(std::move(nurbs_back));
        }
    }
}

TEST(NurbsSegment, RefusedRecordsLeaveTheSegmentEmpty)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> head;  // n and the entries' ints; weight -1 means write that weight
        double weight;
        std::vector<double> knots;
        int degree;
    };
    const Case cases[] = {
        {"free point", {2, -1, -1, 0, 1, -1, 0}, 1.0, {0, 0, 1, 1}, 1},
        {"zero weight", {2, 0, -1, 0, 1, -1, 0}, 0.0, {0, 0, 1, 1}, 1},
        {"knots for three points", {2, 0, -1, 0, 1, -1, 0}, 1.0, {0, 0, 0.5, 1, 1}, 1},
        {"degree 4", {2, 0, -1, 0, 1, -1, 0}, 1.0, {0, 0, 1, 1}, 4},
    };
    for (const Case& c : cases) {
        MemBlock block(64);
        MemBlockWriter w(block);
        w.WriteNextRaw(&c.head[0], 4);
        for (int i = 0; i < 2; i++) {
            w.WriteNextRaw(&c.head[1 + 3 * i], 4);
            w.WriteNextRaw(&c.weight, 8);
            w.WriteNextRaw(&c.head[2 + 3 * i], 8);
        }
        const std::int32_t list[2] = {c.degree, std::int32_t(c.knots.size())};
        w.WriteNextRaw(list, 8);
        w.WriteNextRaw(c.knots.data(), 8 * c.knots.size());
        NurbsSegment<double> s;
        MemBlockReader r(block);
        EXPECT_FALSE(s.Import(r, 0)) << c.what;
        EXPECT_EQ(s.Count(), 0) << c.what;
        EXPECT_EQ(s.m_U.Count(), 0) << c.what;
    }
}

TEST(NurbsSegment, LineKinds)
{
    NurbsSegment<double> s;
    s.AllocLinePos(V3(1, 0, 0), V3(3, 0, 0));
    EXPECT_EQ(s.Degree(), 1);
    ASSERT_EQ(s.m_U.Count(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(s.m_U.Get(i), i < 2 ? 0.0 : 1.0);
    EXPECT_EQ(s.CalcPnt(0.5), V3(2, 0, 0));
    EXPECT_EQ(s.CalcTan(0.3), V3(1, 0, 0));
    // Two control points measure their chord without a table.
    EXPECT_EQ(s.CalcLength(), 2.0);
    EXPECT_EQ(s.CalcTAtLength(1.0), 0.5);
    EXPECT_EQ(s.CalcTAtLength(-1.0), 0.0);

    NurbsSegment<double> dot;
    dot.AllocLinePos(V3(1, 0, 0), V3(1, 0, 0));
    EXPECT_EQ(dot.CalcTAtLength(1.0), 0.0);  // no division by a chord of 0
    EXPECT_EQ(dot.CalcTan(0.5), V3());

    NurbsSegment<double> t;
    PntPw<double> a, b;
    a.Alloc(V3(0, 0, 0), 3);
    b.Alloc(V3(0, 2, 0), 5);
    EXPECT_ASRT(t.AllocLineT(a, b, 1.0, 1.0), "AllocLineKnot", "startT<endT");
    LineSegment<double> line;
    line.AllocLine(a, b);
    NurbsSegment<double> copy;
    copy.Copy(line, false);
    EXPECT_EQ(copy.Pnt(0), 3);
    EXPECT_EQ(copy.Weight(1), 1.0);
    EXPECT_EQ(copy.CalcPnt(0.25), V3(0, 0.5, 0));
    EXPECT_ASRT(copy.Copy(line, false), "Copy", "Count()==0");
    NurbsSegment<double> detached;
    detached.Copy(line, true);
    EXPECT_TRUE(detached.IsNoPnt());
}

// Segments through listed store points: the knots, weights and repeats the
// list asks for.
struct ListCase {
    const char* what;
    std::vector<int> pnts;
    std::vector<double> weights;
    int degree;
    bool closed;
    bool closed_out;
    std::vector<int> pnts_out;
    std::vector<double> weights_out;
    std::vector<double> knots;
};

// The store constructor, or with free_pnts AllocSeg on the same positions.
template <class T>
void CheckListSegment(const ListCase& c, bool free_pnts = false)
{
    Points<T> store;
    for (int i = 0; i < 5; i++)
        store.AddPnt(Vec3<T>(T(i), T(i * i), T(-i)));
    DynamicArray<int> pnts;
    DynamicArray<T> weights;
    for (std::size_t i = 0; i < c.pnts.size(); i++) {
        pnts.AddItemToArray(c.pnts[i], 4);
        weights.AddItemToArray(T(c.weights[i]), 4);
    }
    DynamicArray<Vec3<T>> pos;
    for (int k : c.pnts)
        pos.AddItemToArray(store.PntsArray().Get(k).m_pos, 4);
    std::unique_ptr<NurbsSegment<T>> made(free_pnts ? new NurbsSegment<T>()
                                                    : new NurbsSegment<T>(store, pnts, weights, c.degree, c.closed));
    if (free_pnts)
        made->AllocSeg(pos, &weights, c.degree, c.closed);
    const NurbsSegment<T>& s = *made;
    EXPECT_EQ(s.m_closed, c.closed_out) << c.what;
    EXPECT_EQ(s.Degree(), int(c.knots.size() - c.pnts_out.size() - 1)) << c.what;
    ASSERT_EQ(std::size_t(s.Count()), c.pnts_out.size()) << c.what;
    for (int i = 0; i < s.Count(); i++) {
        const PntPw<T>& r = s.m_pw.Get(i);
        const Vec3<T>& p = store.PntsArray().Get(c.pnts_out[i]).m_pos;
        const T w = T(c.weights_out[i]);
        EXPECT_EQ(r.Pnt(), free_pnts ? -1 : c.pnts_out[i]) << c.what << " " << i;
        EXPECT_EQ(r.m_posw, Vec4<T>(p.x * w, p.y * w, p.z * w, w)) << c.what << " " << i;
        EXPECT_TRUE(r.IsNotRemap());
        EXPECT_TRUE(r.Uv().IsEmpty());
    }
    ASSERT_EQ(std::size_t(s.m_U.Count()), c.knots.size()) << c.what;
    for (int i = 0; i < s.m_U.Count(); i++)
        EXPECT_EQ(s.m_U.Get(i), T(c.knots[i])) << c.what << " " << i;
    // The box of the listed points: here the first and the largest index.
    ASSERT_TRUE(s.IsBox());
    int lo = c.pnts[0], hi = c.pnts[0];
    for (int k : c.pnts) {
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
    EXPECT_EQ(s.Box().m_min, Vec3<T>(T(lo), T(lo * lo), T(-hi))) << c.what;
    EXPECT_EQ(s.Box().m_max, Vec3<T>(T(hi), T(hi * hi), T(-lo))) << c.what;
    EXPECT_FALSE(s.m_bubble.PAxis().Is());
    EXPECT_EQ(s.m_number, -1);
}

TEST(NurbsSegment, FromAPointListWithWeights)
{
    const ListCase cases[] = {
        {"closed cubic of four", {1, 2, 3, 4}, {1, 0, 2, -1}, 3, true, true, {1, 2, 3, 4, 1, 2, 3},
         {1, 1, 2, 1, 1, 1, 2}, {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}},
        {"two points of a cubic", {4, 0}, {0.5, 3}, 3, false, false, {4, 0}, {0.5, 3}, {0, 0, 1, 1}},
        {"too few to close", {0, 2, 1}, {1, 1, 1}, 4, true, false, {0, 2, 1}, {1, 1, 1}, {0, 0, 0, 1, 1, 1}},
        {"two points of a closed cubic", {1, 3}, {1, 1}, 3, true, false, {1, 3}, {1, 1}, {0, 0, 1, 1}},
        {"three points of a closed cubic", {0, 2, 1}, {1, 2, 1}, 3, true, true, {0, 2, 1, 0, 2}, {1, 2, 1, 1, 2},
         {-2, -1, 0, 1, 2, 3, 4, 5}},
    };
    for (const ListCase& c : cases) {
        CheckListSegment<double>(c);
        CheckListSegment<float>(c);
        CheckListSegment<double>(c, true);
        CheckListSegment<float>(c, true);
    }
    Points<double> store;
    store.AddPnt(V3(0, 0, 0));
    DynamicArray<int> pnts;
    pnts.AddItemToArray(0, 2);
    pnts.AddItemToArray(0, 2);
    DynamicArray<double> weights;
    weights.AddItemToArray(1.0, 1);
    EXPECT_ASRT(NurbsSegment<double>(store, pnts, weights, 1, false), "NurbsSegment",
                "segpntI.Count()==segpnt_weight.Count()");
}

TEST(NurbsSegment, AllocSegWithoutWeightsAndOnAFilledSegment)
{
    DynamicArray<V3> pos;
    pos.AddItemToArray(V3(0, 0, 0), 3);
    pos.AddItemToArray(V3(1, 2, 0), 3);
    pos.AddItemToArray(V3(2, 0, 0), 3);
    NurbsSegment<double> s;
    s.AllocSeg(pos, nullptr, 2, false);
    ASSERT_EQ(s.Count(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(s.m_pw.Get(i).m_posw, Vec4<double>(pos.Get(i).x, pos.Get(i).y, 0, 1));
    EXPECT_EQ(s.Box().m_max, V3(2, 2, 0));
    EXPECT_ASRT(s.AllocSeg(pos, nullptr, 2, false), "AllocSeg", "!Count()");
}

template <class T>
void CheckNewLineSeg()
{
    std::unique_ptr<NurbsSegment<T>> s(NurbsSegment<T>::NewLineSeg(Vec3<T>(1, 2, 3), Vec3<T>(0, -1, 0), T(9)));
    ASSERT_EQ(s->Count(), 2);
    EXPECT_EQ(s->Degree(), 1);
    EXPECT_FALSE(s->m_closed);
    EXPECT_EQ(s->m_pw.Get(0).m_posw, Vec4<T>(1, 2, 3, 1));
    EXPECT_EQ(s->m_pw.Get(1).m_posw, Vec4<T>(1, -7, 3, 1));
    EXPECT_TRUE(s->IsNoPnt());
    ASSERT_EQ(s->m_U.Count(), 4);
    EXPECT_EQ(s->m_U.Get(1), T(0));
    EXPECT_EQ(s->m_U.Get(2), T(1));
    EXPECT_EQ(s->Box().m_min, Vec3<T>(1, -7, 3));
    EXPECT_EQ(s->Box().m_max, Vec3<T>(1, 2, 3));
}

TEST(NurbsSegment, NewLineSegRunsLengthTimesDirection)
{
    CheckNewLineSeg<double>();
    CheckNewLineSeg<float>();
}

// A closed quadratic of four distinct points on the unit square, all free.
struct ClosedQuad : NurbsSegment<double> {
    ClosedQuad()
    {
        FillFreeSegment(*this, {{0, 0, 0, 1}, {1, 0, 0, 2}, {1, 1, 0, 1}, {0, 1, 0, 3}, {0, 0, 0, 1}, {1, 0, 0, 2}}, 2,
                  {-2, -1, 0, 1, 2, 3, 4, 5, 6});
    }
};

TEST(NurbsSegment, ReverseTwiceAndShiftByTheCountRestore)
{
    ClosedQuad c;
    ASSERT_TRUE(c.m_closed);
    ClosedQuad orig;
    const V3 before = c.CalcPnt(0.7);
    c.Reverse();
    EXPECT_TRUE(Near(c.CalcPnt(4 - 0.7), before, 1e-15));
    EXPECT_TRUE(c.m_pw.Get(0).m_posw == c.m_pw.Get(4).m_posw);
    c.Reverse();
    EXPECT_TRUE(c.IsEqual(orig));
    c.ShiftClosed(4);
    EXPECT_TRUE(IsEqualPw(c.m_pw, orig.m_pw));
    c.ShiftClosed(1);
    EXPECT_TRUE(c.m_pw.Get(0).m_posw == orig.m_pw.Get(1).m_posw);
    EXPECT_TRUE(c.m_pw.Get(5).m_posw == c.m_pw.Get(1).m_posw);
}

TEST(NurbsSegment, ChangeKnotKeepsTheDistinctCount)
{
    NurbsSegment<double> s;
    FillFreeSegment(s, {{0, 0, 0, 1}, {0, 3, 0, 1}, {3, 3, 0, 1}, {3, 0, 0, 1}}, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    BKnot<double> quad, five;
    FillKnotVector(quad, 2, {0, 0, 0, 0.5, 1, 1, 1});
    FillKnotVector(five, 3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
    EXPECT_FALSE(s.ChangeKnot(five));
    EXPECT_EQ(s.Degree(), 3);
    EXPECT_EQ(s.m_U.Count(), 8);
    EXPECT_TRUE(s.ChangeKnot(quad));
    EXPECT_EQ(s.Degree(), 2);
    EXPECT_EQ(s.m_U.Count(), 7);
}

TEST(NurbsSegment, NewStorePointsOfAClosedSegment)
{
    ClosedQuad c;
    Points<double> store;
    c.RefreshNewPnt(store);
    EXPECT_EQ(store.PntsArray().Count(), 4);
    EXPECT_EQ(c.Pnt(4), c.Pnt(0));
    EXPECT_EQ(c.Pnt(5), c.Pnt(1));
    EXPECT_TRUE(c.IsClosedPnt() == false);
}

TEST(NurbsSegment, ClonesOfPointsAndTransforms)
{
    ClosedQuad c;
    Points<double> store;
    store.AddPnt(V3(5, 6, 7));
    Seg pnts(c.ClonePnts(store, 0));
    // As many points as the knots weigh, so the clone evaluates.
    EXPECT_EQ(pnts->Count(), 6);
    EXPECT_TRUE(pnts->m_closed);
    EXPECT_TRUE(Near(pnts->CalcPnt(1.5), V3(5, 6, 7), 1e-14));
    EXPECT_EQ(pnts->Box().m_min, V3(5, 6, 7));

    Seg moved(c.CloneMove(V3(0, 0, 1), 2));
    EXPECT_FALSE(moved->IsBox());
    EXPECT_TRUE(Near(moved->CalcPnt(0.3), c.CalcPnt(0.3) + V3(0, 0, 2), 1e-15));
    CSys<double> cs;
    cs.m_i = V3(0, 1, 0);
    cs.m_j = V3(-1, 0, 0);
    cs.m_k = V3(0, 0, 1);
    cs.m_o = V3(1, 1, 1);
    Seg local(c.CloneWorldToCs(cs));
    EXPECT_TRUE(local->IsBox());
    Seg world(static_cast<NurbsSegment<double>*>(local.get())->CloneCsToWorld(cs));
    EXPECT_TRUE(Near(world->CalcPnt(0.3), c.CalcPnt(0.3), 1e-15));
}

TEST(NurbsSegment, DragFootPntWght)
{
    NurbsSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    EXPECT_EQ(line.DragFootPntWght(V3(0, 1, 0), e_PAxis(6), 0.5), -1);
    NurbsSegment<double> poly;
    FillFreeSegment(poly, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}}, 1, {0, 0, 0.5, 1, 1});
    EXPECT_EQ(poly.DragFootPntWght(V3(0, 1, 0), e_PAxis(6), 0.5), -1);

    // Beyond the control point: the curve stops 1e-10 short of it.
    NurbsSegment<double> s;
    FillFreeSegment(s, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    EXPECT_EQ(s.DragFootPntWght(V3(1, 5, 0), e_PAxis(6), 0.5), 1);
    EXPECT_NEAR((s.CalcPnt(0.5) - V3(1, 1, 0)).Length(), 1e-10, 1e-13);
    // Behind the curve point the weight falls, and stays above 0.
    NurbsSegment<double> b;
    FillFreeSegment(b, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    EXPECT_EQ(b.DragFootPntWght(V3(1, -50, 0), e_PAxis(2), 0.5), 1);
    EXPECT_GE(b.Weight(1), 1e-10);
    EXPECT_LT(b.Weight(1), 1.0);
    EXPECT_EQ(b.Weight(0), 1.0);  // a free neighbour is not a repeat
    EXPECT_FALSE(std::isnan(b.CalcPnt(0.5).x));

    // A closed segment changes the point and its repeat.
    ClosedQuad c;
    const int k = c.DragFootPntWght(V3(5, 5, 0), e_PAxis(6), 0.2);
    ASSERT_GE(k, 0);
    const int N = c.Count() - 2;
    const int other = k < 2 ? k + N : (k >= N ? k - N : -1);
    if (other >= 0) {
        EXPECT_EQ(c.Weight(other), c.Weight(k));
    }
    int changed = 0;
    ClosedQuad orig;
    for (int i = 0; i < c.Count(); i++)
        changed += c.Weight(i) != orig.Weight(i);
    EXPECT_EQ(changed, other >= 0 ? 2 : 1);
}

TEST(NurbsSegment, EqualityHashAndText)
{
    QuarterCircle c;
    Seg clone(c.Clone());
    EXPECT_TRUE(c.IsEqual(*clone));
    c.AllocLen(1e-10);
    EXPECT_TRUE(c.IsEqual(*clone));
    NurbsSegment<float> f;
    FillFreeSegment(f, {{1, 0, 0, 1}, {1, 1, 0, kRootHalf}, {0, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    std::uint32_t hd = 0, hf = 0;
    NurbsSegment<double> d;
    FillFreeSegment(d, {{1, 0, 0, 1}, {1, 1, 0, double(float(kRootHalf))}, {0, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    d.CalcHash(hd);
    f.CalcHash(hf);
    EXPECT_EQ(hd, hf);

    Points<double> store;
    for (int i = 0; i < 3; i++)
        store.AddPnt(V3(i, 0, 0));
    NurbsSegment<double> s(store, 1, 2);
    DynamicString<char> text;
    AddPwText(text, s.m_pw);
    EXPECT_STREQ(text.String(), "[2][1:<1.00,0.00,0.00,1.00>][2:<2.00,0.00,0.00,1.00>]");
    s.m_pw.GetM(0).m_remap = 0;
    EXPECT_ASRT(AddPwText(text, s.m_pw), "Pnt", "IsNotRemap()");
}

// A rational cubic of six store points over two inner knots, number 5.
struct StoreCubic : NurbsSegment<double> {
    StoreCubic()
    {
        FillFreeSegment(*this, {{0, 0, 0, 1}, {1, 2, 0, 2}, {2, 3, 1, 0.5}, {4, 3, 0, 1}, {5, 1, 1, 3}, {6, 0, 0, 1}}, 3,
                  {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1});
        for (int i = 0; i < Count(); i++)
            m_pw.GetM(i).m_pnt = i;
        m_number = 5;
    }
};

void ExpectSameCurve(const BaseSegment<double>& a, const BaseSegment<double>& b, double t0, double t1)
{
    for (int k = 0; k <= 40; k++) {
        const double t = t0 + (t1 - t0) * k / 40;
        EXPECT_TRUE(Near(a.CalcPnt(t), b.CalcPnt(t), 1e-12)) << t;
    }
}

std::vector<double> KnotValues(const BaseSegment<double>& s)
{
    std::vector<double> v;
    for (int i = 0; i < s.Knot().Count(); i++)
        v.push_back(s.Knot().Get(i));
    return v;
}

TEST(NurbsSegment, KnotClonesKeepTheCurve)
{
    StoreCubic c;
    DynamicArray<double> knots;
    for (double u : {0.45, 0.3, 0.8})
        knots.AddItemToArray(u, 4);
    Seg more(c.CloneInsertKnot(knots));
    EXPECT_EQ(more->Count(), 9);
    EXPECT_EQ(KnotValues(*more), (std::vector<double>{0, 0, 0, 0, 0.3, 0.3, 0.45, 0.6, 0.8, 1, 1, 1, 1}));
    EXPECT_EQ(more->m_number, 5);
    EXPECT_EQ(more->Pnt(0), 0);
    EXPECT_EQ(more->Pnt(8), 5);
    ExpectSameCurve(*more, c, 0, 1);
    // Removing the inserted 0.45 and 0.8 by index gives the points back.
    DynamicArray<int> removeI;
    removeI.AddItemToArray(6, 2);
    removeI.AddItemToArray(8, 2);
    Seg less(static_cast<NurbsSegment<double>*>(more.get())->CloneRemoveKnot(removeI));
    EXPECT_EQ(KnotValues(*less), (std::vector<double>{0, 0, 0, 0, 0.3, 0.3, 0.6, 1, 1, 1, 1}));
    ExpectSameCurve(*less, c, 0, 1);
    DynamicArray<double> none;
    Seg same(c.CloneInsertKnot(none));
    EXPECT_TRUE(same->IsEqual(c));
}

TEST(NurbsSegment, CloneRemoveKnotOfOneIndexTwice)
{
    NurbsSegment<double> s;
    FillFreeSegment(s, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}, {3, 1, 0, 1}, {4, 0, 0, 1}, {5, 1, 0, 1}, {6, 0, 0, 1},
                  {7, 1, 0, 1}},
              3, {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1});
    DynamicArray<int> removeI;
    removeI.AddItemToArray(4, 2);
    removeI.AddItemToArray(4, 2);
    Seg out(s.CloneRemoveKnot(removeI));
    EXPECT_EQ(out->Count(), 6);
    EXPECT_EQ(KnotValues(*out), (std::vector<double>{0, 0, 0, 0, 0.6, 0.8, 1, 1, 1, 1}));
    DynamicArray<int> unsorted;
    unsorted.AddItemToArray(5, 2);
    unsorted.AddItemToArray(4, 2);
    EXPECT_ASRT(s.CloneRemoveKnot(unsorted), "CloneRemoveKnot", "removeI.IsSorted()");
}

TEST(NurbsSegment, CropPieces)
{
    StoreCubic c;
    struct Empty {
        double t0, t1;
    };
    // Reversed, empty, and empty once clamped to [0, 1].
    for (const Empty& e : {Empty{0.6, 0.2}, Empty{0.4, 0.4}, Empty{-2, 0}, Empty{-2, -1}, Empty{1, 3}, Empty{2, 3}})
        EXPECT_EQ(c.Crop(e.t0, e.t1), nullptr) << e.t0 << " " << e.t1;

    Seg whole(c.Crop(0, 1));
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(IsEqualPw(static_cast<NurbsSegment<double>&>(*whole).m_pw, c.m_pw));
    EXPECT_EQ(KnotValues(*whole), KnotValues(c));
    EXPECT_EQ(whole->m_number, 5);
    EXPECT_TRUE(whole->IsBox());

    struct Piece {
        double t0, t1, start, end;
    };
    for (const Piece& q : {Piece{-1, 0.5, 0, 0.5}, Piece{0.2, 0.7, 0.2, 0.7}, Piece{0.3, 2, 0.3, 1}}) {
        Seg piece(c.Crop(q.t0, q.t1));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->StartT(), q.start);
        EXPECT_EQ(piece->EndT(), q.end);
        EXPECT_TRUE(piece->Knot().IsValid());
        EXPECT_TRUE(piece->Knot().IsClampedStart() && piece->Knot().IsClampedEnd());
        EXPECT_EQ(piece->m_number, 5);
        EXPECT_FALSE(piece->m_closed);
        EXPECT_TRUE(piece->IsBox());
        ExpectSameCurve(*piece, c, q.start, q.end);
    }

    ClosedQuad closed;
    Seg open(closed.Crop(0.5, 3));
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->m_closed);
    EXPECT_EQ(open->StartT(), 0.5);
    EXPECT_EQ(open->EndT(), 3);
    ExpectSameCurve(*open, closed, 0.5, 3);

    NurbsSegment<float> f;
    FillFreeSegment(f, {{0, 0, 0, 1}, {1, 2, 0, 2}, {3, 2, 0, 1}, {4, 0, 0, 1}}, 2, {0, 0, 0, 0.5, 1, 1, 1});
    std::unique_ptr<BaseSegment<float>> fpiece(f.Crop(0.25f, 0.75f));
    ASSERT_NE(fpiece, nullptr);
    EXPECT_EQ(fpiece->StartT(), 0.25f);
    EXPECT_EQ(fpiece->EndT(), 0.75f);
    for (float t : {0.25f, 0.4f, 0.5f, 0.75f})
        EXPECT_LT((fpiece->CalcPnt(t) - f.CalcPnt(t)).Length(), 1e-5f) << t;
    EXPECT_EQ(f.Crop(0.5f, 0.5f), nullptr);
}

// rays[i] pushes store point i.
DynamicArray<BRay<double>> Rays(const NurbsSegment<double>& s, const std::vector<V3>& dirs)
{
    DynamicArray<BRay<double>> rays;
    rays.ReAllocArray(int(dirs.size()));
    for (int i = 0; i < int(dirs.size()); i++)
        new (&rays.GetM(i)) BRay<double>(s.CalcCP(i), dirs[i]);
    return rays;
}

TEST(NurbsSegment, CloneExtrudeReachesThePushedPoints)
{
    // A polyline passes through its control points: one pass puts each on its target.
    NurbsSegment<double> line;
    FillFreeSegment(line, {{0, 0, 0, 1}, {1, 0, 0, 2}, {2, 1, 0, 1}, {3, 1, 0, 1}}, 1, {0, 0, 0.2, 0.7, 1, 1});
    for (int i = 0; i < 4; i++)
        line.m_pw.GetM(i).m_pnt = i;
    const std::vector<V3> dirs = {V3(0, 0, 1), V3(0, 1, 1), V3(1, 0, 0), V3(0, 0, -1)};
    Seg up(line.CloneExtrude(Rays(line, dirs), 2));
    ASSERT_EQ(up->Count(), 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_TRUE(Near(up->CalcCP(i), line.CalcCP(i) + dirs[i] * 2, 1e-14)) << i;
        EXPECT_EQ(up->Pnt(i), -1);
        EXPECT_EQ(up->Weight(i), line.Weight(i));
    }
    EXPECT_TRUE(up->IsBox());

    // A closed quadratic comes closer to its targets at the peak parameters.
    ClosedQuad c;
    for (int i = 0; i < c.Count(); i++)
        c.m_pw.GetM(i).m_pnt = i % 4;
    const std::vector<V3> lift(4, V3(0, 0, 1));
    Seg lifted(c.CloneExtrude(Rays(c, lift), 1));
    ASSERT_TRUE(lifted->m_closed);
    ASSERT_EQ(lifted->Count(), 6);
    for (int i = 0; i < 2; i++)
        EXPECT_EQ(lifted->CalcCP(4 + i), lifted->CalcCP(i));
    double before = 0, after = 0;
    for (int i = 0; i < 4; i++) {
        const double t = c.m_U.CalcValidT(c.m_U.CalcCpPeakT(i, true));
        const V3 target = c.CalcCP(i) + V3(0, 0, 1);
        before = std::max(before, (c.CalcPnt(t) - target).Length());
        after = std::max(after, (lifted->CalcPnt(t) - target).Length());
    }
    EXPECT_LT(after, 0.05 * before);
}

TEST(NurbsSegment, RationalDerivativesGiveTheUnitCircle)
{
    QuarterCircle c;
    StaticArray<V3, 4> d;
    c.CalcDerivs(d, 2, 0.0);
    EXPECT_NEAR(d.Get(1).x, 0, 1e-15);
    EXPECT_NEAR(d.Get(1).y, std::sqrt(2.0), 1e-15);
    EXPECT_EQ(d.Get(1).z, 0);
    // On the unit circle: radius 1 and curvature |C' x C''| / |C'|^3 = 1.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        c.CalcDerivs(d, 2, t);
        EXPECT_NEAR(d.Get(0).Length(), 1, 1e-12) << t;
        const double v = d.Get(1).Length();
        EXPECT_NEAR(d.Get(1).Cross(d.Get(2)).Length() / (v * v * v), 1, 1e-12) << t;
    }
    NurbsSegment<float> f;
    FillFreeSegment(f, {{1, 0, 0, 1}, {1, 1, 0, kRootHalf}, {0, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    StaticArray<Vec3<float>, 4> fd;
    f.CalcDerivs(fd, 2, 0.25f);
    const float fv = fd.Get(1).Length();
    EXPECT_NEAR(fd.Get(1).Cross(fd.Get(2)).Length() / (fv * fv * fv), 1, 1e-5);
    // A negative order writes nothing.
    for (int k = 0; k < 4; k++)
        d.GetM(k) = V3(9, 9, 9);
    c.CalcDerivs(d, -1, 0.5);
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(d.Get(k), V3(9, 9, 9));
}

TEST(NurbsSegment, IsoLengthOfAClosedSegmentLeavesTheClosingGap)
{
    // The periodic uniform cubic over an equilateral triangle of
    // circumradius 1: at a knot C = (P[i] + 4 P[i+1] + P[i+2]) / 6 = P[i+1] / 2,
    // so its three iso points form a triangle of side sqrt(3) / 2 and the
    // open polyline through them is two sides long.
    const double s = std::sqrt(3.0) / 2;
    NurbsSegment<double> c;
    FillFreeSegment(c, {{0, 1, 0, 1}, {-s, -0.5, 0, 1}, {s, -0.5, 0, 1}, {0, 1, 0, 1}, {-s, -0.5, 0, 1}, {s, -0.5, 0, 1}},
              3, {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(c.m_closed);
    EXPECT_NEAR(c.CalcIsoLength(), std::sqrt(3.0), 1e-15);
    // One iso parameter: no polyline.
    NurbsSegment<double> one;
    FillFreeSegment(one, {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}}, 2, {-2, -1, 0, 1, 2, 3});
    ASSERT_TRUE(one.m_closed);
    EXPECT_EQ(one.CalcIsoLength(), 0);
}

TEST(NurbsSegment, ControlPointEqualityIsExact)
{
    QuarterCircle a, b;
    EXPECT_TRUE(IsEqualPw(a.m_pw, b.m_pw));
    EXPECT_TRUE(IsEqualPw(NurbsSegment<double>().m_pw, NurbsSegment<double>().m_pw));
    EXPECT_FALSE(IsEqualPw(a.m_pw, NurbsSegment<double>().m_pw));
    // Each field alone makes a difference.
    const struct {
        const char* name;
        void (*change)(PntPw<double>&);
    } cases[] = {
        {"weight", [](PntPw<double>& p) { p.m_posw.w = std::nextafter(p.m_posw.w, 2.0); }},
        {"x·w", [](PntPw<double>& p) { p.m_posw.x = std::nextafter(p.m_posw.x, 2.0); }},
        {"index", [](PntPw<double>& p) { p.m_pnt = 7; }},
        {"uv start", [](PntPw<double>& p) { p.m_duv.m_startI = 3; }},
        {"uv count", [](PntPw<double>& p) { p.m_duv.m_count = 2; }},
        {"NaN", [](PntPw<double>& p) { p.m_posw.z = std::nan(""); }},
    };
    for (const auto& c : cases) {
        QuarterCircle d;
        c.change(d.m_pw.GetM(1));
        EXPECT_FALSE(IsEqualPw(a.m_pw, d.m_pw)) << c.name;
        EXPECT_FALSE(IsEqualPw(d.m_pw, a.m_pw)) << c.name;
    }
    QuarterCircle n;
    n.m_pw.GetM(2).m_posw.y = std::nan("");
    EXPECT_FALSE(IsEqualPw(n.m_pw, n.m_pw));
    b.m_pw.GetM(2).m_remap = 3;
    EXPECT_ASRT(IsEqualPw(a.m_pw, b.m_pw), "Pnt", "IsNotRemap()");
}

TEST(NurbsSegment, ControlPointTextReplacesTheText)
{
    Points<double> store;
    for (int i = 0; i < 5; i++)
        store.AddPnt(V3(i, 0, 0));
    NurbsSegment<double> s(store, 3, 4);
    s.m_pw.GetM(0).m_posw = Vec4<double>(1, 2, 3, 1);
    s.m_pw.GetM(1).m_posw = Vec4<double>(0.5, 0, 0.25, 0.5);
    DynamicString<char> text("left over");
    AddPwText(text, s.m_pw);
    EXPECT_STREQ(text.String(), "[2][3:<1.00,2.00,3.00,1.00>][4:<0.50,0.00,0.25,0.50>]");
    // No points: the text stays.
    AddPwText(text, NurbsSegment<double>().m_pw);
    EXPECT_STREQ(text.String(), "[2][3:<1.00,2.00,3.00,1.00>][4:<0.50,0.00,0.25,0.50>]");
    // Every value in full, however large.
    s.m_pw.GetM(0).m_posw.x = -1.7976931348623157e308;
    AddPwText(text, s.m_pw);
    EXPECT_EQ(text.StrCount(), int(std::strlen("[2][3:<,2.00,3.00,1.00>][4:<0.50,0.00,0.25,0.50>]")) + 313);
}

} // namespace

}  // namespace NSEG_test
