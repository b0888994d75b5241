// A small hierarchy of cells for the cell stream's tests and fuzz target: a
// cell with one tag of every simple value kind and an option group, whose
// class reads four records of older data through legacy tags. Register()
// enters the classes into the cell table, which must be set up already.
#pragma once

#include <cstdint>
#include <cstring>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/FlagCell/FlagsCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

namespace orbak_testing {

// The option group held by StreamCell's tag "Group".
class StreamGroup : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestStreamGroup"), HCell::CellSKeyStat(), "TestStreamGroup")
    static Cell* Create() { return new StreamGroup(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9701, Base, Count, IntCell, 3, 3)
    TAG_VALUE(9702, 9701, Label, StringCell, "group", "group")
    TAG_VALUE(9703, 9702, Length, DblCell, 0.5, 0.5)
    TAGS_BLOCK_END(9703)

    StreamGroup() { AllocTags(); }
};

// Data up to version 5.5 stored four records that this class no longer has
// in that form:
//   "OldSize"  an IntCell, now at Size
//   "OldCount" an IntCell, now at Group -> Count
//   "Gone"     a StringCell without a current place
//   "Lost"     an IntCell whose path names a tag that does not exist
class StreamCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestStreamCell"), HCell::CellSKeyStat(), "TestStreamCell")
    static Cell* Create() { return new StreamCell(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9711, Base, Size, IntCell, 7, 7)
    TAG_VALUE(9712, 9711, Width, DblCell, 1.5, 1.5)
    TAG_VALUE(9713, 9712, Title, StringCell, "title", "title")
    TAG_VALUE(9714, 9713, Mode, ec_HV, 0, 0)
    TAG_VALUE(9715, 9714, Style, fc_UiEditStyle, fc_UiEditStyle(0u), fc_UiEditStyle(0u))
    TAG_VALUE(9716, 9715, Visible, BoolCell, true, true)
    TAG_GROUP(9717, 9716, Group, StreamGroup)
    TAGS_BLOCK_END(9717)

    StreamCell() { AllocTags(); }

    static constexpr double kLegacyLastVersion = 5.5;

    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override
    {
        const double d = kLegacyLastVersion - version;
        if (d >= 0 && d < bound) {
            struct Old {
                const char* name;
                std::uint64_t key;
            };
            const Old old[] = {{"OldSize", IntCell::CellSKeyStat()},
                               {"OldCount", IntCell::CellSKeyStat()},
                               {"Gone", StringCell::CellSKeyStat()},
                               {"Lost", IntCell::CellSKeyStat()}};
            for (int i = 0; i < 4; i++)
                if (std::strcmp(name, old[i].name) == 0 && value_key == old[i].key)
                    return i;
        }
        return HCell::FindLegacyTagKey(name, value_key, version, bound);
    }

    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override
    {
        const std::uint64_t key = CellSKeyStat();
        LegacyTag* tag = nullptr;
        if (index == 0) {
            tag = new LegacyTag("OldSize", this, new IntCell(), kLegacyLastVersion, 2018.31);
            tag->TagPathM().AddItem(key, -1, 0, "Size", 1);
            tag->TagPathM().SetLastName("Size");
        } else if (index == 1) {
            tag = new LegacyTag("OldCount", this, new IntCell(), kLegacyLastVersion, 2018.31);
            tag->TagPathM().AddItem(key, -1, 0, "Group", 2);
            tag->TagPathM().AddItem(StreamGroup::CellSKeyStat(), -1, 0, "Count", 2);
            tag->TagPathM().SetLastName("Count");
        } else if (index == 2) {
            tag = new LegacyTag("Gone", this, new StringCell(), kLegacyLastVersion, 0);
        } else if (index == 3) {
            tag = new LegacyTag("Lost", this, new IntCell(), kLegacyLastVersion, 2018.31);
            tag->TagPathM().AddItem(key, -1, 0, "Nowhere", 1);
            tag->TagPathM().SetLastName("Nowhere");
        } else {
            HCell::AllocLegacyTag(index, holder);
            return;
        }
        tag->TagPathM().SetByName(true);
        holder.MoveObj(tag);
    }
};

inline void RegisterStreamCells()
{
    Register<StreamGroup>();
    Register<StreamCell>();
}

} // namespace orbak_testing
