// A chain tool in a view for its tests: the option tree, a recording viewport
// of pixel size 0.01, an event whose scene point is the snap pick the test
// puts there, and a small owner with the side, width, platform and step tags
// that the objects bind. The view looks along z in the world's frame, so that
// the construction tool's first press places the world's plane as the work
// UCS; AddAt appends a point in a work UCS the test placed instead.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "testing/FakeCamera.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SceneTesting.h"

namespace orbak_testing {

class ChainToolFixture : public ::testing::Test {
protected:
    using V = Vec3<double>;

    ChainToolFixture()
    {
        // A view along z in the world's frame: the construction tool's press
        // places the world's plane as the work UCS there.
        vp.SetProj(e_PAxis(2));
        CSys<double> top;
        top.SetIdentity();
        vp.SetViewCs(top);
        vp.SetPixSize(0.01);
        opt.Tree().AutoLockM().m_value = 0;
        Place(V(1, 0, 0), V(0, 1, 0), V(0, 0, 0));
    }

    // Mode 1 planar, 0 free, connected as the owners do.
    void Connect(int mode)
    {
        ec_NetMode m;
        m.m_value = mode;
        tool.ConnectLocked(m);
    }
    void Place(const V& i, const V& j, const V& o)
    {
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(i, j, i.Cross(j), o));
    }
    void UcsMode(int mode) { opt.Tree().SnapDataM().ModeM().m_value = mode; }
    void PickAt(const V& p)
    {
        ev.AimAt(p);
        ev.ClearPicks();
        ev.MovePick(new WrapEventPick(2, p, V(0, 0, 1), 0, 0, nullptr));
        ev.SetChosenPick();
    }
    // A press at p on empty space, then the refresh.
    void Click(const V& p)
    {
        PickAt(p);
        tool.active_hnd.Release();
        if (tool.IsPhase())
            tool.ProcessNextDown(ev, scene);
        else
            tool.ProcessFirstDown(ev, scene);
        tool.Refresh();
    }
    // A point appended at p in the work UCS the test placed, as the press
    // does it, and made the active one.
    void AddAt(const V& p)
    {
        tool.PhaseM().m_value = 1;
        tool.AddPnt(p);
        tool.SetActivePnt(tool.PointsCount() - 1);
        tool.Refresh();
    }
    void Drag(const V& p)
    {
        PickAt(p);
        EXPECT_EQ(tool.ProcessDrag(ev, scene), 9);
        tool.Refresh();
    }
    void Chain(const std::vector<V>& pnts)
    {
        for (const V& p : pnts)
            Click(p);
    }
    V Pos(int i) const { return tool.Pnt(i).Pos().m_value; }
    const Hnd& PntHnd(int i) const { return tool.Pnt(i).m_hnd.Obj(); }
    bool IsActive(const Hnd& h) const { return tool.active_hnd.IsObj() && &tool.active_hnd.Obj() == &h; }

    void BindWidth(int side, double width)
    {
        side_tag.CellTM<ec_LRC>().m_value = side;
        width_tag.CellTM<DistCell>().m_value = width;
        tool.SetSide(side_tag);
        tool.SetWidth(width_tag);
        tool.SetPlatform(platform_tag);
    }
    void BindSteps(double dist, bool offset, double off)
    {
        step_tag.CellTM<IntCell>().m_value = 1;
        step_dist_tag.CellTM<DblCell>().m_value = dist;
        step_off_tag.CellTM<DistCell>().m_value = off;
        tool.StepTagM().SetTag(step_tag);
        tool.StepDistTagM().SetTag(step_dist_tag);
        if (offset)
            tool.StepOffsetTagM().SetTag(step_off_tag);
    }

    LiveOpt opt;
    RecordingViewport vp;
    FakeCameraEvent ev{&vp, V(0, 0, 10)};
    FakeDoc doc;
    TestScene scene{doc};
    HCell owner;
    Tag side_tag{"Side", &owner, new ec_LRC()};
    Tag width_tag{"Width", &owner, new DistCell()};
    Tag platform_tag{"Platform", &owner, new ec_StairPlatf()};
    Tag step_tag{"Step", &owner, new IntCell()};
    Tag step_dist_tag{"StepDist", &owner, new DblCell()};
    Tag step_off_tag{"StepOffset", &owner, new DistCell()};
    NetTool tool;
};

} // namespace orbak_testing
