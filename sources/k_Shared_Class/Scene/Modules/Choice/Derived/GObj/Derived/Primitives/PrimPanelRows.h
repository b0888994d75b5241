// PrimPanelRows: how the primitives' panel templates describe their rows.
// A row's path starts at the object's class and steps through one or two
// tags, each found by name in its owner's block through the owner's lookup
// (a name the lookup lacks stops: the template is built from constant
// names, so only a renamed tag reaches it). Each condition is a class of its
// own without data, EnableIf<Fill, V>: the row is enabled while the enum or
// integer value at the path Fill builds equals V, read anew on every request
// from the panel's own roots.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"

// One tag of a row's path: its name (a constant text), its owner's lookup
// from name to block index (-1 for a name the block lacks) and the key of
// its value's class.
struct PrimRowTag {
    const char* name;
    int (*lookup)(const char* name);
    std::uint64_t value_key;
};

// The path from the class root (its name and key) to first, or through first
// to second, whose owner is first's value class.
TagPath PrimRowPath(const char* root_name, std::uint64_t root_key, const PrimRowTag& first);
TagPath PrimRowPath(const char* root_name, std::uint64_t root_key, const PrimRowTag& first, const PrimRowTag& second);

// The 32-bit value of an enum or integer cell.
std::int32_t PrimRowValue(const Cell& cell);

template <void (*Fill)(TagPath& path), std::int32_t V>
class EnableIf : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIf(); }
    bool IsTrue(NumPanel& panel) const override { return PrimRowValue(panel.TagPathToCell(Fill)) == V; }
};

// The template of panel class P, built on the first call with the owner's
// class key and kept until the module ends: one per class and process.
template <class P>
P& PrimPanelTemplate(std::uint64_t owner_key)
{
    static P s_panel(owner_key);
    return s_panel;
}
