// What the panels of the building objects share: the steps of a row's tag
// path, each tag's position taken from its owner class's name table, and the
// one enable condition of their rows, a path and the value it must hold.
//
// A class's name table is its TagIndexByName where it declares one (a class
// that answers only part of its block by name), otherwise the one its tag
// block generates (TagIndexByNameInBlock): the position of every tag of the
// class, its bases' first, and -1 for any other name.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"

class NumPanel;

namespace BuildingPanel {

// One step of a path: the class owning the tag, the tag's position there,
// the class of the tag's value and the tag's name.
struct Step {
    std::uint64_t owner_key;
    int index;
    std::uint64_t value_key;
    const char* name;
};

template <class Owner>
int TagIndex(const char* name)
{
    if constexpr (requires { Owner::TagIndexByName(name); })
        return Owner::TagIndexByName(name);
    else
        return Owner::TagIndexByNameInBlock(name);
}

// The step to Owner's tag of that name, its position by name.
template <class Owner>
Step StepTo(const char* name, std::uint64_t value_key)
{
    return {Owner::CellSKeyStat(), TagIndex<Owner>(name), value_key, name};
}

// Fills the empty path with the steps from the root class, at most four:
// their items, the display name (the last tag's) and the text. Stops for a
// first or second step whose name its owner does not know.
void FillPath(TagPath& path, const char* root_name, std::initializer_list<Step> steps);

// The path a row's function fills.
TagPath RowPath(void (*fill)(TagPath& path));

} // namespace BuildingPanel

// A row enabled while the tag its path reaches holds the expected value: an
// enumeration or integer tag that value, an on/off tag on for a non-zero
// one. The path is resolved on the panel it is asked about.
class EnableIf : public ConditionBase {
public:
    EnableIf(void (*fill)(TagPath& path), std::int32_t expected) : m_fill(fill), m_expected(expected) {}

    ConditionBase* Clone() const override { return new EnableIf(*this); }
    bool IsTrue(NumPanel& panel) const override;

private:
    void (*m_fill)(TagPath& path);
    std::int32_t m_expected;
};
