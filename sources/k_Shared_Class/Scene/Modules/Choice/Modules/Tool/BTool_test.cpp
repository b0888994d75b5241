#include "Scene/Modules/Choice/Modules/Tool/BTool.h"

#include <memory>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"

namespace BTool_test {

namespace {

using orbak_testing::LiveOpt;
using orbak_testing::RecordingViewport;

// A tool in a phase or not, owning its handles.
class PhaseTool : public BTool {
public:
    bool IsPhase() const override { return phase; }
    Hnd& Add(Hnd* hnd)
    {
        owned.emplace_back(hnd);
        m_hnd.AddNew(4) = hnd;
        return *hnd;
    }

    bool phase = true;
    std::vector<std::unique_ptr<Hnd>> owned;
};

// A coordinate-system handle, as the construction tools' are.
class CsLikeHnd : public Hnd {
public:
    using Hnd::Hnd;
    bool IsCsHnd() const override { return true; }
};

// The links of deleted handles go quietly; a live handle left stops.
TEST(BTool, ResetDropsDeadLinksAndStopsOnALiveOne)
{
    PhaseTool tool;
    tool.Add(new Hnd(Vec3<double>()));
    tool.Add(new Hnd(Vec3<double>(1, 0, 0)));
    tool.owned.clear();
    tool.Reset();
    EXPECT_EQ(tool.m_hnd.Count(), 0);

    tool.Add(new Hnd(Vec3<double>()));
    tool.Add(new Hnd(Vec3<double>(1, 0, 0)));
    tool.owned.erase(tool.owned.begin());
    EXPECT_ASRT(tool.Reset(), "Reset", "active_hnd.IsEmpty() && m_hnd.IsEmpty()");
}

// Handles are drawn only inside a phase and when asked for; the red marker
// only for an active coordinate-system handle.
TEST(BTool, HandlesOnlyInAPhaseAndTheMarkerOnlyForAnActiveCsHandle)
{
    struct Case {
        bool phase, draw_handles, cs, active;
        size_t pnts;
        bool marker;
    } const cases[] = {
        {true, true, true, true, 3, true},    {true, true, false, true, 2, false},
        {true, true, true, false, 1, false},  {true, false, true, true, 0, false},
        {false, true, true, true, 0, false},
    };
    LiveOpt opt;
    for (const Case& c : cases) {
        PhaseTool tool;
        tool.phase = c.phase;
        tool.Add(new Hnd(Vec3<double>(1, 0, 0)));
        Hnd& active = tool.Add(c.cs ? new CsLikeHnd(Vec3<double>(2, 0, 0)) : new Hnd(Vec3<double>(2, 0, 0)));
        active.SetActive(c.active);
        tool.active_hnd = &active;
        RecordingViewport vp;
        vp.SetProj(e_PAxis(5));
        tool.Draw(vp, c.draw_handles);
        ASSERT_EQ(vp.pnts2d.size(), c.pnts) << c.phase << c.draw_handles << c.cs << c.active;
        const bool marker = !vp.pnts2d.empty() && vp.pnts2d.back().colour == 5 && vp.pnts2d.back().size == 3;
        EXPECT_EQ(marker, c.marker) << c.phase << c.draw_handles << c.cs << c.active;
        if (marker) {
            EXPECT_EQ(vp.pnts2d.back().p, Vec2<int>(2, 0));
        }
        tool.active_hnd = nullptr;
    }
}

} // namespace

} // namespace BTool_test
