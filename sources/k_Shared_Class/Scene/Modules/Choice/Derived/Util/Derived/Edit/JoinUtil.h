// JoinUtil: the join utility, hidden from the menus. It holds a vector tool
// ("VecT", drawn as an arrow) and its panel ("Pan") so that the user can
// draw a vector and set the snapping, but it changes no object: its action
// on each selected object does nothing.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"

class JoinUtil : public Util {
    CELL_HEAD_CLASS(JoinUtil, Util)

    TAGS_BLOCK(Choice)
    TAG_GROUP(1186, 767, VecT, VectorTool)
    TAG_GROUP_OVERRIDE(1187, 1186, Pan, NumPanel)
    TAGS_BLOCK_END(1187)

    JoinUtil();

    bool IsTool() const override { return true; }
    // The base's draw, then the vector without its distance label.
    void Draw(Viewport& vp, Scene& scene) override;
    const BTool& Tool() const override { return VecT(); }
    BTool& ToolM() override { return VecTM(); }
    // The utility, its tool and the tool's work UCS, the option tree; the
    // class's template.
    void IniPanel() override;
    void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene) override;
};
