// WrapPick: a pick on the mesh of a wrapped object that can tell later
// whether it still means what it meant. It keeps the wrap, the object the
// wrap offered for picking then (WrapBuff::PickObj), the wrap's matrix then,
// a clone of the pick (polygon picks, as the checksum needs) and a checksum
// of the picked polygon: its index and its point indices, not its
// positions, so moved points keep a pick valid and a polygon renumbered or
// cut apart does not.
//
// The slaves keep nothing alive: once the wrap or the object goes the pick
// reads as not valid. A pick made while its wrap was already gone holds no
// matrix and no checksum and is never valid. Every query but the two
// validity tests presumes a valid snap.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Vec.h"

class GObj;
class Pol;
class Wrap;

class WrapPick {
public:
    WrapPick(const GeomPick<double>& pick, const SSlave<Wrap>& wrap);
    WrapPick(const WrapPick&) = delete;
    WrapPick& operator=(const WrapPick&) = delete;
    virtual ~WrapPick();

    // Becomes a copy of other, which must hold a pick.
    void Copy(const WrapPick& other);
    // A new copy; the caller owns it.
    WrapPick* Clone() const
    {
        WrapPick* pick = new WrapPick(Pick(), SSlave<Wrap>());
        pick->Copy(*this);
        return pick;
    }

    // CRC-64/WE over the polygon index and the polygon's point indices, each
    // as 4 bytes, least significant first. Needs the snapped object and a
    // polygon pick.
    std::uint64_t CalcCrc() const;
    // The object and the matrix are there, the picked polygon or surface
    // exists and the polygon's checksum is unchanged.
    bool IsValidSnap() const;
    bool IsValidPolPick() const;
    // The parameter along the picked edge.
    void SetEdgT(double t);
    // The world positions of the picked edge's end points (the edge after
    // the last closes to the first point); false when no edge is picked.
    bool CalcEdgPnt(Vec3<double>& start, Vec3<double>& end) const;
    // The picked polygon; its index must name an existing polygon.
    const ::Pol& Pol() const;
    bool IsSegT() const { return m_pick.IsObj() && m_pick->IsSegT(); }
    const GObj* SnapObjP() const { return m_snap_obj.ObjP(); }

    const SSlave<Wrap>& WrapSL() const { return m_wrap; }
    // The wrap's matrix at the moment of the pick; null when the wrap was gone.
    const CSys<double>* CSysP() const { return m_csys.IsObj() ? &m_csys.Obj() : nullptr; }
    const GeomPick<double>& Pick() const { return m_pick.Obj(); }
    std::uint64_t Crc() const { return m_crc; }

private:
    // The members, in this order.

    SSlave<Wrap> m_wrap;
    SSlave<GObj> m_snap_obj;
    SObject<CSys<double> > m_csys;
    SObject<GeomPick<double> > m_pick;
    std::uint64_t m_crc = 0;
};
