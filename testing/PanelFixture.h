// Cells for the panels' tests: an owner with a tag of every value kind, a
// link and its own panel, and option cells nested two deep, so that binding
// and the hidden-data pass meet every shape a real owner has. Paths to its
// tags as the hidden-data pass writes them.
#pragma once

#include <initializer_list>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/PathCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"

namespace orbak_testing {

class PanelFixtureInner : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c00000046006, CellKey::HCell, "PanelFixtureInner")
    static Cell* Create() { return new PanelFixtureInner(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(99470, Base, Flag, BoolCell, false, false)
    TAGS_BLOCK_END(99470)

    PanelFixtureInner() { AllocTags(); }
};

class PanelFixtureOpt : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c00000046004, CellKey::HCell, "PanelFixtureOpt")
    static Cell* Create() { return new PanelFixtureOpt(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(99463, Base, Depth, DblCell, 1.0, 1.0)
    TAG_VALUE(99464, 99463, Count, IntCell, 2, 2)
    TAG_GROUP(99471, 99464, Inner, PanelFixtureInner)
    TAGS_BLOCK_END(99471)

    PanelFixtureOpt() { AllocTags(); }
};

class PanelFixtureOwner : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c00000046005, CellKey::HCell, "PanelFixtureOwner")
    static Cell* Create() { return new PanelFixtureOwner(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(99465, Base, Size, DistCell, 1.0, 1.0)
    TAG_VALUE(99466, 99465, On, BoolCell, true, true)
    TAG_VALUE(99472, 99466, Turn, AngleCell, 0.5, 0.5)
    TAG_VALUE(99473, 99472, Label, StringCell, "label", "label")
    TAG_ITEM_(99474, 99473, Folder, PathCell, (void)value, TAG_ITEM_PLAIN_)
    TAG_NO_DEFAULT_(Folder)
    TAG_VALUE(99475, 99474, Mode, ec_HV, 1, 1)
    TAG_GROUP(99467, 99475, Opt, PanelFixtureOpt)
    TAG_EX(99468, 99467, Link)
    TAG_GROUP(99469, 99468, Panel, NumPanel)
    TAGS_BLOCK_END(99469)

    PanelFixtureOwner() { AllocTags(); }
};

inline std::vector<CellRegistration> PanelFixtureClasses()
{
    return {CellClass<PanelFixtureInner>(), CellClass<PanelFixtureOpt>(), CellClass<PanelFixtureOwner>()};
}

// One step of a path: the class holding the tag, the tag's index, its value's
// class and name.
struct PanelPathStep {
    std::uint64_t cell_key;
    int tag_index;
    std::uint64_t value_key;
    const char* name;
};

// A path with the given text through the steps, its last name the last
// step's.
inline TagPath PanelPath(const char* text, std::initializer_list<PanelPathStep> steps)
{
    TagPath path(text);
    const char* last = "";
    for (const PanelPathStep& s : steps) {
        path.AddItem(s.cell_key, s.tag_index, s.value_key, s.name, static_cast<int>(steps.size()));
        last = s.name;
    }
    path.SetLastName(last);
    return path;
}

} // namespace orbak_testing
