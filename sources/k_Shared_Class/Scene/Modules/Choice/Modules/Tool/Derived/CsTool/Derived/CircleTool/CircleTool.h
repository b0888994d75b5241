// CircTool: the construction tool that draws a circle or an ellipse in the
// work plane.
//
// The result is the tool CS origin (the centre), its X axis (the direction
// of the first radius) and the radii of the "Size" cell, which follows the
// option tree's "CircSize". The handles are rebuilt for the mode at every
// change of "Mode":
//   radius (0)    the centre, and the radius point on it
//   diameter (1)  the centre between the two ends of a diameter
//   point3 (2)    the centre of up to three points, one added per click
//   elliptic (3)  the centre, the end of semi-axis A along X and the end of
//                 semi-axis B along Y
// A stored mode outside these (damaged data) is handled as the radius mode;
// the stored value stays.
//
// Units: CircleTool.cpp (tags, links, panel, handles' life), CircleToolBuild.cpp
// (refresh, clicks, drags, centres and the drawing).
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

class NumPanel;
struct s_PanGenHelper;

class CircTool : public CsTool {
    CELL_HEAD_CLASS(CircTool, CsTool)

    TAGS_BLOCK(CsTool)
    TAG_VALUE(1100, Base, Mode, ec_TCirMode, 0, 0)
    TAG_GROUP(1101, 1100, Size, CircToolSize)
    TAGS_BLOCK_END(1101)

    static constexpr int kModeRadius = 0;
    static constexpr int kModeDiameter = 1;
    static constexpr int kModePoint3 = 2;
    static constexpr int kModeElliptic = 3;
    // The last version whose data kept the radii in the tool, the layout the
    // radii's paths name, and the same for the old depth "SizeZ".
    static constexpr double kRadiiLastVersion = 5.2036;
    static constexpr double kRadiiTargetVersion = 5.2038;
    static constexpr double kSizeZLastVersion = 5.5103;
    static constexpr double kSizeZTargetVersion = 2018.1;

    // The tags, and "Size" following the option tree's "CircSize" when an
    // option tree lives.
    CircTool();
    ~CircTool() override;

    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    void Reset() override;
    // Always 9.
    int ProcessDrag(BEvent& event, Scene& scene) override;
    bool HasBaseHnd() const override { return m_hnd_centre.IsObj(); }
    void ProcessFirstDown(BEvent& event, Scene& scene) override;
    void ProcessNextDown(BEvent& event, Scene& scene) override;
    const Hnd& BaseHnd() const override;

    // "Mode" connected to the owner's mode option; with add_buttons the four
    // mode buttons "Rad", "Diam", "3pnt" and "Elps" in row 1. The owner's own
    // mode row (own_row) is linked both ways (Tag::ConnectBothWays).
    void ConnectMode(Tag& tag, bool add_buttons, bool own_row = false);
    // The tool's rows on the owner's panel; the depth rows with with_depth.
    static void AddCircPanel(NumPanel& panel, s_PanGenHelper& gen, bool with_depth);
    // The tool's tag index of name, "Size" down to "Fix", or -1.
    static int TagIndexByName(const char* name);

    // The mode every step follows: the stored one, or radius for a value
    // outside the four.
    int ModeValue() const;

    // The handles for the mode, when "Mode" changed.
    void RefreshMode();
    // The handles placed from a changed radius.
    void RefreshRadiusA();
    void RefreshRadiusB();
    void RefreshRadiusBHnd();
    // The active handle's move into radii, centre and direction.
    void RefreshByHnds();
    void RefreshDiamCenter();
    void Refresh3PntCenter();
    // Deletes the six handles and drops their links.
    void ReleaseHnds();

    // Guide lines, outline and distances, in a phase with a tool CS.
    void DrawCirc(Viewport& vp, bool draw_curve, bool draw_texts);
    // The ellipse of semi-axes a along X and b along Y around the origin,
    // appended to segs; nothing unless both are above 0 (and finite).
    static void AllocEllipseArcs(Container<BaseSegment<double>>& segs, double a, double b);

    // The six slots in member order: centre, radius point, second-radius
    // point, first diameter end or first point, second end or point, third
    // point.
    SObject<CsHnd> m_hnd_centre;
    SObject<CsHnd> m_hnd_radius;
    SObject<CsHnd> m_hnd_radius_b;
    SObject<CsHnd> m_hnd_p1;
    SObject<CsHnd> m_hnd_p2;
    SObject<CsHnd> m_hnd_p3;
};
