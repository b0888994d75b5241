// PolygonRawData and PolysCell: the polygons of the own mesh object as its
// "Polys" tag stores them.
//
// PolygonRawData is one polygon: its corners as indices into the object's
// "Points", in the polygon's order, then its material index (Attr3) and its
// smoothing flag (Attr4), both -1 when unset, as on the mesh polygon Pol.
// Its bytes: the index count (int32), the indices (int32 each), Attr3 and
// Attr4 (int32 each), little-endian; a polygon with three corners takes 4 +
// 12 + 8 bytes.
//
// PolysCell holds the list of them (RawDataCell.h: copies are deep, reading
// is all or nothing).
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/RawDataCell.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

class PolygonRawData {
public:
    PolygonRawData() = default;
    PolygonRawData(const PolygonRawData& src) = default;
    PolygonRawData& operator=(const PolygonRawData&) = delete;

    bool operator==(const PolygonRawData& other) const;
    bool Export(MemBlockWriter& writer) const;
    // False when the bytes run out; the record may then be half read.
    bool Import(MemBlockReader& reader);

    DynamicArray<int> m_polpnt;
    std::int32_t Attr3 = -1;
    std::int32_t Attr4 = -1;
};

class PolysCell : public RawDataCell<PolysCell, PolygonRawData> {
    CELL_HEAD_CLASS(PolysCell, Cell)
};
