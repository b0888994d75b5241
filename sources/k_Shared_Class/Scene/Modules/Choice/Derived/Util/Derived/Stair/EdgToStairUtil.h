// EdgToStairUtil: the edges-to-stair utility, hidden from the menus. It
// holds an edge-picking tool ("EdgT"), the stair-steps options ("Steps",
// following the option tree's "Steps") and its panel ("Pan"); it builds
// nothing: its action on each selected object does nothing, and it never
// offers the object under the work UCS.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/SegTool.h"

class EdgToStairUtil : public Util {
    CELL_HEAD_CLASS(EdgToStairUtil, Util)

    TAGS_BLOCK(Choice)
    TAG_GROUP(1186, 767, EdgT, SegTool)
    TAG_GROUP(1187, 1186, Steps, StepsOpt)
    TAG_GROUP_OVERRIDE(1188, 1187, Pan, NumPanel)
    TAGS_BLOCK_END(1188)

    // The tags, "Steps" following the option tree's, and the panel.
    EdgToStairUtil();

    bool IsTool() const override { return true; }
    // Events go to the edge tool only while it has an object to pick on:
    // the tool stops at a pick without one, and this utility binds none.
    int Mouse(Scene& scene) override;
    // The base's draw, then the tool once more with the zones of its picked
    // edges.
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Edg To Stair"; }
    const BTool& Tool() const override { return EdgT(); }
    BTool& ToolM() override { return EdgTM(); }
    // The utility, its tool, its step options, the option tree; the class's
    // template.
    void IniPanel() override;
    void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene) override;
    SSlave<Wrap> UcsWrap() override;
};
