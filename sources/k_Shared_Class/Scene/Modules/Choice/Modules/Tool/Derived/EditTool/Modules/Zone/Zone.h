// Zone: a cell that stands for one selected piece of an edit tool's object,
// owned by the tool's zone list; its position there is its zone index. It
// holds its picks and handles (the handles owned by the zone kind, slave
// links kept here and in the tool's list) and answers whether a pick
// belongs to it. Zones are built only by their tools.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Vec.h"

class EditTool;
class GObj;
class Viewport;

// Appends item to cont, which takes it over and grows by countplus when full.
template <class T>
void AppendToCont(Container<T>& cont, T* item, int countplus)
{
    cont.m_array = MoveItemToCont(cont.m_array, cont.m_count, cont.m_count_mem, item, countplus);
}

// The angle between a and b, acos of their cosine clamped to [-1, 1]; pi
// when either has no length (the zones' turn and threshold angles).
double CalcZoneAngle(const Vec3<double>& a, const Vec3<double>& b);

class Zone : public HCell {
    CELL_HEAD_CLASS_NO_CREATE(Zone, HCell)

    // The answers of CalcPickUsed.
    static constexpr std::int32_t kUsed = 0;
    static constexpr std::int32_t kTaken = 1;
    static constexpr std::int32_t kNotUsed = 2;

    explicit Zone(EditTool* tool) : ex_tool(tool) {}
    ~Zone() override;

    void Refresh() override;

    virtual int AddPick(const GeomPick<double>& pick);
    // 0: the zone holds the pick and goes with it; above 0: a change that
    // keeps the zone; negative: no concern of the zone.
    virtual int RemPick(const GeomPick<double>& pick) = 0;
    virtual void ReversePicks() {}
    virtual std::int32_t CalcPickUsed(const GeomPick<double>& pick) const = 0;
    virtual bool ExportPicks(Container<GeomPick<double>>& picks) const;
    virtual bool CalcPnts(DynamicArray<Vec3<double>>& pnts) const = 0;
    virtual void Draw(Viewport& vp, std::int32_t flags, int zoneI) const = 0;

    const EditTool& Tool() const { return *ex_tool; }
    EditTool& ToolM() { return *ex_tool; }
    const GObj& Obj() const;
    GObj& ObjM();
    const Container<SSlave<Hnd>>& Hnds() const { return m_hnd; }
    Container<SSlave<Hnd>>& HndsM() { return m_hnd; }
    // Links h in the zone's handle list (growing by step) and in the tool's.
    void LinkHnd(Hnd* h, int step);

protected:
    EditTool* ex_tool;
    Container<SSlave<Hnd>> m_hnd;
};

