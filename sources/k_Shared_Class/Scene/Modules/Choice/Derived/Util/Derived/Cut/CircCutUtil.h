// CircCutUtil: the host tool "Circle Cut". Its circle tool ("CircT") draws
// a circle or an ellipse in the work plane: one closed curve of four
// quarter arcs, which the cut divides by "CurDiv" and which subtracts and
// intersects as well as slices. The tool's size follows "CircSize".
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"

class C4DNumPanel_CircCutUtil;

class CircCutUtil : public CutUtil {
    CELL_HEAD_CLASS(CircCutUtil, CutUtil)

    TAGS_BLOCK(Choice)
    TAG_GROUP(1188, 767, CircT, CircTool)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    // The tags; the tool's mode follows "CircMode" with its four buttons,
    // its "Fix" the option tree's; the panel.
    CircCutUtil();
    ~CircCutUtil() override = default;

    bool IsTool() const override { return true; }
    // The base's drawing, then the circle, its distances by "CircShowDim".
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Circle Cut"; }
    const BTool& Tool() const override { return CircT(); }
    BTool& ToolM() override { return CircTM(); }
    void IniPanel() override;

    // The circle or ellipse about the tool CS origin; false before the
    // first click or without a positive radius.
    bool MakeCutCurs(Curs& curs) override;
    bool IsCutClosed() const override { return true; }
    bool IsCutStraight() const override { return false; }

    static const C4DNumPanel_CircCutUtil& PanelTemplate();
};
