// A construction tool in a view for the tests of its handles: the test tool
// (whose base handle the test names), its work UCS placed on a plane, a
// recording viewport of pixel size 0.01 and an event whose scene point is the
// snap pick the test puts there. Handles the test adds are owned here and
// listed in the tool's handle list in the order added.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/FakeCamera.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/TestCsTool.h"

namespace orbak_testing {

class CsToolFixture : public ::testing::Test {
protected:
    // Projection kind of the view (its frame the world's); the work UCS on
    // the plane of axes i, j (k = i x j) through o, the tool CS built on it.
    void Place(int view_kind, const Vec3<double>& i, const Vec3<double>& j, const Vec3<double>& o)
    {
        vp.SetProj(e_PAxis(view_kind));
        vp.SetPixSize(0.01);
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(i, j, i.Cross(j), o));
        CSys<double> cs;
        ASSERT_TRUE(tool.ToolCs(cs));
    }
    template <class H>
    H& Add(std::unique_ptr<H> hnd)
    {
        H& h = *hnd;
        tool.m_hnd.AddNew(4) = &h;
        own.push_back(std::move(hnd));
        return h;
    }
    // The event's scene point becomes p, snapped as kind.
    void PickAt(const Vec3<double>& p, std::uint32_t kind = 2)
    {
        ev.ClearPicks();
        ev.MovePick(new WrapEventPick(kind, p, Vec3<double>(0, 0, 1), 0, 0, nullptr));
        ev.SetChosenPick();
    }
    void Grid(bool on, double unit)
    {
        opt.Tree().SnapDataM().GridM().m_value = on;
        opt.Tree().SnapDataM().GridUnitM().m_value = unit;
    }

    LiveOpt opt;
    RecordingViewport vp;
    FakeCameraEvent ev{&vp, Vec3<double>(0, 0, 10)};
    TestCsTool tool;
    std::vector<std::unique_ptr<Hnd>> own;
};

} // namespace orbak_testing
