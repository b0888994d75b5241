// LibFile: one shape or preset file of the shape library in memory. It owns
// what was read from the file: the shape payload (a 1D, 2D or 3D shape, or
// for a shingle-roof file the shingles preset), the preset, and the host
// mesh sink the shapes write into. Each is made on its first load and kept
// until the item goes, so a file is read once per item: a file edited on
// disk is read again only after a rescan dropped its item.
//
// The payload stays whether its file was read or not; its own loaded flag
// tells. The folder lists make file items through Make, which the library
// layer installs when it registers its classes.
#pragma once

#include <cstdint>

#include "Scene/Modules/Lib/Modules/LibItem.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "Scene/Modules/Lib/Presets/ParamPreset.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class Elements;

class LibFile : public LibItem {
    CELL_HEAD_CLASS_NO_CREATE(LibFile, LibItem)

    LibFile(std::int32_t lib_type, const char* name) : LibItem(lib_type, name) {}
    // The preset, the shape, the sink, then the name.
    ~LibFile() override;

    OldLibFile* ShapeP() const override { return m_shape.IsObj() ? const_cast<OldLibFile*>(&m_shape.Obj()) : nullptr; }
    OldLibFile* PresetP() const override
    {
        return m_preset.IsObj() ? const_cast<ParamPreset*>(&m_preset.Obj()) : nullptr;
    }
    OldLibFile* LoadShape(const char* root, const char* dir, const char* file) override;
    OldLibFile* LoadPreset(const char* root, const char* dir, const char* file) override;

    // The folder lists' maker of file items.
    static LibItem* Make(std::int32_t lib_type, const char* name);

    SObject<Elements> m_elements;
    SObject<OldLibFile> m_shape;
    SObject<ParamPreset> m_preset;
};
