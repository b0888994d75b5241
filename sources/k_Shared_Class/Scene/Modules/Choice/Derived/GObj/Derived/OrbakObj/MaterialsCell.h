// MaterialsCell: the own mesh object's "Materials" tag, the list of material
// references its polygons' material indices name. Entries may be empty. An
// item's name is the material's name (the empty text for an empty entry).
//
// Copies (Copy, Processing, Set) clone each material; operator== wants the
// same class key, equal counts and, slot by slot, both empty or equal
// materials (BMaterial::IsEqual). The bytes are the material list's
// (WriteMaterialList, BMaterial.h); a refused read leaves the cell as it was.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ClassContCell.h"

class MaterialsCell : public ClassContCell {
    CELL_HEAD_CLASS(MaterialsCell, ClassContCell)

    MaterialsCell() = default;
    MaterialsCell(const MaterialsCell&) = delete;
    MaterialsCell& operator=(const MaterialsCell&) = delete;

    // The source's class is MaterialsCell or derives from it.
    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    int Count() const override { return m_value.Count(); }
    const char* ItemName(int index) const override;
    // Clones of the given materials, empty entries kept; marks nothing.
    virtual void Set(const Container<BMaterial>& value);

    Container<BMaterial> m_value;
};
