// LineCutUtil: the host tool "Line Cut". Its chain tool ("NetT") collects
// points; the cutter is one curve through them of the line type "LineMode",
// chosen with the buttons "Line", "Cur" and "Spl": straight segments, a
// curve weighted by the points' values, or a curve fitted through them. A
// locked chain is closed and can subtract and intersect, while the cutter
// lies in the work plane (UCS mode Auto or Fix); otherwise it slices the
// polygons it is drawn on.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"

class C4DNumPanel_LineCutUtil;

class LineCutUtil : public CutUtil {
    CELL_HEAD_CLASS(LineCutUtil, CutUtil)

    TAGS_BLOCK(Choice)
    TAG_GROUP(1188, 767, NetT, NetTool)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    // The tags; the chain tool with its "LCK" button, the three line-type
    // buttons on "LineMode"; the panel.
    LineCutUtil();
    ~LineCutUtil() override = default;

    // When marked: a changed "LineMode" gives the chain's points their value
    // type (weights for "Cur", none otherwise); then the base's refresh.
    void Refresh() override;
    bool IsTool() const override { return true; }
    // The base's drawing, then the chain with the lengths, angles and (in
    // "Cur") weights the options ask for.
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Line Cut"; }
    const BTool& Tool() const override { return NetT(); }
    BTool& ToolM() override { return NetTM(); }
    void IniPanel() override;

    // The chain as one curve of the line type, carrying "SketchColor";
    // false before two distinct points.
    bool MakeCutCurs(Curs& curs) override;
    bool IsCutClosed() const override { return NetT().Locked().m_value != 0; }
    bool IsCutStraight() const override;
    bool UsesWorkUcs() const override;

    static const C4DNumPanel_LineCutUtil& PanelTemplate();
};
