// Constr: a constraint on where a dragged handle may go, in the plane of the
// tool's work UCS: a line to stay on or a single point to take. A handle owns
// its constraint; the constraint is self-mastered, so that handles and tools
// can follow it. The base constrains nothing; the kinds derive from it.
//
// Registered with the plain Cell creator: a creation by key gives a Cell.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

class Hnd;

class Constr : public Cell {
    CELL_HEAD_CLASS_NO_CREATE(Constr, Cell)
    static Cell* Create() { return new Cell(); }

    Constr();
    Constr(const Constr&) = delete;
    Constr& operator=(const Constr&) = delete;
    ~Constr() override;

    bool IsThisSM() const override;
    const SMaster<Constr>& ThisSM() const override;
    SMaster<Constr>& ThisSMM() override;
    const SMaster<Constr>* ThisSMP() const override;
    SMaster<Constr>* ThisSMMP() override;

    // The ray the handle must stay on, for the cursor ray, the Control state
    // and the work UCS (null: none); null when free. The answer stays valid
    // until the next call of the same operation.
    virtual const BRay<double>* CalcRay(const BRay<double>& ray, bool ctrl, const CSys<double>* ucs);
    // The one point the handle must take, or null; valid likewise.
    virtual const Vec3<double>* CalcPoint(const BRay<double>& ray, bool ctrl, const CSys<double>* ucs);
    // The reference handle is alive.
    virtual bool HasRefHnd() const;
    // Bound to two neighbour handles.
    virtual bool IsChain() const;
    // The reference handle's position, and the handle; only a kind with one.
    virtual const Vec3<double>& RefPnt() const;
    virtual SSlave<Hnd> RefHnd() const;
    // The neighbour handles of a chain; empty for the others.
    virtual SSlave<Hnd> PrevHnd() const;
    virtual SSlave<Hnd> NextHnd() const;

private:
    SMaster<Constr> thisSM;
};
