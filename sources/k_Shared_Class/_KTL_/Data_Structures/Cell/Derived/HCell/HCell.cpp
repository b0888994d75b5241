#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/HashContainer.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"

namespace {

// Reaches the record a master shares with its slaves.
class MasterRecord : public SSlaveBase {
public:
    // Every reference sharing the record sees no object from now on.
    static void ExcludeObj(const SSlaveBase& master)
    {
        SRefCounter* rec = RecordOf(master);
        if (rec != nullptr)
            rec->ExcludeObj();
    }
};

std::uintptr_t AddressOf(const Cell* cell)
{
    return reinterpret_cast<std::uintptr_t>(cell);
}

// Cells lie at aligned addresses a class size apart; the mix spreads them
// over the buckets, whose index is the low bits of the hash.
struct CellAddressKey {
    std::uintptr_t m_address;

    std::uint64_t ShortHashKey() const
    {
        std::uint64_t h = m_address;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }
    bool operator==(const CellAddressKey& other) const { return m_address == other.m_address; }
};

// Source cell to its clone; the map owns neither.
using CloneMapItem = Pair<CellAddressKey, HCell*>;

} // namespace

HCell::HCell() : m_dirt(true)
{
    thisSM.MoveObjM(this);
}

// Dependants see the cell gone before any part of it goes; then the members
// go in reverse order: children, parent reference, tags, master.
HCell::~HCell()
{
    MasterRecord::ExcludeObj(thisSM);
}

void HCell::Copy(const Cell& src)
{
    Cell::Copy(src);
    const HCell& cell = static_cast<const HCell&>(src);
    for (int i = 0; i < m_tags.Count(); i++)
        m_tags.GetM(i).Copy(cell.Tags().Get(i));
}

void HCell::CopyValue(const Cell& src)
{
    ASRT(CellSKey() == src.CellSKey());
    const HCell& cell = static_cast<const HCell&>(src);
    for (int i = 0; i < m_tags.Count(); i++)
        m_tags.GetM(i).CopyValue(cell.Tags().Get(i));
}

void HCell::CopyRecordOnlyValues(const HCell& src)
{
    ASRT(CellSKey() == src.CellSKey());
    for (int i = 0; i < m_tags.Count(); i++)
        if (IsRecordOnlyTag(i))
            m_tags.GetM(i).CopyValue(src.Tags().Get(i));
}

// The climb stops at the first marked cell: its ancestors are marked.
void HCell::SetDirt()
{
    if (m_dirt)
        return;
    m_dirt = true;
    if (m_parent.IsObj())
        m_parent.ObjM().SetDirt();
}

void HCell::SetDirtRecur()
{
    SetDirt();
    for (int i = 0; i < m_tags.Count(); i++)
        m_tags.GetM(i).SetDirtRecur();
}

void HCell::Refresh()
{
    if (!m_dirt)
        return;
    m_dirt = false;
    thisSM.NoteFollowedClean();
    for (int i = 0; i < m_tags.Count(); i++)
        m_tags.GetM(i).Refresh();
    for (int i = 0; i < m_child.Count(); i++)
        m_child.GetM(i).Refresh();
}

bool HCell::operator==(const Cell& other) const
{
    if (CellSKey() != other.CellSKey())
        return false;
    const HCell& cell = static_cast<const HCell&>(other);
    // A cell whose block was never built is not equal to a built one.
    if (m_tags.Count() != cell.m_tags.Count())
        return false;
    for (int i = 0; i < m_tags.Count(); i++)
        if (!(m_tags.Get(i) == cell.m_tags.Get(i)))
            return false;
    return true;
}

void HCell::AllocTags() {}

void HCell::SetDefault() {}

void HCell::AllocLegacyTag(int, SObject<LegacyTag>&) {}

void HCell::ConnectChild(HCell* child, int countplus)
{
    ASRT(child);
    ASRT(countplus>0);
    m_child.m_array = MoveItemToCont(m_child.m_array, m_child.m_count, m_child.m_count_mem, child, countplus);
    SetDirt();
}

void HCell::ConnectChild(HCell* child, int position, int countplus)
{
    ASRT(child);
    ASRT(countplus>0);
    m_child.m_array =
        InsertItemToCont(m_child.m_array, m_child.m_count, m_child.m_count_mem, child, position, countplus);
    SetDirt();
}

bool HCell::IsChildValid(std::uint64_t key) const
{
    return key != 0 && Cell::IsInherited(key, CellKey::HCell);
}

VirtualGate* HCell::Gate()
{
    return nullptr;
}

const ::GateKey& HCell::GateKey() const
{
    AsrtInvalidRef();
}

int HCell::FindLegacyTag(const char*, double, double) const
{
    return -1;
}

int HCell::FindLegacyTagKey(const char*, std::uint64_t, double, double) const
{
    return -1;
}

int HCell::FindTagI(const char* str) const
{
    for (int i = 0; i < m_tags.Count(); i++)
        if (m_tags.Get(i).Name().Cmp(str) == 0)
            return i;
    return -1;
}

// A cell held twice, a cycle of two (or one: the cell itself) would be
// deleted twice or never.
void HCell::ConnectAdd(HCell* child)
{
    ASRT(child);
    bool can_connect = child != this && IsChildValid(child->CellSKey());
    for (int i = 0; can_connect && i < m_child.Count(); i++)
        can_connect = m_child.GetP(i) != child;
    for (int i = 0; can_connect && i < child->m_child.Count(); i++)
        can_connect = child->m_child.GetP(i) != this;
    ASRT("Cannot connect!" && can_connect);
    ConnectChild(child, 1);
    child->ConnectParent(SSlave<Cell>(this));
}

void HCell::ConnectParent(const SSlave<Cell>& parent)
{
    ASRT(parent.IsObj() && m_parent.IsEmpty());
    m_parent = parent;
}

HCell* HCell::ExcludeChild(int index)
{
    HCell* child = ExcludeItemFromCont(m_child.m_array, m_child.m_count, index);
    CloseArrayInterval(m_child.m_array, m_child.m_count, index, index);
    return child;
}

void HCell::ConnectTagParent(Tag& tag)
{
    ASRT(m_parent.IsEmpty());
    m_parent = &tag;
}

Tag* HCell::AddTag(const char* name, Cell* value)
{
    Tag* tag = new Tag(name, this, value);
    if (Cell::IsInherited(value->CellSKey(), CellKey::HCell))
        static_cast<HCell*>(value)->ConnectTagParent(*tag);
    m_tags.m_array = MoveItemToCont(m_tags.m_array, m_tags.m_count, m_tags.m_count_mem, tag, 1);
    return tag;
}

ExTag* HCell::AddExTag(const char* name)
{
    ExTag* tag = new ExTag(name, this);
    m_tags.m_array = MoveItemToCont(m_tags.m_array, m_tags.m_count, m_tags.m_count_mem, static_cast<BTag*>(tag), 1);
    return tag;
}

// Only the first same-named option tag is considered: when its value class
// differs, the tag stays unconnected.
void HCell::ConnectOpt(HCell& cell, HCell& options)
{
    for (int i = 0; i < cell.m_tags.Count(); i++) {
        BTag& btag = cell.m_tags.GetM(i);
        if (!btag.IsTag())
            continue;
        Tag& tag = static_cast<Tag&>(btag);
        for (int j = 0; j < options.m_tags.Count(); j++) {
            BTag& opt = options.m_tags.GetM(j);
            if (!opt.IsTag() || opt.Name().Cmp(tag.Name()) != 0)
                continue;
            Tag& opt_tag = static_cast<Tag&>(opt);
            if (opt_tag.Get().CellSKey() == tag.Get().CellSKey())
                tag.ConnectOptRecur(opt_tag);
            break;
        }
    }
}

HCell* HCell::CloneHierarchy(const HCell& src)
{
    // The source tree in pre-order; the stack holds the next child position
    // of each level on the way down.
    DynamicArray<const HCell*> list;
    DynamicArray<int> stack;
    list.AddItemToArray(&src, 16);
    stack.AddItemToArray(0, 16);
    const HCell* cur = &src;
    for (;;) {
        int pos = stack.Get(stack.LastI());
        if (pos < cur->ChildCount()) {
            stack.GetM(stack.LastI()) = pos + 1;
            cur = &cur->Child(pos);
            list.AddItemToArray(cur, list.Count());
            stack.AddItemToArray(0, stack.Count());
            continue;
        }
        stack.DeleteLast();
        if (stack.Count() == 0)
            break;
        ASRT(Cell::IsInherited(cur->Parent().CellSKey(),0x3c9b5c209794d713));
        cur = static_cast<const HCell*>(&cur->Parent());
    }

    int buckets = 1;
    while (buckets < list.Count())
        buckets = buckets * 2;
    HashContainer<CloneMapItem> map;
    map.Alloc(buckets);

    DynamicArray<HCell*> clones;
    clones.ReAllocArrayMem(list.Count());
    for (int i = 0; i < list.Count(); i++) {
        const HCell* source = list.Get(i);
        Cell* made = Cell::Create(source->CellSKey());
        ASRT("Cell not created! Missing Create() function?" && made != nullptr);
        HCell* clone = static_cast<HCell*>(made);
        clone->Copy(*source);
        map.Move(new CloneMapItem{CellAddressKey{AddressOf(source)}, clone}, 1);
        if (i > 0) {
            const CloneMapItem* parent = map.FindP(CellAddressKey{AddressOf(&source->Parent())});
            ASRT(parent != NULL);
            parent->m_second->ConnectAdd(clone);
        }
        clones.AddItemToArray(clone, 1);
    }

    // Tags only: an ExTag copies no connections.
    for (int i = 0; i < clones.Count(); i++) {
        HCell& clone = *clones.Get(i);
        for (int t = 0; t < clone.m_tags.Count(); t++) {
            BTag& tag = clone.m_tags.GetM(t);
            if (!tag.IsTag() || !tag.HasConnections())
                continue;
            Synapser& syn = tag.SynapserM();
            for (int k = 0; k < syn.Count(); k++) {
                const SSlave<Cell>& conn = syn.Get(k);
                if (!conn.IsObj())
                    continue;
                const CloneMapItem* item = map.FindP(CellAddressKey{AddressOf(conn.ObjP())});
                if (item != nullptr)
                    syn.Retarget(k, *item->m_second);
            }
        }
    }
    return clones.Get(0);
}
