// The constraint kinds of the work plane: about a pivot in angle steps, along
// a rectangle's diagonal from its fixed corner, and to the meeting point of
// the angle-snapped lines from two chain neighbours. Each acts while the
// Control state differs from SnapData AngleCtrl, and only in a work plane;
// the angle step is AngleVal.
//
// Each kind answers one function-local static result per operation: the
// pointer stays valid, its contents unchanged, until the next call of the
// same operation of the same kind.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Constr.h"

class BTag;
class LibView;
class Tag;
class Ucs;

// The unit direction in the plane of cs at a whole multiple of step from its
// X axis, on the side of Y where point lies from origin; the unsnapped
// direction on the X axis, for a step not above 0, or a step count beyond
// 32 bits.
Vec3<double> SnapDirAngle(const CSys<double>& cs, const Vec3<double>& point, const Vec3<double>& origin,
                          double step);
// The quadrant of v in cs: 0 (+X, +Y), 1 (-X, +Y), 2 (-X, -Y), 3 (+X, -Y),
// the axes going to the lower one; 0 for a zero v.
int CalcQuadrant(const CSys<double>& cs, const Vec3<double>& v);

class PivConstr : public Constr {
    CELL_HEAD_CLASS_NO_CREATE(PivConstr, Constr)
    static Cell* Create() { return new Cell(); }

    explicit PivConstr(Hnd& pivot);
    ~PivConstr() override;

    // From the pivot towards the cursor, in angle steps.
    const BRay<double>* CalcRay(const BRay<double>& ray, bool ctrl, const CSys<double>* ucs) override;
    bool HasRefHnd() const override;
    const Vec3<double>& RefPnt() const override;
    SSlave<Hnd> RefHnd() const override;

private:
    SSlave<Hnd> m_pivot;
};

class CornUcsConstr : public Constr {
    CELL_HEAD_CLASS_NO_CREATE(CornUcsConstr, Constr)
    static Cell* Create() { return new Cell(); }

    // The orientation tag (an ec_HV) and the library view may be null.
    CornUcsConstr(Hnd& corner, Tag* orient, LibView* view);
    ~CornUcsConstr() override;

    // From the corner along the square's diagonal, or the library shape's,
    // in the cursor's quadrant.
    const BRay<double>* CalcRay(const BRay<double>& ray, bool ctrl, const CSys<double>* ucs) override;
    bool HasRefHnd() const override;
    const Vec3<double>& RefPnt() const override;
    SSlave<Hnd> RefHnd() const override;

private:
    SSlave<LibView> m_view;
    SSlave<BTag> m_orient;
    SSlave<Hnd> m_corn;
};

class ChainUcsConstr : public Constr {
    CELL_HEAD_CLASS_NO_CREATE(ChainUcsConstr, Constr)
    static Cell* Create() { return new Cell(); }

    ChainUcsConstr(Hnd& prev, Hnd& next);
    ~ChainUcsConstr() override;

    // Where the snapped lines from both neighbours meet; the cursor's point
    // on the plane when they run (nearly) parallel.
    const Vec3<double>* CalcPoint(const BRay<double>& ray, bool ctrl, const CSys<double>* ucs) override;
    bool IsChain() const override;
    SSlave<Hnd> PrevHnd() const override;
    SSlave<Hnd> NextHnd() const override;

private:
    SSlave<Hnd> m_prev;
    SSlave<Hnd> m_next;
    // Empty from construction; nothing reads it.
    SSlave<Ucs> m_ucs;
};
