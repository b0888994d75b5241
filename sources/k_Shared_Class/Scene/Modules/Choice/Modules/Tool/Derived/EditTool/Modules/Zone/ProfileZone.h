// ProfileZone: one chain of connected edges (curve segments or surface
// edges) of a profile tool's object, in chain order, with a point record
// (ProfileHPick) at every point of the chain. The chain grows at one end
// only (reversed as needed) and closes when a pick returns to its start; a
// closed chain takes no more picks. Where two curve segments meet, each
// brings its own record at the shared position; surface edges share theirs.
//
// ProfileHPick: a point record with "Radius" and "Angle" and one handle that
// edits one of them, by the Type of the tool's shared "ProfValType".
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/Zone.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/HPick.h"

class ProfileZone;
class Tag;

class ProfileHPick : public PosHPick {
    CELL_HEAD_CLASS_NO_CREATE(ProfileHPick, PosHPick)

    TAGS_BLOCK(HCell)
    TAG_VALUE(1167, Base, Radius, DistCell, 0, 0)
    TAG_VALUE(1168, 1167, Angle, DblCell, 0, 0)
    TAGS_BLOCK_END(1168)

    // The prototype of the zone's records: no tags, pick or handle.
    ProfileHPick(ProfileZone* zone, Tag* type_tag) : ex_zone(zone), ex_type_tag(type_tag) {}
    // A record of the point pick at pos, with a handle when the value type
    // is a distance (on "Radius") or an angle (on "Angle").
    ProfileHPick(ProfileZone* zone, const GeomPick<double>& pick, const Vec3<double>& pos, Tag* type_tag);
    ~ProfileHPick() override;

    // Rebinds the handle to the value its value type names, then the tags.
    void Refresh() override;
    PosHPick* NewPick(const GeomPick<double>& pick, const Vec3<double>& pos) const override;
    void CopyValues(const PosHPick& other) override;

    Hnd* HndP() { return m_hnd_val.IsObj() ? &m_hnd_val.ObjM() : nullptr; }
    const Hnd* HndP() const { return m_hnd_val.IsObj() ? &m_hnd_val.Obj() : nullptr; }

private:
    ProfileZone* ex_zone;
    Tag* ex_type_tag;
    SObject<Hnd> m_hnd_val;
};

class ProfileZone : public Zone {
    CELL_HEAD_CLASS_NO_CREATE(ProfileZone, Zone)

    // The chain starts with pick.
    ProfileZone(EditTool* tool, const GeomPick<double>& pick, Tag* type_tag);
    ~ProfileZone() override;

    void Refresh() override;
    // The edge's index in the chain, or -1 when the pick does not fit.
    int AddPick(const GeomPick<double>& pick) override;
    int RemPick(const GeomPick<double>& pick) override;
    std::int32_t CalcPickUsed(const GeomPick<double>& pick) const override;
    bool ExportPicks(Container<GeomPick<double>>& picks) const override;
    bool CalcPnts(DynamicArray<Vec3<double>>& pnts) const override;
    void Draw(Viewport& vp, std::int32_t flags, int zoneI) const override;

    // A curve-segment or surface-edge pick.
    static bool IsUsablePick(const GeomPick<double>& pick);
    // Copies of the segments in chain direction (curve copies detached from
    // the store); true when any was made.
    bool CalcChainSegs(Container<BaseSegment<double>>& segs) const;
    // Which point handles are active, by the tool's "Placement".
    void RefreshPlacement();

    const Container<ChainHPick>& Edgs() const { return m_edg; }
    const Container<PosHPick>& Pnts() const { return m_pnt; }

private:
    Tag* ex_type_tag;
    Container<ChainHPick> m_edg;
    Container<PosHPick> m_pnt;
};

// Appends the edge of pick (on seg) to the chain, with new point records
// made by proto; the edge's index, or -1 when it does not fit.
int AddChainPick(Container<ChainHPick>& edges, Container<PosHPick>& pnts, const PosHPick& proto,
                 const BaseSegment<double>& seg, const GeomPick<double>& pick);
bool IsChainClosed(const Container<ChainHPick>& edges);
