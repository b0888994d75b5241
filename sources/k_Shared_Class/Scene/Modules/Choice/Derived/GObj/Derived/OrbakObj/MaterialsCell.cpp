#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/MaterialsCell.h"

#include "_KTL_/Lang/Asrt.h"

void MaterialsCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    Set(static_cast<const MaterialsCell&>(old).m_value);
}

SSlave<Cell> MaterialsCell::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), CellSKeyStat()))
        Set(static_cast<const MaterialsCell&>(msg).m_value);
    return SSlave<Cell>();
}

bool MaterialsCell::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    const Container<BMaterial>& b = static_cast<const MaterialsCell&>(other).m_value;
    if (m_value.Count() != b.Count())
        return false;
    for (int i = 0; i < m_value.Count(); i++) {
        const BMaterial* x = m_value.m_array[i];
        const BMaterial* y = b.m_array[i];
        if ((x == nullptr) != (y == nullptr) || (x != nullptr && !x->IsEqual(*y)))
            return false;
    }
    return true;
}

bool MaterialsCell::Import(MemBlockReader& reader, double version)
{
    return ReadMaterialList(m_value, reader, version);
}

bool MaterialsCell::Export(MemBlockWriter& writer) const
{
    return WriteMaterialList(m_value, writer);
}

const char* MaterialsCell::ItemName(int index) const
{
    ASRT(index>=0 && index<m_value.Count());
    const BMaterial* mat = m_value.m_array[index];
    return mat != nullptr ? mat->Name() : "";
}

void MaterialsCell::Set(const Container<BMaterial>& value)
{
    CloneMaterials(m_value, value);
}
