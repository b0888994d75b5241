#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofLegacy.h"

#include "_KTL_/Lang/Asrt.h"

void RoofLegacyTable::Alloc(HCell& owner, int index, SObject<LegacyTag>& holder) const
{
    if (index < 1 || index >= count)
        return;
    const CsToolParts::LegacyRow& row = rows[index];
    Cell* value = Cell::Create(row.value_key);
    ASRT("Cell not created! Missing Create() function?" && value != nullptr);
    const char* group = groups[index];
    if (group == nullptr) {
        // Target version 0: the value has no place now.
        holder.MoveObj(new LegacyTag(row.name, &owner, value, row.last_version, 0));
        return;
    }
    LegacyTag* tag = new LegacyTag(row.name, &owner, value, row.last_version, kPathVersion);
    // Resolved by names: only the first step names its class.
    TagPath& path = tag->TagPathM();
    path.AddItem(class_key, -1, 0, group, 1);
    path.AddItem(0, -1, 0, row.name, 1);
    path.SetLastName(row.name);
    path.SetText(class_name, class_key, group, 0, row.name, 0);
    path.SetByName(true);
    holder.MoveObj(tag);
}
