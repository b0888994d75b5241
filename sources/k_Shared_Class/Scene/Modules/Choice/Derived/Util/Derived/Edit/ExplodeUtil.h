// ExplodeUtil: the hidden host tool "Explode". It has a vector tool and a
// panel like the move utility, shows the origin crosses of the selection,
// and changes nothing: its action is empty.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"

class C4DNumPanel_ExplodeUtil;

class ExplodeUtil : public Util {
    CELL_HEAD_CLASS(ExplodeUtil, Util)

    TAGS_BLOCK(Choice)
    TAG_GROUP(1252, 767, VecT, VectorTool)
    TAG_GROUP_OVERRIDE(1253, 1252, Pan, NumPanel)
    TAGS_BLOCK_END(1253)

    // The tags, the tool in mode 1 (its clone module as its defaults leave
    // it), the panel.
    ExplodeUtil();
    ~ExplodeUtil() override = default;

    bool IsTool() const override { return true; }
    void Draw(Viewport& vp, Scene& scene) override;
    const BTool& Tool() const override { return VecT(); }
    BTool& ToolM() override { return VecTM(); }
    void IniPanel() override;
    void ModifyWrap(SSlave<Wrap>&, int, Scene&) override {}

    static const C4DNumPanel_ExplodeUtil& PanelTemplate();
};
