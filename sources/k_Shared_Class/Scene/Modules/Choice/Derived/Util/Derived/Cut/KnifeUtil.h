// KnifeUtil: the host tool "Knife". Its vector tool ("VecT") places a
// straight blade by two clicks; with "KnifeBlades" on, "KnifeBladeCount"
// parallel copies at "KnifeBladeDist" spacing flank it on each side, in the
// work plane. A blade encloses nothing, so the knife only slices.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"

class C4DNumPanel_KnifeUtil;

class KnifeUtil : public CutUtil {
    CELL_HEAD_CLASS(KnifeUtil, CutUtil)

    TAGS_BLOCK(Choice)
    TAG_GROUP(1188, 767, VecT, VectorTool)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    // The tags, the tool in mode 4 (a line with a middle handle), the panel.
    KnifeUtil();
    ~KnifeUtil() override = default;

    bool IsTool() const override { return true; }
    // The base's drawing, the blade, and the side blades as pixel lines.
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Knife"; }
    const BTool& Tool() const override { return VecT(); }
    BTool& ToolM() override { return VecTM(); }
    void IniPanel() override;

    // The main blade from the start to the end point, then the side blades
    // +1, -1, +2, -2, ...; false before the end point is placed.
    bool MakeCutCurs(Curs& curs) override;
    bool IsCutClosed() const override { return false; }

    static const C4DNumPanel_KnifeUtil& PanelTemplate();

private:
    // The blade's ends and the unit direction across it in the work plane
    // (zero for a blade of no length or along the plane's normal); false
    // without the end point.
    bool Blade(Vec3<double>& a, Vec3<double>& b, Vec3<double>& across) const;
    // The side blades on each side as the cut makes them: none while they
    // are off, at most kMaxBlades.
    static int SideBladeCount();
};
