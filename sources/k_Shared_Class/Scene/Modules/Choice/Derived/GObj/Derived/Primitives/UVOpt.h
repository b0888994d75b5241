// UVOpt: the UV mapping options of an object ("Active", "RealWorld",
// "StretchMode", "SizeU", "SizeV", "Ratio"), and of the object families in
// the option tree. UVParams is the plain copy a builder takes for one
// rebuild; what it writes into its copy never reaches the options.
//
// UVParams is also the layout of the options record's four UV blocks, 48
// bytes each: bytes 8 to 15 carry nothing and stay zero, the stretch mode is
// a 32-bit value at 16 (-1 unset, as a new record has it).
//
// Data of version 5.5 or older may hold a "Constr" record in a UV block; it
// is read into a legacy tag and reaches no current tag.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

struct UVParams {
    std::int32_t active = 0;
    std::int32_t real_world = 0;
    std::uint64_t m_unused = 0;
    // An ec_UVStretchMode value.
    std::int32_t stretch_mode = -1;
    std::int32_t m_pad = 0;
    double size_u = 0.0;
    double size_v = 0.0;
    double ratio = 0.0;
};
static_assert(sizeof(UVParams) == 48);
static_assert(offsetof(UVParams, real_world) == 4);
static_assert(offsetof(UVParams, stretch_mode) == 16);
static_assert(offsetof(UVParams, size_u) == 24);
static_assert(offsetof(UVParams, size_v) == 32);
static_assert(offsetof(UVParams, ratio) == 40);

class UVOpt : public HCell {
    CELL_HEAD_CLASS(UVOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(229, Base, Active, IntCell, 0, 0)
    TAG_VALUE(230, 229, RealWorld, IntCell, 0, 0)
    TAG_VALUE(231, 230, StretchMode, ec_UVStretchMode, 0, 0)
    TAG_VALUE(232, 231, SizeU, DistCell, 1.0, 1.0)
    TAG_VALUE(233, 232, SizeV, DistCell, 1.0, 1.0)
    TAG_VALUE(234, 233, Ratio, DblCell, 1.0, 1.0)
    TAGS_BLOCK_END(234)

    UVOpt() { AllocTags(); }

    // The last version whose UV blocks may hold "Constr".
    static constexpr double kConstrLastVersion = 5.5;

    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;

    // The six values, in block order, into out.
    static void GetUVParams(const UVOpt& uv, UVParams& out);
};
