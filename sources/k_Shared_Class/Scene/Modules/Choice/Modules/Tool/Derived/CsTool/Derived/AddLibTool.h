// AddLibTool: the construction tool of the add-to-library utility. Before a
// shape is saved the user marks reference geometry on the meshes: base level
// or wall planes, a hole outline, stretch intervals per tool axis, pivots and
// pivot directions, a ground level, pattern and start-end ranges and a tool
// rectangle. Each mark goes into m_settings, which the shape builder reads.
//
// The pick modes are exclusive integer tags shown as buttons; which buttons
// exist follows the utility's library type. A pick starts with a press
// (Phase 1); each further press while a mode is on adds a pick handle (up to
// two, Phase 2 and 3); the release that completes the mode writes its mark,
// drops the handles and goes back to Phase 1.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/Shape3dSettings.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class AddLibTool : public CsTool {
    CELL_HEAD_CLASS(AddLibTool, CsTool)

    TAGS_BLOCK(CsTool)
    TAG_VALUE(1030, Base, base_bool, IntCell, 0, 0)
    TAG_VALUE(1031, 1030, int_bool, IntCell, 0, 0)
    TAG_VALUE(1032, 1031, int_axis, IntCell, 0, 0)
    TAG_VALUE(1033, 1032, int_clr, IntCell, 0, 0)
    TAG_VALUE(1034, 1033, pivot, IntCell, 0, 0)
    TAG_VALUE(1035, 1034, pivot2, IntCell, 0, 0)
    TAG_VALUE(1036, 1035, pivot_clr, IntCell, 0, 0)
    TAG_VALUE(1037, 1036, dir_up, IntCell, 0, 0)
    TAG_VALUE(1038, 1037, dir_straight, IntCell, 0, 0)
    TAG_VALUE(1039, 1038, dir_down, IntCell, 0, 0)
    TAG_VALUE(1040, 1039, startend_bool, IntCell, 0, 0)
    TAG_VALUE(1041, 1040, bottom_bool, IntCell, 0, 0)
    TAG_VALUE(1042, 1041, pattern_bool, IntCell, 0, 0)
    TAG_VALUE(1043, 1042, centaxis_bool, IntCell, 0, 0)
    TAG_VALUE(1044, 1043, toolrect_bool, IntCell, 0, 0)
    TAG_VALUE(1045, 1044, hole_bool, IntCell, 0, 0)
    TAG_VALUE(1046, 1045, hole_rect_line, IntCell, 0, 0)
    TAGS_BLOCK_END(1046)

    // The slots of m_buts.
    enum {
        kBase, kIntervals, kIntX, kIntY, kIntZ, kIntClr, kPivot, kPivot2, kPivotClr,
        kDirUp, kDirStraight, kDirDown, kStartEnd, kGround, kPattern, kUnused, kToolRect,
        kHole, kHoleRect, kHoleLine, kButCount
    };
    static constexpr int kModeCount = 13;

    AddLibTool();
    ~AddLibTool() override;

    // In a phase: one mode at most stays on (the first switched on in list
    // order), the interval, pivot and hole rows shown by the rules; then the
    // tool base's refresh. The construction tool's refresh never runs here.
    void Refresh() override;
    // The settings' marks (not the tool rectangle), the shape type and the
    // pick handles gone, then the construction tool's reset.
    void Reset() override;
    // Only in a phase, the buttons included.
    void Draw(Viewport& vp, bool draw_handles) override;
    int ProcessUp(BEvent& event, Scene& scene) override;
    int ProcessDrag(BEvent& event, Scene& scene) override;
    bool HasBaseHnd() const override { return m_hnd1.IsObj(); }
    void ProcessFirstDown(BEvent& event, Scene& scene) override;
    void ProcessNextDown(BEvent& event, Scene& scene) override;
    const Hnd& BaseHnd() const override;

    // The button set of the library type: a changed index resets the tool
    // first; the current group's buttons are replaced either way.
    void AddButs(int lib_i);
    // -1 without a linked view, 10 when the view shows no option, else the
    // option's "LType" brought into 0 .. 10.
    int LibType() const;
    // Every mode tag 0, unmarked.
    void ClearModes();
    bool IsAnyMode() const;

    // The pick under way, for the utility's draw.
    void DrawShape(Viewport& vp) const;
    // The line A-B lengthened by 1000 pixels at each end, as a pixel line.
    static void DrawExtendedLine(Viewport& vp, const Vec3<double>& a, const Vec3<double>& b, int colour);

    // The mode tags in list order.
    Tag* ModeTagM(int i);
    const Tag& ModeTag(int i) const { return *const_cast<AddLibTool*>(this)->ModeTagM(i); }

    SSlave<But> m_buts[kButCount];
    SObject<Hnd> m_hnd1;
    SObject<Hnd> m_hnd2;
    Vec3<double> m_pnt1;
    Vec3<double> m_pnt2;
    Shape3dSettings m_settings;
    std::int32_t m_shape_type = 0;
    std::int32_t m_lib_i = -1;

private:
    // Deletes both pick handles, drops the links to them, Phase 1.
    void EndPick();
    // The position of the last handle in the list.
    Vec3<double> LastHndPos() const;
};

// ((P - O) . A) / |A|^2, 0 for a zero axis.
double AxisParam(const Vec3<double>& p, const Vec3<double>& o, const Vec3<double>& a);
// Merges lo .. hi into the sorted list of ranges: every range it overlaps or
// touches joins it, then the list is sorted by lower bound again.
void MergeInterval(DynamicArray<Range<double>>& list, double lo, double hi);
