// SegZone: the zone of one picked edge (a curve segment or a surface edge),
// holding an owned clone of the edge pick. SegValZone adds the "Offset"
// value and its handle at the middle of the edge; the segment tool makes
// only these, the rounding tool keeps a bare SegZone as the marker of a
// first open curve end.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/Zone.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class Tag;

class SegZone : public Zone {
    CELL_HEAD_CLASS_NO_CREATE(SegZone, Zone)

    // pick must be an edge pick.
    SegZone(EditTool* tool, const GeomPick<double>& pick);
    ~SegZone() override;

    // 0 for a pick of the same segment, else 1 (a change that keeps the zone).
    int RemPick(const GeomPick<double>& pick) override;
    // The pick's end point goes to the other end of its segment.
    void ReversePicks() override;
    std::int32_t CalcPickUsed(const GeomPick<double>& pick) const override;
    bool ExportPicks(Container<GeomPick<double>>& picks) const override;
    bool CalcPnts(DynamicArray<Vec3<double>>& pnts) const override;
    void Draw(Viewport& vp, std::int32_t flags, int zoneI) const override;

    const GeomPick<double>& SegPick() const { return *m_seg_pick; }

protected:
    SObject<GeomPick<double>> m_seg_pick;
};

class SegValZone : public SegZone {
    CELL_HEAD_CLASS_NO_CREATE(SegValZone, SegZone)

    TAGS_BLOCK(HCell)
    TAG_VALUE(1161, Base, Offset, DblCell, 0.0, 0.0)
    TAGS_BLOCK_END(1161)

    // The handle sits at the middle of the picked edge, bound to "Offset"
    // and to the value type in type_tag.
    SegValZone(EditTool* tool, const GeomPick<double>& pick, Tag* type_tag);
    ~SegValZone() override;

    const Hnd& OffsetHnd() const { return *m_hnd_offset; }
    Hnd& OffsetHndM() { return *m_hnd_offset; }

protected:
    SObject<Hnd> m_hnd_offset;
};
