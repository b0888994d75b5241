// Vec3DIoCell: an HCell that carries a 3D vector, m_value, ahead of its tags.
// It has no tags of its own; classes derived from it (the chain tool's
// points) add them.
//
// Copy takes the tags by position and the vector; CopyValue only the tags'
// values (HCell's). operator== wants the same class key, equal tags by
// position and an equal vector (IEEE equality of x, y and z). Processing
// takes no message.
//
// Own bytes: x, y, z as doubles, then the tag stream of HCell::Export.
// Import reads the vector, then the tags with the same version; it takes
// all of it or nothing, so a stream that ends early leaves vector and tags
// as they were.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Geometry/Vec.h"

class Vec3DIoCell : public HCell {
    CELL_HEAD_CLASS(Vec3DIoCell, HCell)

    Vec3DIoCell() = default;

    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // Marks nothing, as the value cells' Set.
    virtual void Set(const Vec3<double>& value);

    Vec3<double> m_value;
};
