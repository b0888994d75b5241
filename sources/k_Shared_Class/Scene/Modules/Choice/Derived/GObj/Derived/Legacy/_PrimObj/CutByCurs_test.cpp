#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/CutByCurs.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"
#include "testing/CutSinkTesting.h"

namespace CutByCurs_test {

namespace {

using orbak_testing::AddMeshPols;
using orbak_testing::AddPolyline;
using orbak_testing::BoxPts;
using orbak_testing::BoxTarget;
using orbak_testing::CutSink;

constexpr double kTol = 1e-6;

// The tool plane: the box's top.
CSys<double> Top()
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_o = Vec3<double>(0, 0, 2);
    return cs;
}

std::vector<int> Sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The written polygons whose corners all satisfy pred.
template <class F>
int CountWritten(const CutSink& sink, F pred)
{
    return static_cast<int>(std::count_if(sink.m_written.begin(), sink.m_written.end(), [&](const CutSink::Written& w) {
        return std::all_of(w.pos.begin(), w.pos.end(), pred);
    }));
}

bool InHole(const Vec3<double>& p)
{
    return p.x >= 0.5 && p.x <= 1.5 && p.y >= 0.5 && p.y <= 1.5;
}

// The square over the middle of the box's top, drawn on it.
const std::vector<Vec3<double>> kSquare = {{0.5, 0.5, 2}, {1.5, 0.5, 2}, {1.5, 1.5, 2}, {0.5, 1.5, 2}};

}  // namespace

TEST(CutByCurs, WithoutCutTheMeshIsWrittenBackAsNew)
{
    struct Case {
        bool cut;
        int mode;
    };
    for (const Case& c : {Case{false, 2}, Case{true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.cut << " " << c.mode);
        BoxTarget t;
        _PrimObj holder(&t.sink);
        AddMeshPols(holder.m_polys, BoxPts({5, 5, 5}, {6, 6, 6}), orbak_testing::kBoxFaces);
        DynamicArray<Pnt<double>>& pnts = holder.m_polys.m_pnts.PntsArrayM();
        for (int i = 0; i < pnts.Count(); i++) {
            pnts.GetM(i).m_state = 0;
            pnts.GetM(i).m_elempnt = i;
        }
        AddPolyline(holder.m_curs, kSquare, true);
        CutByCurs(holder, c.cut, c.mode, false, *t.target, Top(), 0.01, kTol, false, nullptr);

        EXPECT_TRUE(t.sink.m_deleted.empty());
        EXPECT_EQ(t.sink.m_surf_writes, 1);
        ASSERT_EQ(t.sink.m_written.size(), 6u);
        for (const CutSink::Written& w : t.sink.m_written) {
            EXPECT_EQ(w.state, std::vector<int>(w.pos.size(), 2));
            EXPECT_EQ(w.id, std::vector<int>(w.pos.size(), -1));
        }
    }
}

// The square swept through the box in mode 3, the code that removes the
// inside, makes a square hole through it. An open curve that can
// be closed cuts as drawn, closed; a single line cannot, and cuts nothing.
TEST(CutByCurs, FlatHolderCutsByItsClosedCurvesSwept)
{
    struct Case {
        const char* name;
        std::vector<Vec3<double>> pts;
        bool close;
        bool cuts;
    };
    const Case cases[] = {
        {"closed", kSquare, true, true},
        {"closable", kSquare, false, true},
        {"line", {kSquare[0], kSquare[2]}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxTarget t;
        _PrimObj holder(&t.sink);
        AddPolyline(holder.m_curs, c.pts, c.close);
        CutByCurs(holder, true, 3, false, *t.target, Top(), 0.01, kTol, false, nullptr);

        if (!c.cuts) {
            EXPECT_TRUE(t.sink.m_deleted.empty());
            EXPECT_TRUE(t.sink.m_written.empty());
            continue;
        }
        EXPECT_TRUE(holder.m_curs.m_curs.Get(0).IsClosedLocked());
        // Top and bottom get the hole; its four walls are new.
        EXPECT_EQ(Sorted(t.sink.m_deleted), (std::vector<int>{0, 1}));
        const int walls = CountWritten(t.sink, [](const Vec3<double>& p) { return InHole(p); });
        EXPECT_EQ(walls, 4);
        EXPECT_EQ(t.sink.m_written.size(), 6u);
    }
}

// Mode 1 splits the faces the swept square crosses, keeping both sides; by
// the cutter only the face the square lies on.
TEST(CutByCurs, ModeOneSplitsWithoutRemoving)
{
    struct Case {
        bool by_cutter;
        std::vector<int> deleted;
        int inner;
    };
    for (const Case& c : {Case{false, {0, 1}, 2}, Case{true, {1}, 1}}) {
        SCOPED_TRACE(c.by_cutter);
        BoxTarget t;
        _PrimObj holder(&t.sink);
        AddPolyline(holder.m_curs, kSquare, true);
        CutByCurs(holder, true, 1, false, *t.target, Top(), 0.01, kTol, c.by_cutter, nullptr);

        EXPECT_EQ(Sorted(t.sink.m_deleted), c.deleted);
        EXPECT_EQ(CountWritten(t.sink, [](const Vec3<double>& p) { return InHole(p); }), c.inner);
        EXPECT_EQ(static_cast<int>(t.sink.m_written.size()), 2 * c.inner);
    }
}

// A holder that is not flat cuts with its own polygons: a pocket whose floor
// is two triangles, joined by merge; its curves take no part (left open
// where the flat path would have closed them).
TEST(CutByCurs, HolderNotFlatCutsWithItsPolygons)
{
    struct Case {
        bool merge;
        int floor_pols;
        int surf_writes;
    };
    for (const Case& c : {Case{false, 2, 1}, Case{true, 1, 0}}) {
        SCOPED_TRACE(c.merge);
        BoxTarget t;
        _PrimObj holder(&t.sink);
        holder.m_flat = false;
        AddMeshPols(holder.m_polys, BoxPts({0.5, 0.5, 1}, {1.5, 1.5, 3}), orbak_testing::kSplitBottomBoxFaces);
        AddPolyline(holder.m_curs, kSquare, false);
        CutByCurs(holder, true, 2, c.merge, *t.target, Top(), 0.01, kTol, false, nullptr);

        EXPECT_FALSE(holder.m_curs.m_curs.Get(0).IsClosedLocked());
        EXPECT_EQ(holder.m_curs.Pnts().PntsArray().Get(0).m_pos, kSquare[0]);
        EXPECT_EQ(t.sink.m_deleted, std::vector<int>{1});
        EXPECT_EQ(t.sink.m_surf_writes, c.surf_writes);
        EXPECT_EQ(CountWritten(t.sink, [](const Vec3<double>& p) { return p.z == 1; }), c.floor_pols);
    }
}

}  // namespace CutByCurs_test
