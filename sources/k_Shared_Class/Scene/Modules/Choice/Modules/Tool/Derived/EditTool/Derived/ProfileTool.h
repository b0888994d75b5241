// ProfileTool: the edit tool for profiles along edges. Connected picks of
// curve segments or surface edges gather into chains, one ProfileZone each,
// with a point record at every point of a chain. "HndMode" chooses what the
// handles edit (0 the radius, 1 the angle of each point) through the one
// value type "ProfValType" they share; "Placement" at which points of each
// chain the handles are active (0 all, 1 the corners, 2 the ends).
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Derived/Edit/ProfileObjOpt.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"

class ProfileTool : public EditTool {
    CELL_HEAD_CLASS(ProfileTool, EditTool)

    TAGS_BLOCK(BTool)
    TAG_VALUE(1171, Base, HndMode, ec_RadAngMode, 0, 0)
    TAG_VALUE(1172, 1171, Placement, ec_ProfHndPlace, 0, 0)
    TAG_GROUP(1173, 1172, ProfValType, ValType)
    TAGS_BLOCK_END(1173)

    ProfileTool() { AllocTags(); }

    // A changed "HndMode" sets the value type, a changed "Placement" the
    // active handles of every chain; then the edit tool's refresh.
    void Refresh() override;
    // "HndMode" back to the radius (marked changed), and no zone.
    void Reset() override;
    // A pick that is no curve segment nor surface edge stays free (-1);
    // else the zone that took it, a new one when none did.
    int AddPickToZones(const GeomPick<double>& pick, int countplus) override;
    void PickFlags(std::int32_t& flags) const override { flags = kPickSeg | kPickSurfEdg; }
};
