// The library types: one folder below the preset path per type, in the order
// of ec_LibType's values (0 1D shapes to 10 shingle-roof presets), with the
// extension of its files and the kind of payload they hold.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"

struct s_LibTypeRow {
    // 0 a 1D shape, 1 a 2D shape, 2 a 3D shape, 3 a parameter preset.
    std::int32_t m_payload_kind;
    // With its leading "/", appended to the preset path as it stands.
    const char* m_folder;
    // With its dot.
    const char* m_extension;
};

inline constexpr s_LibTypeRow s_lib_type_table[ec_LibType::count] = {
    {0, "/ShapeLib1D", ".s1d"},
    {1, "/ShapeLib2D", ".s2d"},
    {2, "/ShapeLib3D", ".s3d"},
    {2, "/ShapeLibWindow", ".s3d"},
    {2, "/ShapeLibDoor", ".s3d"},
    {2, "/ShapeLibFence", ".s3d"},
    {2, "/ShapeLibColumn", ".s3d"},
    {2, "/ShapeLibShingle", ".s3d"},
    {2, "/ShapeLibElement", ".s3d"},
    {2, "/ShapeLibFurniture", ".s3d"},
    {3, "/ShingleRoof", ".psr"},
};
