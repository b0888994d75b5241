// SegTool: the edit tool that selects single edges of an object (curve
// segments and surface edges); each becomes a SegValZone whose "Offset"
// handle sits at the middle of the edge. "DistValType" is the value type
// every offset handle of the tool shares; nothing here sets its kind.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"

class SegTool : public EditTool {
    CELL_HEAD_CLASS(SegTool, EditTool)

    TAGS_BLOCK(BTool)
    TAG_GROUP(1164, Base, DistValType, ValType)
    TAGS_BLOCK_END(1164)

    SegTool()
    {
        AllocTags();
        Reset();
    }

    // A curve-segment or surface-edge pick that addresses an edge becomes a
    // zone, its pick aligned to the nearer end; the new zone's index, or -1.
    int AddPickToZones(const GeomPick<double>& pick, int countplus) override;
    void PickFlags(std::int32_t& flags) const override { flags = kPickSeg | kPickSurfEdg; }
};
