// What the objects that place library shapes (elements, fences) share: the
// old records of documents up to 5.5103 that they read and drop, the roots
// of their panels, their mesh output and the materials of a placed shape.
//
// An old record applies to a stored version v when 0 <= 5.5103 - v is below
// the best gap found so far; the owner's base (GObj, which answers
// "ParentName") is asked with that gap.
#pragma once

#include <cstdint>
#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class NumPanel;
class Shape3D;

struct ObjLegacyRecord {
    int index;
    const char* name;
    std::uint64_t key;
};

namespace LibShapeObj {

inline constexpr double kLegacyVersion = 5.5103;

// The record's index for name (and value class, when key is given) that
// narrows best; -1, best unchanged, when none does.
template <std::size_t N>
int FindOwn(const ObjLegacyRecord (&records)[N], const char* name, const std::uint64_t* key, double version,
            double& best)
{
    const double d = kLegacyVersion - version;
    for (const ObjLegacyRecord& rec : records)
        if (std::strcmp(name, rec.name) == 0 && (key == nullptr || *key == rec.key) && d >= 0 && d < best) {
            best = d;
            return rec.index;
        }
    return -1;
}

template <std::size_t N>
int FindLegacyTag(const ObjLegacyRecord (&records)[N], const GObj& obj, const char* name, double version,
                  double bound)
{
    double best = bound;
    const int own = FindOwn(records, name, nullptr, version, best);
    const int base = obj.GObj::FindLegacyTag(name, version, best);
    return base != -1 ? base : own;
}

template <std::size_t N>
int FindLegacyTagKey(const ObjLegacyRecord (&records)[N], const GObj& obj, const char* name,
                     std::uint64_t value_key, double version, double bound)
{
    // The bases look a stored text up by name through FindLegacyTag, which
    // would take an own record for any value class.
    for (const ObjLegacyRecord& rec : records)
        if (std::strcmp(name, rec.name) == 0) {
            double best = bound;
            return FindOwn(records, name, &value_key, version, best);
        }
    return obj.GObj::FindLegacyTagKey(name, value_key, version, bound);
}

// The record of index as a legacy tag of obj, read and dropped (no target
// path), its new value given to init; the base's for index 0 and below.
template <std::size_t N>
void AllocLegacyTag(const ObjLegacyRecord (&records)[N], GObj& obj, int index, SObject<LegacyTag>& holder,
                    void (*init)(Cell&) = nullptr)
{
    if (index <= 0) {
        obj.GObj::AllocLegacyTag(index, holder);
        return;
    }
    for (const ObjLegacyRecord& rec : records) {
        if (rec.index != index)
            continue;
        Cell* value = Cell::Create(rec.key);
        ASRT("Cell not created! Missing Create() function?" && value != nullptr);
        if (init != nullptr)
            init(*value);
        holder.MoveObj(new LegacyTag(rec.name, &obj, value, kLegacyVersion, 0));
        return;
    }
}

// The panel's roots: the object and its tool, the tool's work UCS, and the
// option tree when there is one.
void AddPanelRoots(NumPanel& pan, GObj& obj, CsTool& tool);
// The object's polygons with their UV maps into its sink.
void WritePolys(GObj& obj);
// Gives the polygons of range the sink's indices of shape's materials.
void AddShapeMaterials(Polys& mesh, const Interval& range, const Shape3D& shape);

} // namespace LibShapeObj
