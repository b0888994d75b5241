// The rectangle tool with an owner, for its tests and its fuzz target: the
// owner's size, step, edge and mode tags as an object keeps them, the tool linked
// to them, its work UCS on the world's XY plane (its Z down, so that the
// tool CS Y, X x Z, is the world's y) and a top view of pixel
// size 0.01 to draw into.
//
// Start stands for the first press once the base placed the tool CS origin:
// the size cleared, the handles rebuilt for the mode, corner B active. Drag
// stands for a drag of a handle that is not the centre: the handle at p,
// then the tool's reaction.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"

namespace orbak_testing {

class RectOwner : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestRectOwner"), HCell::CellSKeyStat(), "TestRectOwner")
    static Cell* Create() { return new RectOwner(); }

    TAGS_BLOCK(HCell)
    TAG_GROUP(9601, Base, Size, PopupRectToolSize)
    TAG_VALUE(9602, 9601, Step, IntCell, 0, 0)
    TAG_VALUE(9603, 9602, StepDist, DblCell, 0.25, 0.25)
    TAG_VALUE(9604, 9603, OutFrame, IntCell, 0, 0)
    TAG_VALUE(9605, 9604, OutFrameLeft, IntCell, 0, 0)
    TAG_VALUE(9606, 9605, OutFrameRight, IntCell, 0, 0)
    TAG_VALUE(9607, 9606, OutFrameDown, IntCell, 0, 0)
    TAG_VALUE(9608, 9607, OutFrameUp, IntCell, 0, 0)
    TAG_VALUE_OPT(9609, 9608, Mode, ec_TRectMode, 0, 0)
    TAGS_BLOCK_END(9609)

    RectOwner() { AllocTags(); }
};

class RectRig {
public:
    RectRig()
    {
        vp.SetProj(e_PAxis(5));
        vp.SetPixSize(0.01);
        tool.SetSize(owner.SizeTagM());
        tool.SetStep(owner.StepTagM());
        tool.SetStepDist(owner.StepDistTagM());
        tool.WorkUcsM().Alloc(
            CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, -1), Vec3<double>()));
    }
    RectRig(const RectRig&) = delete;
    RectRig& operator=(const RectRig&) = delete;

    RectToolSize& Size() { return owner.SizeM(); }
    void Start(int mode, const Vec3<double>& p)
    {
        tool.ModeM() = mode;
        Size().XM().m_value = 0;
        Size().YM().m_value = 0;
        tool.SetToolCsOrigin(p);
        (void)tool.ModeDirt();
        tool.RebuildHnds();
        tool.active_hnd = &tool.m_hnd_b.ObjM();
    }
    void Drag(SObject<CsHnd> RectTool::*slot, const Vec3<double>& p)
    {
        CsHnd& hnd = (tool.*slot).ObjM();
        hnd.SetPos(p);
        tool.active_hnd = &hnd;
        tool.DragHnd();
    }
    // Step snapping on at distance d.
    void Steps(double d)
    {
        owner.StepM().m_value = 1;
        owner.StepDistM().m_value = d;
    }

    LiveOpt opt;
    RecordingViewport vp;
    RectOwner owner;
    RectTool tool;
};

} // namespace orbak_testing
