// RectCutUtil: the host tool "Rect Cut". Its rectangle tool ("RectT") draws
// the cutter in the work plane, one closed curve through the four corners,
// which subtracts and intersects as well as slices. The rectangle's size is
// the utility's "Size", which follows the option tree's "RectSize".
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"

class C4DNumPanel_RectCutUtil;

class RectCutUtil : public CutUtil {
    CELL_HEAD_CLASS(RectCutUtil, CutUtil)

    TAGS_BLOCK(Choice)
    TAG_GROUP(1188, 767, RectT, RectTool)
    TAG_GROUP(1189, 1188, Size, PopupRectToolSize)
    TAG_GROUP_OVERRIDE(1190, 1189, Pan, NumPanel)
    TAGS_BLOCK_END(1190)

    // The tags; "Size" follows "RectSize"; the tool's mode follows
    // "RectMode" with its three buttons, its size is "Size" and its "Fix" the
    // option tree's; the panel.
    RectCutUtil();
    ~RectCutUtil() override = default;

    bool IsTool() const override { return true; }
    // The base's drawing, then the rectangle, its sides' lengths by
    // "RectShowDim".
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Rect Cut"; }
    const BTool& Tool() const override { return RectT(); }
    BTool& ToolM() override { return RectTM(); }
    void IniPanel() override;

    // The four corners as one closed curve; false before the rectangle has
    // both sides.
    bool MakeCutCurs(Curs& curs) override;
    bool IsCutClosed() const override { return true; }

    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
    static const C4DNumPanel_RectCutUtil& PanelTemplate();
};
