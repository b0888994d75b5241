// RoundZone: one place of an object where a rounding is wanted, with its
// "Radius" and, for a pair of open curve ends, the two distances along the
// ends' extension lines. Kind 0 joins two open curve ends (two ray handles
// and a radius handle at the middle of the two ends), kind 1 is a corner of
// a curve (the radius handle on the corner), kind 2 an edge shared by two
// surfaces (the radius handle at the edge's middle). The kind never changes.
//
// RoundRayHnd: a ray handle on a picked curve end, pointing away from the
// segment; moving it sets the zone's radius by the round mode: 0 with
// tan(θ/2), 1 with 2 sin(θ/2), 2 not at all, θ the angle of the two rays.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Derived/Edit/RoundObjOpt.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/Zone.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/RayHnd.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class RoundZone;

class RoundRayHnd : public RayHnd {
public:
    // The ray leaves the picked end of the curve segment.
    RoundRayHnd(RoundZone& zone, GeomPick<double>& pick, const ec_RoundMode* mode, const GObj& obj, Tag* value,
                Tag* type);

    void MoveToEvent(const BEvent& event) override;
    // The value stored (clamped to the range) with the position following it.
    void SetRayDist(double v);

private:
    const ec_RoundMode* ex_mode;
    RoundZone* ex_zone;
};

class RoundZone : public Zone {
    CELL_HEAD_CLASS_NO_CREATE(RoundZone, Zone)

    TAGS_BLOCK(HCell)
    TAG_VALUE(1176, Base, Radius, DblCell, 0.0, 0.0)
    TAG_VALUE(1177, 1176, Ray0Dist, DblCell, 0.0, 0.0)
    TAG_VALUE(1178, 1177, Ray1Dist, DblCell, 0.0, 0.0)
    TAGS_BLOCK_END(1178)

    RoundZone(EditTool* tool, const ec_RoundMode* mode, int kind, const GeomPick<double>& pick0,
              const GeomPick<double>& pick1, Tag* radius_type, Tag* ray_type);
    ~RoundZone() override;

    // The zone's angle in radians; the largest double for kind 0.
    double CalcThreshAngle() const;

    int RemPick(const GeomPick<double>& pick) override;
    std::int32_t CalcPickUsed(const GeomPick<double>& pick) const override;
    bool ExportPicks(Container<GeomPick<double>>& picks) const override;
    // Adds nothing to the selection box.
    bool CalcPnts(DynamicArray<Vec3<double>>&) const override { return false; }
    void Draw(Viewport& vp, std::int32_t flags, int zoneI) const override;

    int Kind() const { return m_kind; }
    const GeomPick<double>& Pick0() const { return *m_pick0; }
    const GeomPick<double>& Pick1() const { return *m_pick1; }
    const Hnd& RadiusHnd() const { return *m_hnd_radius; }
    Hnd& RadiusHndM() { return *m_hnd_radius; }
    bool IsRayHnds() const { return m_hnd_ray0.IsObj() && m_hnd_ray1.IsObj(); }
    const RoundRayHnd& RayHnd0() const { return static_cast<const RoundRayHnd&>(*m_hnd_ray0); }
    const RoundRayHnd& RayHnd1() const { return static_cast<const RoundRayHnd&>(*m_hnd_ray1); }
    RoundRayHnd& RayHnd0M() { return static_cast<RoundRayHnd&>(*m_hnd_ray0); }
    RoundRayHnd& RayHnd1M() { return static_cast<RoundRayHnd&>(*m_hnd_ray1); }

protected:
    std::int32_t m_kind;
    SObject<GeomPick<double>> m_pick0;
    SObject<GeomPick<double>> m_pick1;
    SObject<Hnd> m_hnd_ray0;
    SObject<Hnd> m_hnd_ray1;
    SObject<Hnd> m_hnd_radius;
};
