#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/Modules/ExplodeNurbsFnc.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace ExplodeNurbsFnc_test {

// A source holding one polyline (segment s runs from point s to point s + 1,
// the last back to point 0 when closed) with its edge table, and an output
// object the pieces go to.
template <class T>
class CurveScene {
public:
    CurveScene(int segs, bool closed)
    {
        const int pnts = closed ? segs : segs + 1;
        DynamicArray<int> indices;
        for (int i = 0; i < pnts; i++)
            indices.AddItemToArray(m_src.PntsM().AddPnt(Vec3<T>(T(i), T(i % 2), 0)), 8);
        NurbsCurve<T>* cur = new NurbsCurve<T>(m_src.PntsM());
        cur->AllocPolyLine(indices, closed);
        cur->m_tag = 7;
        cur->m_attr = 5;
        m_src.MoveElem(cur, 1);
    }

    // One table entry per segment with the given word; word 1 names a selection item.
    void SetWords(const std::vector<int>& words)
    {
        m_table.Reset();
        for (int w : words)
            m_table.AddItemToArray(EtpI(w == 1 ? 0 : -1, w), 8);
    }

    ExplCurPieces Run(int mode, ExplRemap<T>* remap = nullptr)
    {
        m_mode = mode;
        return ExplodeCurveFnc(m_out, m_out_etp, remap, m_src.CurC(0), 0, m_table, m_mode, 4);
    }

    // Per piece, the source segments it holds (a clone still names its source points).
    std::vector<std::vector<int>> Pieces() const
    {
        std::vector<std::vector<int>> out;
        for (int e = 0; e < m_out.ElemCount(); e++) {
            std::vector<int> segs;
            const BaseCurve<T>& cur = m_out.CurC(e);
            for (int s = 0; s < cur.SegCount(); s++)
                segs.push_back(cur.Segs().Get(s).P(0).OldPnt());
            out.push_back(segs);
        }
        return out;
    }

    std::vector<std::vector<int>> OutEtp() const
    {
        std::vector<std::vector<int>> out;
        for (int i = 0; i < m_out_etp.Count(); i++) {
            const EdgTopo& e = m_out_etp.Get(i);
            out.push_back({e.ElemI, e.Ih, e.EdgI, e.Orient().e});
        }
        return out;
    }

    // The new store index of every reference of piece e, in walk order.
    std::vector<int> PieceIndices(int e) const
    {
        std::vector<int> out;
        const BaseCurve<T>& cur = m_out.CurC(e);
        for (int s = 0; s < cur.SegCount(); s++)
            for (int j = 0; j < cur.Segs().Get(s).Count(); j++)
                out.push_back(cur.Segs().Get(s).Pnt(j));
        return out;
    }

    // The explode's point step over the whole output.
    void Remap(ExplRemap<T>& remap)
    {
        DynamicArray<int> edit;
        edit.AddItemToArray(0, 1);
        remap.AllocRemapMem(m_src.Elems(), edit, &remap.m_oldpnt_explcount);
        remap.RemapExplPnts(m_out.ElemsM());
    }

    Nurbs<T> m_src;
    Nurbs<T> m_out;
    DynamicArray<EdgTopo> m_out_etp;
    DynamicArray<EtpI> m_table;
    ec_ExplCurTo m_mode;
};

template <class T>
class ExplodeCurve : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(ExplodeCurve, RealTypes);

using Lists = std::vector<std::vector<int>>;

struct CutCase {
    const char* name;
    int segs;
    bool closed;
    std::vector<int> words;
    int mode;
    Lists pieces;   // source segments per piece
    Lists out_etp;  // {element, loop, edge, orientation}
    bool one_closed_piece;
};

const CutCase kCutCases[] = {
    {"selected ends its piece", 5, false, {0, 0, 1, 0, 0}, 0, {{0, 1, 2}, {3, 4}}, {{0, 0, 2, -1}}, false},
    {"runs of equal words", 5, false, {0, 0, 1, 0, 0}, 1, {{0, 1}, {2}, {3, 4}}, {{1, 0, 0, -1}}, false},
    {"every segment", 5, false, {0, 0, 1, 0, 0}, 2, {{0}, {1}, {2}, {3}, {4}}, {{2, 0, 0, -1}}, false},
    {"no cut keeps an open curve open", 5, false, {0, 0, 1, 0, 0}, 3, {{0, 1, 2, 3, 4}}, {{0, 0, 2, -1}}, false},
    {"closed walk starts where the words change", 4, true, {1, 0, 0, 0}, 1, {{1, 2, 3}, {0}}, {{1, 0, 0, -1}},
     false},
    {"closed equal words, runs", 4, true, {0, 0, 0, 0}, 1, {{0, 1, 2, 3}}, {}, true},
    {"closed equal words, no cut", 4, true, {1, 1, 1, 1}, 3, {{0, 1, 2, 3}},
     {{0, 0, 0, -1}, {0, 0, 1, -1}, {0, 0, 2, -1}, {0, 0, 3, -1}}, true},
    {"closed, no cut from the changed word on", 4, true, {1, 0, 0, 0}, 3, {{1, 2, 3, 0}}, {{0, 0, 3, -1}}, true},
    {"left-out runs are cut away", 5, false, {0, 2, 2, 0, 1}, 3, {{0}, {3, 4}}, {{1, 0, 1, -1}}, false},
    {"left-out run through the closing joint", 4, true, {2, 0, 0, 2}, 3, {{1, 2}}, {}, false},
    {"a left-out start", 3, false, {2, 1, 1}, 2, {{1}, {2}}, {{0, 0, 0, -1}, {1, 0, 0, -1}}, false},
};

// Without a remap, the merge's use: no point topology is needed and the
// pieces keep naming the source's points.
TYPED_TEST(ExplodeCurve, CutsByTheWordsAndTheMode)
{
    for (const CutCase& c : kCutCases) {
        CurveScene<TypeParam> s(c.segs, c.closed);
        s.SetWords(c.words);
        const ExplCurPieces res = s.Run(c.mode);
        EXPECT_EQ(res.m_count, int(c.pieces.size())) << c.name;
        EXPECT_EQ(res.m_first_elemI, 0) << c.name;
        EXPECT_EQ(s.Pieces(), c.pieces) << c.name;
        EXPECT_EQ(s.OutEtp(), c.out_etp) << c.name;
        for (int e = 0; e < s.m_out.ElemCount(); e++) {
            const NurbsCurve<TypeParam>& piece = static_cast<const NurbsCurve<TypeParam>&>(s.m_out.CurC(e));
            EXPECT_EQ(piece.m_closed_locked, c.one_closed_piece) << c.name;
            EXPECT_EQ(piece.m_tag, 7) << c.name;
            EXPECT_EQ(piece.m_attr, -1) << c.name;
            EXPECT_EQ(piece.m_src_elemI, -1) << c.name;
            EXPECT_TRUE(piece.Box().IsActive()) << c.name;
        }
    }
}

TYPED_TEST(ExplodeCurve, AnswersTheFirstPieceAfterWhatTheOutputHeld)
{
    CurveScene<TypeParam> s(5, false);
    s.SetWords({0, 0, 1, 0, 0});
    s.Run(0);
    const ExplCurPieces res = s.Run(1);
    EXPECT_EQ(res.m_count, 3);
    EXPECT_EQ(res.m_first_elemI, 2);
    EXPECT_EQ(s.OutEtp(), (Lists{{0, 0, 2, -1}, {3, 0, 0, -1}}));

    s.SetWords({});
    const ExplCurPieces none = s.Run(0);
    EXPECT_EQ(none.m_count, 0);
    EXPECT_EQ(none.m_first_elemI, 5);
}

// Each piece gets points of its own, shared only between its own segments;
// the copies of a split host point lose their host link.
TYPED_TEST(ExplodeCurve, PiecesGetPointsOfTheirOwn)
{
    using T = TypeParam;
    CurveScene<T> s(5, false);
    for (int i : {0, 3}) {
        Pnt<T>& p = s.m_src.PntsM().PntsArrayM().GetM(i);
        p.m_state = 1;
        p.m_platf_pnt = 10 + i;
    }
    s.m_src.AllocPntTopo();
    s.SetWords({0, 0, 1, 0, 0});
    ExplRemap<T> remap(s.m_out.PntsM(), s.m_src.Pnts(), 0);
    s.Run(0, &remap);

    EXPECT_EQ(std::vector<int>(remap.m_explpnt_oldpnt.m_array, remap.m_explpnt_oldpnt.m_array + 7),
              (std::vector<int>{0, 1, 2, 3, 3, 4, 5}));
    EXPECT_EQ(remap.m_oldpnt_explcount.Get(3), 2);
    EXPECT_EQ(remap.m_oldpnt_explcount.Get(4), 1);

    s.Remap(remap);
    // Reserved exactly: one point per explode point.
    ASSERT_EQ(s.m_out.Pnts().Count(), 7);
    EXPECT_EQ(s.m_out.Pnts().CountMem(), 7);
    EXPECT_EQ(s.PieceIndices(0), (std::vector<int>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(s.PieceIndices(1), (std::vector<int>{4, 5, 5, 6}));
    const DynamicArray<Pnt<T>>& pnts = s.m_out.Pnts().PntsArray();
    EXPECT_EQ(pnts.Get(0).m_state, 1);
    EXPECT_EQ(pnts.Get(0).m_platf_pnt, 10);
    for (int i : {3, 4}) {
        EXPECT_EQ(pnts.Get(i).m_pos.x, T(3)) << i;
        EXPECT_EQ(pnts.Get(i).m_state, 2) << i;
        EXPECT_EQ(pnts.Get(i).m_platf_pnt, -1) << i;
    }
}

TYPED_TEST(ExplodeCurve, AClosedPieceSharesItsClosingPoint)
{
    using T = TypeParam;
    CurveScene<T> s(4, true);
    s.m_src.AllocPntTopo();
    s.SetWords({0, 0, 0, 0});
    ExplRemap<T> remap(s.m_out.PntsM(), s.m_src.Pnts(), 0);
    s.Run(3, &remap);
    EXPECT_EQ(remap.m_explpnt_oldpnt.Count(), 4);
    s.Remap(remap);
    EXPECT_EQ(s.PieceIndices(0), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0}));
    EXPECT_TRUE(s.m_out.CurC(0).IsClosedLocked());
}

TYPED_TEST(ExplodeCurve, PointBookkeepingNeedsTheTopologyAndOneWalkPerCurve)
{
    using T = TypeParam;
    CurveScene<T> bare(3, false);
    bare.SetWords({1, 1, 1});
    ExplRemap<T> bare_remap(bare.m_out.PntsM(), bare.m_src.Pnts(), 8);
    EXPECT_ASRT(bare.Run(0, &bare_remap), "ExplodeCurPtRemapNewPntsFnc", "old_ptI>=0");

    CurveScene<T> twice(3, false);
    twice.m_src.AllocPntTopo();
    twice.SetWords({1, 1, 1});
    ExplRemap<T> remap(twice.m_out.PntsM(), twice.m_src.Pnts(), 16);
    twice.Run(2, &remap);
    EXPECT_ASRT(twice.Run(2, &remap), "ExplodeCurPtRemapNewPntsFnc", "!remap.IsPtUsed(old_ptI)");
}

} // namespace ExplodeNurbsFnc_test
