// CsArea: the area module of a construction tool, the value of its "Area"
// tag. While it is enabled and the tool's work UCS lies on a picked polygon,
// it shows two toggles, "pol" and "obj", bound to the owner's tags that its
// links "Pol" and "Obj" follow, and keeps them from being on together.
// IsActive says whether the cut is held to the picked polygon.
//
// The module reaches its tool as the owner of the tag that holds it; a
// module held anywhere else is a programming error. The buttons belong to
// the tool's button group; the module only follows them.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class CsTool;

class CsArea : public HCell {
    CELL_HEAD_CLASS(CsArea, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(1005, Base, Enabled, IntCell, 0, 0)
    TAG_EX(1006, 1005, Pol)
    TAG_EX(1007, 1006, Obj)
    TAGS_BLOCK_END(1007)

    CsArea() { AllocTags(); }
    ~CsArea() override;

    // Shows or hides the two toggles by the work UCS's pick, the obj toggle
    // winning when both are on; then the cell's own refresh.
    void Refresh() override;

    // Enabled, the work UCS placed on a polygon pick, and the linked "Pol"
    // value on, tested in this order.
    bool IsActive() const;

    // The links bound to a tag holding a value.
    bool IsPol() const { return PolTag().IsData(); }
    bool IsObj() const { return ObjTag().IsData(); }
    // The linked values; the link must be bound.
    const IntCell& Pol() const { return PolTag().CellT<IntCell>(); }
    const IntCell& Obj() const { return ObjTag().CellT<IntCell>(); }
    IntCell& PolDirt() { return PolTagM().CellTDirt<IntCell>(); }
    IntCell& ObjDirt() { return ObjTagM().CellTDirt<IntCell>(); }

    const CsTool& Tool() const;
    CsTool& ToolM();

    // The toggles, once made; the tool's button group owns them.
    SSlave<But> m_pol_but;
    SSlave<But> m_obj_but;
};
