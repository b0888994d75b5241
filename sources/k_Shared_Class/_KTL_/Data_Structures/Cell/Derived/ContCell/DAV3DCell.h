// DAV3DCell: a Cell holding a plain array of 3D double vectors, by value, in
// the public member m_value.
//
// Copy, Processing and Set replace the array by the source's vectors, in
// order; operator== wants the same class key, equal counts and the vectors
// equal in order, x, y and z by IEEE equality (NaN never equal).
//
// Own bytes: as DynamicArray streams it, the count (int32), then x, y, z of
// each vector as doubles, 24 bytes a vector. Import reads into an array of
// its own and takes it over only when every vector was read: a short or
// oversized stream answers false and leaves the array as it was.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Geometry/Vec.h"

class DAV3DCell : public Cell {
    CELL_HEAD_CLASS(DAV3DCell, Cell)

    DAV3DCell() = default;
    DAV3DCell(const DAV3DCell&) = delete;
    DAV3DCell& operator=(const DAV3DCell&) = delete;

    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // The source's vectors; marks nothing.
    virtual void Set(const VectorArray<Vec3<double>, double>& value);

    VectorArray<Vec3<double>, double> m_value;
};
