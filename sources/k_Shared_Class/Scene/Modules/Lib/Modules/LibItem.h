// LibItem: one folder or file of the shape library in memory: its library
// type (never err once made) and its name, for a type folder the table's
// folder name with its leading "/", otherwise the bare name as listed.
//
// The four payload slots answer null here and for folders; the file item of
// the library layer (LibFile) owns and loads the payloads behind them, so
// that the scene reaches a payload without knowing its classes.
//
// The library makes its items directly; by key the table builds a plain
// HCell, as for every item class.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Lang/Asrt.h"

class OldLibFile;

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

    // The loaded shape, or null.
    virtual OldLibFile* ShapeP() const { return nullptr; }
    // The loaded preset, or null.
    virtual OldLibFile* PresetP() const { return nullptr; }
    // The payload from the file root + type folder + dir + file, read on the
    // first call only; it stays with the item whether the read succeeded or
    // not.
    virtual OldLibFile* LoadShape(const char* root, const char* dir, const char* file)
    {
        (void)root, (void)dir, (void)file;
        return nullptr;
    }
    virtual OldLibFile* LoadPreset(const char* root, const char* dir, const char* file)
    {
        (void)root, (void)dir, (void)file;
        return nullptr;
    }

protected:
    std::int32_t m_lib_type;
    Path<char> m_name;
};
