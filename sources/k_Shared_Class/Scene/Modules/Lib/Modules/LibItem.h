// LibItem: one folder or file of the shape library in memory: its library
// type (never err once made) and its name, for a type folder the table's
// folder name with its leading "/", otherwise the bare name as listed.
//
// The library makes its items directly; by key the table builds a plain
// HCell, as for every item class.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Lang/Asrt.h"

class LibItem : public HCell {
    CELL_HEAD_CLASS_NO_CREATE(LibItem, HCell)

    LibItem(std::int32_t lib_type, const char* name) : m_lib_type(lib_type), m_name(name) {}

    // An ec_LibType value.
    std::int32_t LType() const
    {
        ASRT(m_lib_type!=ec_LibType::err);
        return m_lib_type;
    }
    const Path<char>& Name() const { return m_name; }

protected:
    std::int32_t m_lib_type;
    Path<char> m_name;
};
