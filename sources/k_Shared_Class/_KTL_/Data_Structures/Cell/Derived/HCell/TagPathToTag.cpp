// HCell::TagPathToTag: resolving a tag path from a cell.
//
// The fast way trusts the items' indices and checks each step's value class
// against the next item's class; it serves the current layout of paths that
// were built with their indices. The name way looks each step's tag up by
// name, follows "PARENT" upwards, and, for data of an older version, lets the
// classes' legacy tags stand in for tags of the same name; a path ending in
// such a tag goes on along the legacy tag's own path.
//
// Paths may come from stored data, so whatever an item holds gives an answer
// of false, never a stop: an index outside the tag block, an empty slot, a
// step into a value that is no HCell.
#include <cstring>
#include <limits>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

namespace {

// The HCell held by a tag and its class key, or null when the tag holds
// something else. One walk of the class's ancestry: the tag is the caller's
// to change.
[[gnu::always_inline]] inline HCell* GroupOf(BTag& btag, std::uint64_t& key)
{
    if (!btag.IsTag())
        return nullptr;
    Tag& tag = static_cast<Tag&>(btag);
    if (!tag.IsData())
        return nullptr;
    key = tag.Get().CellSKey();
    if (!Cell::IsInherited(key, CellKey::HCell))
        return nullptr;
    return const_cast<HCell*>(static_cast<const HCell*>(&tag.Get()));
}

HCell* GroupOf(BTag& btag)
{
    std::uint64_t key = 0;
    return GroupOf(btag, key);
}

// One level up: the owner of the tag that holds cell, or cell's parent cell.
HCell* ParentOf(HCell& cell)
{
    if (cell.IsRoot())
        return nullptr;
    const std::uint64_t key = cell.Parent().CellSKey();
    if (Cell::IsInherited(key, CellKey::BTag))
        return cell.ParentCastM<BTag>().OwnerM();
    if (Cell::IsInherited(key, CellKey::HCell))
        return &cell.ParentCastM<HCell>();
    return nullptr;
}

bool IsInBlock(const HCell& cell, int index)
{
    return index < cell.Tags().Count();
}

bool ByIndex(HCell& start, const TagPath& path, SSlave<HCell>& cell, int& index)
{
    HCell* cur = &start;
    int idx = IndexValue(path.Get(0).m_tag_index);
    for (int i = 1; i < path.Count(); i++) {
        if (idx < 0) {
            cell = cur;
            index = -1;
            return true;
        }
        const s_TagPathItem* item = path.GetP(i);
        if (item == nullptr)
            return false;
        // The block and the value's key, each read once for both checks.
        Container<BTag>& tags = cur->TagsM();
        if (idx >= tags.Count())
            return false;
        std::uint64_t key = 0;
        HCell* next = GroupOf(tags.GetM(idx), key);
        if (next == nullptr || !Cell::IsInherited(key, item->m_cell_key))
            return false;
        cur = next;
        idx = IndexValue(item->m_tag_index);
    }
    if (idx >= 0 && !IsInBlock(*cur, idx))
        return false;
    cell = cur;
    index = idx;
    return true;
}

// legacy collects the legacy tags made on the way; the caller deletes them.
bool ByName(HCell& start, const TagPath& path, double version, Container<SObject<LegacyTag>>& legacy,
            SSlave<HCell>& cell, int& index)
{
    HCell* cur = &start;
    int found = -1;
    LegacyTag* found_legacy = nullptr;
    for (int i = 0; i < path.Count(); i++) {
        const s_TagPathItem* item = path.GetP(i);
        if (item == nullptr)
            return false;
        if (found >= 0)
            cur = GroupOf(cur->TagsM().GetM(found));
        else if (found_legacy != nullptr)
            cur = GroupOf(*found_legacy);
        if (cur == nullptr)
            return false;
        found = -1;
        found_legacy = nullptr;

        const char* name = item->m_tag_name;
        if (name == nullptr || name[0] == 0) {
            cell = cur;
            index = -1;
            return true;
        }
        if (std::strcmp(name, "PARENT") == 0) {
            cur = ParentOf(*cur);
            if (cur == nullptr)
                return false;
            continue;
        }
        if (version != -1) {
            const int number = cur->FindLegacyTag(name, version, std::numeric_limits<double>::max());
            if (number >= 0) {
                SObject<LegacyTag>& holder = legacy.AddNew(4);
                cur->AllocLegacyTag(number, holder);
                if (holder.IsObj())
                    found_legacy = &holder.ObjM();
                else
                    legacy.DeleteLast();
            }
        }
        found = cur->FindTagI(name);
        if (found >= 0 && found_legacy != nullptr) {
            if (version == found_legacy->LastVersion())
                found = -1;
            else
                found_legacy = nullptr;
        }
        if (found < 0 && found_legacy == nullptr)
            return false;
    }
    if (found_legacy != nullptr) {
        SSlave<HCell> target;
        Index target_index;
        if (!HCell::TagPathToTag(*cur, target, target_index, found_legacy->TagPathC(), found_legacy->TargetVersion()))
            return false;
        cell = target;
        index = IndexValue(target_index);
        return true;
    }
    cell = cur;
    index = found;
    return true;
}

// Apart from the quick way, which then needs neither the answer's copy nor
// the legacy tags' holder.
bool ResolveByName(HCell& start, SSlave<HCell>& cell, Index& index, const TagPath& path, double version)
{
    SSlave<HCell> found;
    int found_index = -1;
    Container<SObject<LegacyTag>> legacy;
    if (!ByName(start, path, version, legacy, found, found_index))
        return false;
    // An answer inside a legacy tag's value is gone with the tag.
    legacy.DeleteItems();
    if (!found.IsObj())
        return false;
    cell = found;
    index.Set(found_index);
    return true;
}

} // namespace

bool HCell::TagPathToTag(HCell& start, SSlave<HCell>& cell, Index& index, const TagPath& path, double version)
{
    if (path.Count() == 0 || path.GetP(0) == nullptr)
        return false;
    if (!Cell::IsInherited(start.CellSKey(), path.Get(0).m_cell_key))
        return false;
    int found_index = -1;
    if (version == -1 && !path.IsByName()) {
        // Sets cell only when it answers true.
        if (!ByIndex(start, path, cell, found_index))
            return false;
        index.Set(found_index);
        return true;
    }
    return ResolveByName(start, cell, index, path, version);
}
