#include "Scene/Modules/Choice/Derived/GObj/Modules/LegacyRecords.h"

#include <cstring>

#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Lang/Asrt.h"

int LegacyRecords::Find(const char* name, const std::uint64_t* key, double version, double& best) const
{
    const double d = m_last_version - version;
    for (int i = 0; i < m_count; i++) {
        const LegacyRecord& rec = m_records[i];
        if (std::strcmp(name, rec.name) == 0 && (key == nullptr || *key == rec.key) && d >= 0 && d < best) {
            best = d;
            return rec.index;
        }
    }
    return -1;
}

bool LegacyRecords::HasName(const char* name) const
{
    for (int i = 0; i < m_count; i++)
        if (std::strcmp(name, m_records[i].name) == 0)
            return true;
    return false;
}

bool LegacyRecords::Alloc(int index, HCell* owner, SObject<LegacyTag>& holder) const
{
    for (int i = 0; i < m_count; i++) {
        const LegacyRecord& rec = m_records[i];
        if (rec.index != index)
            continue;
        Cell* value = Cell::Create(rec.key);
        ASRT("Cell not created! Missing Create() function?" && value != nullptr);
        if (rec.target_index < 0) {
            // Target version 0: read and dropped.
            holder.MoveObj(new LegacyTag(rec.name, owner, value, m_last_version, 0));
            return true;
        }
        LegacyTag* tag = new LegacyTag(rec.name, owner, value, m_last_version, m_path_version);
        TagPath& path = tag->TagPathM();
        const LegacyGroup& g = m_group;
        path.AddItem(g.class_key, g.tag_index, g.group_key, g.tag_name, 1);
        path.AddItem(g.group_key, rec.target_index, rec.key, rec.name, 1);
        path.SetLastName(rec.name);
        path.SetText(g.class_name, g.class_key, g.tag_name, g.group_key, rec.name, rec.key);
        path.SetByName(true);
        holder.MoveObj(tag);
        return true;
    }
    return false;
}
