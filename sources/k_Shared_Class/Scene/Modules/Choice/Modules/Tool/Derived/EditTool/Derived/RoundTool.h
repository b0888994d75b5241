// RoundTool: the edit tool that marks where a rounding is wanted: corners of
// curves, edges shared by two surfaces, and pairs of open curve ends. A
// corner or edge whose angle is below the options' "AngleThresh" is not
// taken. The first of two open ends waits as a plain segment zone until a
// second open end joins it into one rounding zone.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Derived/Edit/RoundObjOpt.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/SegZone.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"

class RoundTool : public EditTool {
    CELL_HEAD_CLASS(RoundTool, EditTool)

    TAGS_BLOCK(BTool)
    TAG_GROUP(1181, Base, Data, RoundObjOpt)
    TAG_GROUP(1182, 1181, RoundValType, ValType)
    TAG_GROUP(1183, 1182, RayValType, ValType)
    TAGS_BLOCK_END(1183)

    RoundTool();

    int AddPickToZones(const GeomPick<double>& pick, int countplus) override;
    void PickFlags(std::int32_t& flags) const override { flags = kPickSeg | kPickSegPnt | kPickSurfEdg; }

    const SSlave<SegZone>& PendingEnd() const { return m_pending; }

private:
    int AppendZone(Zone* zone, int countplus);

    SSlave<SegZone> m_pending;
};
