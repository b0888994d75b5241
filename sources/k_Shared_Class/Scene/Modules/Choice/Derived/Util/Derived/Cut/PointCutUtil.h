// PointCutUtil: the hidden host tool "Point Cut". Its point tool places one
// point, drawn as a cross; it shows the snapping and cut rows of the other
// cuts but makes no cutter, so the meshes it edits stay as they are. Its
// tool has no work UCS: the base reads that as a work UCS on no polygon.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/PointTool.h"

class C4DNumPanel_PointCutUtil;

class PointCutUtil : public CutUtil {
    CELL_HEAD_CLASS(PointCutUtil, CutUtil)

    TAGS_BLOCK(Choice)
    TAG_GROUP(1188, 767, PointT, PointTool)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    PointCutUtil();
    ~PointCutUtil() override = default;

    bool IsTool() const override { return true; }
    // The base's drawing, then a cross at the tool's active handle.
    void Draw(Viewport& vp, Scene& scene) override;
    const BTool& Tool() const override { return PointT(); }
    BTool& ToolM() override { return PointTM(); }
    // The utility and the option tree as roots: no tool, no work UCS.
    void IniPanel() override;

    bool MakeCutCurs(Curs&) override { return false; }
    bool IsCutClosed() const override { return false; }

    static const C4DNumPanel_PointCutUtil& PanelTemplate();
};
