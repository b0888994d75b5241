// ArcCutUtil: the host tool "Arc Cut". Its arc tool ("ArcT") draws a
// circular arc in the work plane: one open curve, which the cut divides by
// "CurDiv". An arc encloses nothing, so the arc cut only slices, even along
// a full turn. The tool's size follows "ArcSize".
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"

class C4DNumPanel_ArcCutUtil;

class ArcCutUtil : public CutUtil {
    CELL_HEAD_CLASS(ArcCutUtil, CutUtil)

    TAGS_BLOCK(Choice)
    TAG_GROUP(1188, 767, ArcT, ArcTool)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    // The tags; the tool's mode follows "ArcMode" with its three buttons,
    // its "Fix" the option tree's; the panel.
    ArcCutUtil();
    ~ArcCutUtil() override = default;

    bool IsTool() const override { return true; }
    // The base's drawing, then the arc, its distances by "ArcShowDim" and
    // its angle by "ArcShowAng".
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Arc Cut"; }
    const BTool& Tool() const override { return ArcT(); }
    BTool& ToolM() override { return ArcTM(); }
    void IniPanel() override;

    // The arc from the tool CS X axis; false before the first click or for
    // a radius or sweep within the single-precision 1e-5.
    bool MakeCutCurs(Curs& curs) override;
    bool IsCutClosed() const override { return false; }
    bool IsCutStraight() const override { return false; }

    static const C4DNumPanel_ArcCutUtil& PanelTemplate();
};
