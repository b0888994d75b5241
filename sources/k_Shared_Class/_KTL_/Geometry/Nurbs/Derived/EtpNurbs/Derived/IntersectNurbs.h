// IntersectNurbs<T>: the edge editor that cuts the selected curves of its
// source where they cross each other or themselves. The result holds the
// touched surfaces (cloned, in source order), then every touched curve
// rebuilt with a joint at each crossing, the joint a new point shared by
// every curve that crosses there. The selection follows the pieces of the
// selected segments into OutEtp.
//
// The curves are intersected in space (view axis 6) with the editor's
// tolerance; every pair of cut curves is tested in both orders and every
// curve against itself. Cuts at free curve ends are dropped, so curves that
// only touch end to end stay whole.
//
// m_cut_curs holds one slot per source element, the cut curve of each
// touched curve, and stays after the edit for the overlay; m_cut_pnts holds
// the shared records of the crossings. Both refer into the source, which
// must outlive the editor. Instances: double and float.
#pragma once

#include <cstdint>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"

NURBS_CELL_IDENTITY(IntersectNurbsIdentity, INURBD, INURBF)

template <class T>
class IntersectNurbs : public EtpNurbs<T> {
    // The parent is the explode editor, not the class base: ancestry tests
    // see an intersect editor as an explode.
    NURBS_CELL_HEAD(IntersectNurbs, IntersectNurbsIdentity,
                    (std::is_same_v<T, double> ? CellKey::EXPLNURBD : CellKey::EXPLNURBF))

    IntersectNurbs() = default;
    // A stage of another editor: on src with the selection sel, the edge
    // tables built at once when sel is not empty.
    IntersectNurbs(const Nurbs<T>& src, const DynamicArray<EdgTopo>& sel);
    // The members go last declared first: the crossing records, which the
    // cuts share, before the cut curves.
    ~IntersectNurbs() override = default;

    // The edge tables, then the intersect step.
    void Alloc() override;
    // The intersect step over edge tables already built; runs once.
    void AllocIntersect();
    // A cross of three axis lines, 6 pixels each way, at every cut that lies
    // inside its segment.
    void Draw(Viewport& vp, int colour) const override;
    // An intersect edit has no record of its own.
    Cell* Vault() const override;

    Container<CutCurve<T>> m_cut_curs;
    Container<Index> m_cut_pnts;
};

extern template class IntersectNurbs<double>;
extern template class IntersectNurbs<float>;
