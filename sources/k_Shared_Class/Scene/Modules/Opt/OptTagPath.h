// OptTagPath: the tag path of a panel row bound to the option tree: from
// the tree `Opt` through one of its groups ("Global" or "SnapData"), found by
// name, to the group's tag, found by name, and, when sub is given, one step
// further into that tag's own group at sub_index.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"

// An unknown group name stops with "Invalid first tag name!", an unknown tag
// name with "Invalid second tag name!".
TagPath OptTagPath(const char* group, std::uint64_t group_key, const char* name, std::uint64_t value_key,
                   const char* sub = nullptr, int sub_index = -1, std::uint64_t sub_key = 0);
