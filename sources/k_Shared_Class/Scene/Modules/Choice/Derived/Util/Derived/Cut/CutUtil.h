// CutUtil: the base of the cut utilities. A leaf draws its cutter with its
// construction tool and answers it as curves in scene coordinates
// (MakeCutCurs); the base cuts the mesh of every edited wrap with them
// (CutWrap): a slice along the cutter, in 2D (the polygons it lies on) or in
// 3D (swept along the work plane's normal through the whole mesh), or, with
// a closed cutter, Sub (what it encloses goes) or Int (only that stays).
//
// The settings are the option tree's "Cut", shared by every cut utility; the
// five on-screen buttons are bound there, and Refresh forces the options
// into what the leaf's cutter allows. The utility holds weak references to
// the buttons; the tool's button group owns them.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/CSys.h"

class But;
class Curs;
class GObj;
class Ucs;
struct s_PanGenHelper;

class CutUtil : public Util {
    CELL_HEAD_CLASS_ABSTRACT(CutUtil, Util)

    // A typed division or side-blade count of two thousand million would
    // make that many points or curves at every mouse event; the options keep
    // what was typed, the cut uses at most this many.
    static constexpr int kMaxCurDiv = 1000;
    static constexpr int kMaxBlades = 1000;
    // "CurDiv" as the cut uses it: 1 to kMaxCurDiv.
    static int CappedCurDiv(int div) { return div < 1 ? 1 : (div > kMaxCurDiv ? kMaxCurDiv : div); }

    CutUtil();
    ~CutUtil() override;

    // When marked: "Sub" and "Int" offered only for a closed cutter in the
    // work plane, "2D" and "3D" only for a slice on a picked polygon, the
    // options forced to match; then the base's refresh.
    void Refresh() override;
    // The base's drawing, then, for a 2D slice, the outline of the polygon
    // the work UCS was picked on.
    void Draw(Viewport& vp, Scene& scene) override;
    // "2D", "3D", "Slc", "Sub", "Int" in the tool's current button group.
    void CreateButtons() override;
    void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene) override;
    // Always "Mesh": the cut edits meshes whatever the options say.
    ec_UtilMode UtilMode() const override;

    // The leaf's cutter: curves appended to the empty set, in scene
    // coordinates; false when there is nothing to cut with.
    virtual bool MakeCutCurs(Curs& curs) = 0;
    // The cutter encloses an area.
    virtual bool IsCutClosed() const = 0;
    // The cutter has straight segments only.
    virtual bool IsCutStraight() const { return true; }
    // The cutter lies in the tool's work UCS plane.
    virtual bool UsesWorkUcs() const { return true; }

    // The cut of one wrap: an editable mesh is opened, cut and written back;
    // any other object is refused once per focus.
    void CutWrap(Wrap& wrap);
    // The cut of an opened edit object whose object frame is obj_cs.
    void CutEdit(GObj& edit, const CSys<double>& obj_cs);

    // The code the mesh cut takes for a "CutMode": Slice 1, Sub 3, Int 2;
    // -1 for any other value.
    static int CutCode(int mode) { return mode == 0 ? 1 : (mode == 1 ? 3 : (mode == 2 ? 2 : -1)); }
    // The cut's tolerance on the edit object: a ten-thousandth of the
    // diagonal of its volumes' box, at least 1e-10; false without volumes.
    static bool CalcCutTol(const GObj& edit, double& tol);
    // The set's points into the frame cs, through its inverse; false when
    // the frame has none or a point leaves the finite numbers.
    static bool CursWorldToObj(Curs& curs, const CSys<double>& cs);

    // The shared rows of the cut panels: "Cutting", "Cut Mode", "Slice Mode",
    // "Curve Division".
    static void AddCutPanel(NumPanel& panel, s_PanGenHelper& helper);
    // The path of a panel row bound to the option tree's "Cut" -> tag.
    static TagPath CutRowPath(const char* tag, std::uint64_t value_key);

    // The tool's work UCS; null when the tool has none (a point tool).
    const Ucs* WorkUcsP() const;
    // The work UCS lies on a polygon pick; false without a work UCS.
    bool IsUcsOnPolPick() const;

    const SSlave<But>& SlcBut() const { return m_but_slc; }
    const SSlave<But>& SubBut() const { return m_but_sub; }
    const SSlave<But>& IntBut() const { return m_but_int; }
    const SSlave<But>& But2D() const { return m_but_2d; }
    const SSlave<But>& But3D() const { return m_but_3d; }

protected:
    SSlave<But> m_but_slc;
    SSlave<But> m_but_sub;
    SSlave<But> m_but_int;
    SSlave<But> m_but_2d;
    SSlave<But> m_but_3d;
};
