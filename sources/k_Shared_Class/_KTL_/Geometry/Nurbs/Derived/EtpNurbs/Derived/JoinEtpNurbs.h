// JoinEtpNurbs<T>: the join stage of the join editor. It chains the curves
// of its source that meet end to end into single curves: from each curve
// not yet used, first on from its end, then, the chain turned round, on from
// its start, so a chain runs against the direction of the curve it started
// from. A chain goes on only where exactly two curve ends meet at one store
// point (the point-topology table of the source must be built); a closed
// curve is copied as it is. The result holds the joined curves, in the order
// of their first curves, then copies of the source's surfaces.
//
// It has no class key of its own: it answers the EtpNurbs<T> identity.
// m_join_curI lists the result's joined curves. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"

template <class T>
class JoinEtpNurbs : public EtpNurbs<T> {
public:
    // A curve's element index and the way the chain runs through it: 0 as
    // the curve runs, 1 reversed.
    using CurIOrder = DynamicArray<Pair<int, e_Order>>;

    JoinEtpNurbs() = default;
    // On src with the selection sel, the edge tables built at once when sel
    // is not empty.
    JoinEtpNurbs(const Nurbs<T>& src, const DynamicArray<EdgTopo>& sel);
    ~JoinEtpNurbs() override = default;

    // The join of src's curves into this object's store, once.
    void AllocJoin(const Nurbs<T>& src);
    // Extends the chain by the unused curve that ends at the chain's free end,
    // when exactly two curve ends meet there. A curve that passes through the
    // free end on an inner point gives the chain no way on: it ends there.
    bool AddNextJoinCurIOrder(CurIOrder& curI_order, DynamicArray<bool>& used, const Nurbs<T>& src);
    // The unselected segments of the source's curves as dots 40 pixels apart.
    void Draw(Viewport& vp, int colour) const override;

    DynamicArray<int> m_join_curI;
};

extern template class JoinEtpNurbs<double>;
extern template class JoinEtpNurbs<float>;
