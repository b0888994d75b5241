#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/CsToolFixture.h"

namespace CsHnd_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

class CsHndTest : public CsToolFixture {
protected:
    CsHnd& AddCs(const V& p, std::int32_t flags) { return Add(std::make_unique<CsHnd>(p, tool, flags, 3)); }
};

} // namespace

// Seen face-on in a front view of 0.01 per pixel, each flag draws its glyph
// along the tool's axes (pixel lengths and offsets); the cross wins over the
// other bits. Edge-on, inactive or without its tool CS nothing is drawn.
TEST_F(CsHndTest, DrawsTheGlyphOfItsFlags)
{
    Place(2, V(1, 0, 0), V(0, 1, 0), V());
    struct Seg {
        int dx, dy;           // extent in pixels
        double off_x, off_y; // distance of its middle from the handle
    };
    struct Case {
        std::int32_t flags;
        std::vector<Seg> segs;
    } const cases[] = {
        {0x400020, {{16, 0, 0, 0}, {0, 16, 0, 0}}},
        {0x20 | 0x8 | 0x2, {{16, 0, 0, 0}, {0, 16, 0, 0}}},
        {0x8, {{16, 0, 0, 1.5}, {16, 0, 0, 1.5}}},
        {0x10, {{0, 16, 1.5, 0}, {0, 16, 1.5, 0}}},
        {0x2, {{0, 12, 0, 0}}},
        {0x4, {{12, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        own.clear();
        // Off the pixel grid's halves, so that no end rounds either way.
        const CsHnd& h = AddCs(V(1.003, 1.003, 0), c.flags);
        const Vec2<int> at = vp.WorldToPix(h.Pos());
        vp.Clear();
        ASSERT_TRUE(h.Draw(vp));
        ASSERT_EQ(vp.lines2d.size(), c.segs.size());
        for (size_t n = 0; n < c.segs.size(); n++) {
            const RecordingViewport::Line2D& l = vp.lines2d[n];
            EXPECT_EQ(std::abs(l.a.x - l.b.x), c.segs[n].dx);
            EXPECT_EQ(std::abs(l.a.y - l.b.y), c.segs[n].dy);
            EXPECT_NEAR(std::abs((l.a.x + l.b.x) / 2.0 - at.x), c.segs[n].off_x, 0.51);
            EXPECT_NEAR(std::abs((l.a.y + l.b.y) / 2.0 - at.y), c.segs[n].off_y, 0.51);
            EXPECT_EQ(l.colour, Viewport::kGreen);
        }
    }
    own.clear();
    CsHnd& plain = AddCs(V(1, 1, 0), 0);
    vp.Clear();
    ASSERT_TRUE(plain.Draw(vp));
    ASSERT_EQ(vp.pnts.size(), 1u);
    EXPECT_EQ(vp.pnts[0].size, 2);
    plain.SetHidden(true);
    EXPECT_TRUE(plain.Draw(vp));
    plain.Deactivate();
    EXPECT_FALSE(plain.Draw(vp));

    // The plane seen edge-on from above.
    plain.Activate();
    vp.SetProj(e_PAxis(1));
    vp.Clear();
    EXPECT_FALSE(plain.Draw(vp));
    EXPECT_TRUE(vp.lines2d.empty() && vp.pnts.empty());
    EXPECT_TRUE(plain.IsPassive(0));
    EXPECT_FALSE(plain.IsPassive(1));
}

// A handle carrying the tool origin drags the whole construction: every
// other handle moves by the same offset (their drag starts stay), and the
// tool origin follows it. A handle that only moves everything leaves the
// tool origin.
TEST_F(CsHndTest, MovingTheOriginHandleMovesTheConstruction)
{
    Place(6, V(1, 0, 0), V(0, 1, 0), V());
    CsHnd& origin = AddCs(V(1, 1, 0), 0x400020);
    CsHnd& other = AddCs(V(3, 1, 0), 0);
    Hnd& plain = Add(std::make_unique<Hnd>(V(2, 2, 0)));
    tool.SetToolCsOrigin(origin.Pos());

    PickAt(V(2, 3, 0));
    origin.MoveToEvent(ev);
    EXPECT_EQ(origin.Pos(), V(2, 3, 0));
    EXPECT_EQ(other.Pos(), V(4, 3, 0));
    EXPECT_EQ(other.DragStart(), V(3, 1, 0));
    EXPECT_EQ(plain.Pos(), V(3, 4, 0));
    EXPECT_EQ(tool.ToolRayCs().m_value.m_pnt, V(2, 3, 0));

    CsHnd& all = AddCs(V(0, 0, 0), CsHnd::kMoveAll);
    PickAt(V(1, 0, 0));
    all.MoveToEvent(ev);
    EXPECT_EQ(origin.Pos(), V(3, 3, 0));
    EXPECT_EQ(plain.Pos(), V(4, 4, 0));
    // The origin handle, which moved, re-places the tool origin.
    EXPECT_EQ(tool.ToolRayCs().m_value.m_pnt, V(3, 3, 0));
}

// The two direction handles turn the tool's X towards the end handle; the
// end dropped onto the start (within 1e-10) leaves the direction.
TEST_F(CsHndTest, DirectionHandlesTurnTheToolCs)
{
    Place(6, V(1, 0, 0), V(0, 1, 0), V());
    CsHnd& start = AddCs(V(0, 0, 0), CsHnd::kDirStart);
    CsHnd& end = AddCs(V(1, 0, 0), CsHnd::kDirEnd);

    PickAt(V(0, 2, 0));
    end.MoveToEvent(ev);
    EXPECT_EQ(tool.ToolRayCs().m_value.m_norm, V(0, 1, 0));

    PickAt(V(5e-11, -5e-11, 0));
    end.MoveToEvent(ev);
    EXPECT_EQ(tool.ToolRayCs().m_value.m_norm, V(0, 1, 0));

    PickAt(V(1, 0, 0));
    start.MoveToEvent(ev);
    EXPECT_EQ(end.Pos(), V(5e-11, -5e-11, 0));
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_NEAR(cs.m_i.x, -1, 1e-9);
    EXPECT_NEAR(cs.m_i.y, 0, 1e-9);

    // Without a partner nothing turns.
    own.clear();
    CsHnd& alone = AddCs(V(0, 0, 0), CsHnd::kDirEnd);
    const V before = tool.ToolRayCs().m_value.m_norm;
    PickAt(V(0, 3, 0));
    alone.MoveToEvent(ev);
    EXPECT_EQ(tool.ToolRayCs().m_value.m_norm, before);
}

TEST_F(CsHndTest, KindAnswers)
{
    Place(6, V(1, 0, 0), V(0, 1, 0), V());
    const CsHnd& snap = AddCs(V(), CsHnd::kNoSnap | CsHnd::kToolCsOrigin);
    const CsHnd& plain = AddCs(V(), 0);
    EXPECT_TRUE(snap.IsSnapHnd(2));
    EXPECT_FALSE(plain.IsSnapHnd(2));
    EXPECT_TRUE(snap.IsToolCsOrigin());
    EXPECT_FALSE(plain.IsToolCsOrigin());
    EXPECT_TRUE(plain.IsZeroDistPick() && plain.IsCsHnd() && plain.IsToolHnd());
    EXPECT_EQ(snap.CsFlags(), CsHnd::kNoSnap | CsHnd::kToolCsOrigin);
    EXPECT_EQ(&plain.WorkUcs(), &tool.WorkUcs());
    EXPECT_EQ(plain.Priority(), 3);
}

} // namespace CsHnd_test
