// ExplodeNurbs<T>: the editor that gives back the elements a selection
// touches as separate pieces on a store of their own. Every selected curve is
// cut as the option ExplCurTo says, each piece with points of its own;
// surfaces that meet at a selected edge stop sharing that edge's points,
// while they keep sharing the points of unselected edges.
//
// The result holds only the gathered elements, in the order gathered, and
// the source's UV set names. The point map (m_remap) lives until the editor
// goes and feeds the overlay: every old point split into two or more new
// points is marked with its count.
//
// The explode needs the source's point topology; Alloc builds it on a source
// that has none. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/ExplodeOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/Modules/ExplRemap.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"

NURBS_CELL_IDENTITY(ExplodeNurbsIdentity, EXPLNURBD, EXPLNURBF)

template <class T>
class ExplodeNurbs : public EtpNurbs<T> {
    NURBS_CELL_HEAD(ExplodeNurbs, ExplodeNurbsIdentity, EtpNurbs<T>::CellSKeyStat())

    ExplodeNurbs() = default;
    // The map, then the option reference, then the edge editor.
    ~ExplodeNurbs() override;

    // A message of exactly the ExplodeOpt class becomes the option (the one
    // before is let go); the rest goes to the edge editor.
    SSlave<Cell> Processing(const Cell& msg) override;
    // The gathering, then the explode.
    void Alloc() override;
    // After Alloc: each split old point, its new-point count above it.
    void Draw(Viewport& vp, int colour) const override;
    Cell* Vault() const override;

    // The explode of the gathered elements into this object.
    void AllocExplode();
    // Groups the surface incidences of old point old_pnt that stay
    // connected (one element, or an unselected shared edge that is neither
    // singular nor closed) and gives each group an explode point. Incidences
    // that have one are passed over.
    void ExplodeSurPnt(int old_pnt);

    SSlave<ExplodeOpt> m_opt;
    SObject<ExplRemap<T>> m_remap;

private:
    // Source surface e cloned into this object, its points split.
    void ExplodeSur(int e);
};

extern template class ExplodeNurbs<double>;
extern template class ExplodeNurbs<float>;
