// BMaterial: the core's reference to a material: a name (the StringCell
// text) and a colour of three doubles, red, green, blue in 0..1. Abstract:
// the host form (C4dMaterial) derives from it, holds the colour and the link
// to its host material, and answers this class's key, parent key and name,
// so that material lists know their items by this key: a form has no class
// head of its own. Creation by the key answers nothing; new materials come
// from CreateMaterial.
//
// The record that Import reads and Export writes, little-endian, the same
// for every form (a link is never stored):
//   the name as DynamicString streams it: int32 count L, then L 16-bit
//   values (each character's byte sign-extended);
//   red, green, blue: three IEEE doubles.
// A refused Import leaves the material as it was.
//
// A material list (WriteMaterialList, ReadMaterialList): int32 count n, then
// per entry a presence byte (0 for an empty entry, 1 written, any non-zero
// read as present) followed by a present entry's record.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/MemBlock.h"

class BMaterial : public StringCell {
    CELL_HEAD_CLASS_ABSTRACT(BMaterial, StringCell)

    BMaterial() = default;
    BMaterial(const BMaterial& src) : StringCell(src) {}

    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    using StringCell::operator==;
    // IsEqual for another material, false for any other cell.
    bool operator==(const StringCell& other) const override;

    // A new material of the same form: same name, colour and link.
    virtual BMaterial* Clone() const = 0;
    // Same link (or both none), same name, same colour (NaN never equal).
    virtual bool IsEqual(const BMaterial& other) const = 0;
    virtual Vec3<double> Color() const = 0;
    virtual void SetColor(const Vec3<double>& color) = 0;

    // The name; the empty text when it is empty.
    const char* Name() const { return m_value.String(); }
};

// Defined by the host form beside it, as CreateSysIO is (core tests:
// testing/TestMaterial, which their programs link as
// orbak_testing_material): a new unlinked material with an empty name; its
// creator sets the colour. A program that links no form has a stopping
// stand-in (BMaterial.cpp) in its place.
BMaterial* CreateMaterial();

// Material lists sort ascending by name, in the order of the name lists.
template <>
struct SortOrderP<BMaterial> {
    static bool Greater(const BMaterial& x, const BMaterial& y)
    {
        return SortOrderP<DynamicString<char> >::Greater(x.m_value, y.m_value);
    }
    static bool GreaterEq(const BMaterial& x, const BMaterial& y)
    {
        return SortOrderP<DynamicString<char> >::GreaterEq(x.m_value, y.m_value);
    }
};

// The instances live in BMaterial.cpp.
extern template void SortNetworkP<BMaterial>(BMaterial**, int, int);
extern template void SmoothSortP<BMaterial>(BMaterial**, int, int);

// The list as count, presence bytes and records.
bool WriteMaterialList(const Container<BMaterial>& mats, MemBlockWriter& writer);
// True when the whole list was read. A refused list (a failed read, a
// negative count, a count the unread bytes cannot hold, a refused record)
// leaves mats as it was; the reader's position is then undefined.
bool ReadMaterialList(Container<BMaterial>& mats, MemBlockReader& reader, double version);
