// The roof panels' two-step paths: from the object class through one of its
// groups to a tag of the group. The first step's index comes from the
// object class's name lookup, which stops for a name it lacks ("Invalid
// first tag name!"); a "Roof" tag's from RoofOpt's ("Invalid second tag
// name!").
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofOpt.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "_KTL_/Lang/Asrt.h"

struct RoofPanelClass {
    const char* name;
    std::uint64_t key;
    int (*tag_index)(const char* name);

    int GroupIndex(const char* group) const
    {
        const int index = tag_index(group);
        ASRT("Invalid first tag name!" && index != -1);
        return index;
    }

    TagPath GroupPath(const char* group, std::uint64_t group_key, const char* tag, int index,
                      std::uint64_t value_key) const
    {
        TagPath path;
        path.SetText(name, key, group, group_key, tag, value_key);
        path.AddItem(key, GroupIndex(group), group_key, group, 3);
        path.AddItem(group_key, index, value_key, tag, 3);
        path.SetLastName(tag);
        return path;
    }

    TagPath RoofPath(const char* tag, std::uint64_t value_key) const
    {
        const int index = RoofOpt::TagIndexByName(tag);
        ASRT("Invalid second tag name!" && index != -1);
        return GroupPath("Roof", CellKey::RoofOpt, tag, index, value_key);
    }
};
