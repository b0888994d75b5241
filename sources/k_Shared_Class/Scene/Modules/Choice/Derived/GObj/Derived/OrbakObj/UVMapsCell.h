// UVMapRawData and UVMapsCell: the UV maps of the own mesh object as its
// "UVMaps" tag stores them.
//
// UVMapRawData is one map: its name, its coordinates (u, v) and one index
// list per polygon of the mesh, each holding indices into the coordinates;
// an entry may be empty. Its bytes, little-endian: the name in string form
// (int32 character count, one int16 per character), the coordinate count
// (int32) and each coordinate as two doubles, then the lists as a container
// streams them: their count (int32), per list a presence byte and, for a
// list, its index count (int32) and indices (int32 each).
//
// UVMapsCell holds the list of maps (RawDataCell.h: copies are deep, reading
// is all or nothing).
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/RawDataCell.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/Vec.h"

class UVMapRawData {
public:
    UVMapRawData() = default;
    UVMapRawData(const UVMapRawData& src) = default;
    UVMapRawData& operator=(const UVMapRawData&) = delete;

    // Names by their characters; coordinates by IEEE equality (NaN never
    // equal); lists by their indices, an empty entry equal only to one.
    bool operator==(const UVMapRawData& other) const;
    bool Export(MemBlockWriter& writer) const;
    // False when the bytes run out or a count is negative; the record may
    // then be half read.
    bool Import(MemBlockReader& reader);

    DynamicString<char> m_name;
    DynamicArray<Vec2<double>> m_uv;
    Container<DynamicArray<int>> m_pols;
};

class UVMapsCell : public RawDataCell<UVMapsCell, UVMapRawData> {
    CELL_HEAD_CLASS(UVMapsCell, Cell)
};
