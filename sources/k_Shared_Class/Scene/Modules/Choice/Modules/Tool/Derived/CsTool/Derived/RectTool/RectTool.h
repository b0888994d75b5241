// RectTool: the construction tool that draws a rectangle in the work plane.
//
// The rectangle is the tool CS origin (its centre), the tool CS X axis (the
// direction of its X side) and the signed size of the object's size cell,
// which the tool reaches through its "Size" link: X·SignX by Y·SignY. The
// handles are rebuilt from these for the mode at every change of "Mode":
//   centre (0)   the first press places the centre, a drag grows the
//                rectangle symmetrically
//   corner (1)   the first press places a corner, a drag moves the opposite
//                one; the corner that stays is the fixed corner
//   rotated (2)  the first press and drag give the first side A–B, whose
//                direction becomes the tool's X axis; the next press opens
//                the other side
// Corners A, B, C, D go round the rectangle (A at -X -Y of the centre by the
// signs), the side handles lie between them, the centre handle carries the
// tool CS origin and moves the whole construction.
//
// The corner module "Corn" is the windows' (RectCorn.h); the tool only makes
// and defaults it.
//
// Units: RectTool.cpp (tags, links, handles' life), RectToolDrag.cpp
// (presses, drags and the refresh), RectToolDraw.cpp (the drawing and the
// queries the owners call).
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/Modules/RectCorn.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

class RectTool : public CsTool {
    CELL_HEAD_CLASS(RectTool, CsTool)

    TAGS_BLOCK(CsTool)
    TAG_VALUE(1135, Base, Mode, ec_TRectMode, 1, 1)
    TAG_GROUP(1136, 1135, Corn, RectCorn)
    TAG_EX(1137, 1136, Size)
    TAGS_BLOCK_END(1137)

    static constexpr int kModeCentre = 0;
    static constexpr int kModeCorner = 1;
    static constexpr int kModeRotated = 2;
    // The versions of the older data that stored the size in the tool, and
    // the version whose layout the depth's path names.
    static constexpr double kPopupSizeLastVersion = 5.5103;
    static constexpr double kSizeLastVersion = 5.5;
    static constexpr double kSizeZLastVersion = 5.5103;
    static constexpr double kSizeZTargetVersion = 2018.1;

    RectTool();
    ~RectTool() override;

    void Refresh() override;
    bool FollowsMovedFrame(const CSys<double>&) const override { return true; }
    // The centre at the tool CS origin, the others from it and the size.
    void PlaceHndsOnFrame() override;
    void ReflectHndsInJ() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    void Reset() override;
    int ProcessDrag(BEvent& event, Scene& scene) override;
    bool HasBaseHnd() const override { return m_hnd_centre.IsObj(); }
    void ProcessFirstDown(BEvent& event, Scene& scene) override;
    void ProcessNextDown(BEvent& event, Scene& scene) override;
    const Hnd& BaseHnd() const override;

    // "Mode" connected to the owner's mode option; with add_buttons the
    // three mode buttons "Cent", "Corn" and "Rot". The owner's own mode row
    // (own_row) is linked both ways (Tag::ConnectBothWays).
    void ConnectMode(Tag& tag, bool add_buttons, bool own_row = false);
    // The link to the owner's size tag, whose value is a RectToolSize.
    void SetSize(Tag& tag);
    void ReleaseSize();
    const RectToolSize& Size() const { return SizeTag().CellT<RectToolSize>(); }
    RectToolSize& SizeM() { return SizeTagM().CellTM<RectToolSize>(); }
    double SignedSizeX() const { return Size().X().m_value * Size().SignX().m_value; }
    double SignedSizeY() const { return Size().Y().m_value * Size().SignY().m_value; }
    // The tool's tag index of name, "Size" down to "Fix", or -1.
    static int TagIndexByName(const char* name);
    // The owner switches the corner module on.
    void EnableCorn();

    // The handles for the mode, when "Mode" changed: rebuilt at the tool CS
    // origin, with their constraints, and shaped by the size.
    void RebuildHnds();
    void FreeHnds();
    // Each handle but except placed from the centre and the size.
    void PlaceCornerHnds(const Hnd* except);
    void PlaceSideHnds(const Hnd* except);
    // A typed size: the centre moved so that the fixed corner stays; a size
    // from whose centre the fixed corner comes back more than kCornerKept
    // (relative to its distance from the origin) away moves nothing.
    static constexpr double kCornerKept = 1e-12;
    // A half that the sum with the corner's position gives back further off
    // than this, relative to its length, is lost at that position.
    static constexpr double kHalfKept = 1e-6;
    void ApplySizeX();
    void ApplySizeY();
    // The active handle's move into size, signs, fixed corner and centre.
    void DragHnd();

    // Outline, fixed-corner mark, distances and step arrows, in a phase.
    void DrawRect(Viewport& vp, bool outline, bool show_dims);
    // The four corners around the rectangle; false, points untouched,
    // outside a phase, without a tool CS or with a side below 1e-10.
    bool CalcCornerPnts(DynamicArray<Vec3<double>>& points) const;
    // The frame spanned by the rectangle's sides, its Z scaled by the height
    // ratio or the depth; cs untouched when there is no rectangle.
    void CalcShapeCs(CSys<double>& cs, bool z_by_ratio);
    // The signed size around the origin, Z the depth (or 1); answers Z's
    // length.
    double CalcSizeBox(CSys<double>& cs) const;
    // Origin, origin + X side, origin + Y side of sides of the given
    // lengths, in frame when given; the sides run from the origin along the
    // rectangle, wherever its fixed corner lies.
    void CalcRectCs(Vec3<double>* points, const Vec2<double>& lengths, const CSys<double>* frame);

    // Whether step snapping applies, and its distance: a bound, non-zero
    // "Step" with a positive, finite distance.
    bool StepSnapDist(double& d) const;
    // v as a whole number of steps d; false, v kept, when the count leaves
    // 32 bits.
    static bool SnapToStep(double& v, double d);

    // The library shape's height scaled as its diagonal to the rectangle's
    // x by y; 1 without a shape, a height or a footprint.
    static double HeightRatio(const Vec3<double>* shape_dims, double x, double y);
    // The size of the shape selected in the library view of "LibEx", loaded
    // when needed; null without a view or a shape.
    const Vec3<double>* LibShapeSize();

    int ModeValue() const { return Mode().m_value; }
    int FixedCorner() const { return m_fixed_corner; }
    // The corner of a fixed-corner index 0 to 3 (A, B, C, D).
    const CsHnd* CornerHnd(int index) const;
    // The fixed corner's position f and the side of it the centre lies on
    // along the tool CS X and Y axes (+1 within a right angle of the axis,
    // or at f; else -1); false without a fixed corner or centre.
    bool FixedCornerSides(const CSys<double>& cs, Vec3<double>& f, double& sx, double& sy) const;
    // The corner a typed size keeps: the fixed corner; without one (the
    // handles rebuilt, as for a rectangle read from its record, after a load,
    // an undo or a redo) the corner its first press placed, which its signs
    // put where the press was: D in the corner mode, A in the rotated mode.
    int TypedSizeCorner() const;

    SSlave<But> m_but_orient;
    // The corner that stays while the size changes: -1 none, 0 to 3 A to D.
    std::int32_t m_fixed_corner = -1;
    SObject<CsHnd> m_hnd_a;
    SObject<CsHnd> m_hnd_b;
    SObject<CsHnd> m_hnd_c;
    SObject<CsHnd> m_hnd_d;
    SObject<CsHnd> m_hnd_bottom;
    SObject<CsHnd> m_hnd_right;
    SObject<CsHnd> m_hnd_top;
    SObject<CsHnd> m_hnd_left;
    SObject<CsHnd> m_hnd_centre;

private:
    bool CornerSides(int corner, const CSys<double>& cs, Vec3<double>& f, double& sx, double& sy) const;
    // The new handle into its empty slot and the handle list.
    CsHnd& MakeHnd(SObject<CsHnd>& slot, std::int32_t id, std::int32_t flags);
    void ApplySize(bool x);
};
