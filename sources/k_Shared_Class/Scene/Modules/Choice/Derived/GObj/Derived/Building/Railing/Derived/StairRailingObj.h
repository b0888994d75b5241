// StairRailingObj: a railing along the curves of its parent object, normally
// a stair. It keeps no path of its own: every rebuild copies the parent's
// curves and builds the railing along them in the parent's coordinates (its
// host object follows the parent's matrix). A stair parent is switched to
// hand its railing lines to its children ("Rail" 4), so that this object's
// railing options decide rails, posts and fillings.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/StairRailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingObj.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

class C4DNumPanel_StairRailingObj;

class StairRailingObj : public RailingObj {
    CELL_HEAD_CLASS(StairRailingObj, RailingObj)

    TAGS_BLOCK(RailingObj)
    TAG_GROUP(1187, 1186, Data, StairRailingOpt)
    TAG_GROUP_OVERRIDE(1188, 1187, Pan, NumPanel)
    TAGS_BLOCK_END(1188)

    StairRailingObj()
    {
        AllocTags();
        m_dataTag = m_tag1187;
        m_panTag = m_tag1188;
    }
    ~StairRailingObj() override = default;

    void Refresh() override;
    // The global "PickAutoParent" mode.
    std::int32_t AutoParentMode() const override { return PickAutoParentMode(); }
    bool NeedsParent() const override { return true; }
    bool IsValidParent(const SSlave<Wrap>& parent) const override { return IsPickAutoParent(parent); }
    const char* CursorCaption() const override { return "Create Railing"; }
    // The railing options bound to the tree's "Railing", "Data" to its
    // "StairRailing", the panel's roots and its template.
    void ConnectOpt() override;
    // The parent's matrix, else the object's own.
    bool CalcObjCSys(CSys<double>& out) const override;
    bool HasOwnGeom() const override { return true; }
    bool IsModifier() const override { return false; }
    bool IsParentDependent() const override { return true; }
    std::int32_t ObjCSysMode() const override { return 1; }

    // The one template panel of every stair railing, made on first use.
    static const C4DNumPanel_StairRailingObj& PanelTemplate();
    // The railing along the parent's curves, in the parent's coordinates;
    // false when there is no parent of this system to build along.
    bool BuildAlongParent(Wrap& parent);

    Tag* m_dataTag = nullptr;
    Tag* m_panTag = nullptr;
};
