#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"

#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/IdxCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

namespace {

bool IsHCellValue(const Cell& cell)
{
    return Cell::IsInherited(cell.CellSKey(), CellKey::HCell);
}

// The dates of own changes, in the order they were made.
std::uint64_t s_change_clock = 0;

// Runs fn on each live connected tag linked both ways.
template <class Fn>
void ForEachPartner(const Synapser* links, Fn fn)
{
    if (links == nullptr)
        return;
    for (int i = 0; i < links->Count(); i++) {
        const SSlave<Cell>& link = links->Get(i);
        if (!link.IsObj() || link.Obj().CellSKey() != CellKey::Tag)
            continue;
        Tag& partner = static_cast<Tag&>(const_cast<Cell&>(link.Obj()));
        if (partner.IsBothWays())
            fn(partner);
    }
}

// The outermost cell that holds tag: up through the cells holding tags and
// the tags holding groups.
const HCell* OutermostOf(const BTag& tag)
{
    const HCell* at = tag.Owner();
    while (at != nullptr && at->IsParent()) {
        const Cell& up = at->Parent();
        if (IsHCellValue(up))
            at = &static_cast<const HCell&>(up);
        else if (Cell::IsInherited(up.CellSKey(), CellKey::BTag))
            at = static_cast<const BTag&>(up).Owner();
        else
            break;
    }
    return at;
}

} // namespace

Tag::Tag(const char* name, HCell* owner, Cell* value) : BTag(name, owner), m_flags{f_DataItemFlag::dirt}
{
    m_cell.MoveObj(value);
}

// The members go in reverse order: the focus link, the value cell; then BTag's.
Tag::~Tag() = default;

void Tag::Copy(const Cell& src)
{
    BTag::Copy(src);
    ASRT(Cell::IsInherited(src.CellSKey(),0xddf17e4cd14042e7));
    const Tag& tag = static_cast<const Tag&>(src);
    ASRT(tag.IsTag());
    ASRT(IsData());
    ASRT(m_cell->CellSKey() == tag.Get().CellSKey());
    m_name.SetString(tag.m_name);
    // The change mark stays this tag's own, and so does a link both ways:
    // it is made by the connection, which names this tag's partner.
    constexpr std::uint32_t kOwn = f_DataItemFlag::dirt | f_DataItemFlag::both_ways;
    m_flags.m_bits = (tag.m_flags.m_bits & ~kOwn) | (m_flags.m_bits & kOwn);
    m_cell->Copy(tag.Get());
    m_changed_at = tag.m_changed_at;
    if (tag.HasConnections())
        SynapserM().Copy(*tag.m_synapser);
}

void Tag::CopyValue(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xddf17e4cd14042e7));
    const Tag& tag = static_cast<const Tag&>(src);
    ASRT(tag.IsTag());
    ASRT(IsData());
    ASRT(m_cell->CellSKey() == tag.Get().CellSKey());
    m_cell->CopyValue(tag.Get());
}

// Connected cells hear of every change, marked or not; an option tag tells
// no one, so a change of the defaults never reaches the objects, but for
// the tool's tag that an object's own option is linked both ways with. Only
// a change of the tag's own is dated, not one passed on to it.
void Tag::SetDirt()
{
    const bool own = !Synapser::IsPassingOn();
    if (own)
        m_changed_at = ++s_change_clock;
    if (!m_flags.Is(f_DataItemFlag::dirt)) {
        m_flags.Set(f_DataItemFlag::dirt);
        if (m_owner != nullptr)
            m_owner->SetDirt();
    }
    if (!IsOpt() && HasConnections()) {
        m_synapser->SetDirtConnectedCells();
    } else if (own && IsBothWays()) {
        const Synapser::PassingOn passing;
        ForEachPartner(SynapserP(), [](Tag& partner) {
            if (!partner.IsDirt())
                partner.SetDirt();
        });
    }
}

// A mark for a rebuild changes no value: no change of the tags' own.
void Tag::SetDirtRecur()
{
    const Synapser::PassingOn passing;
    SetDirt();
    if (IsData())
        m_cell->SetDirtRecur();
}

const Tag* Tag::NewerPartnerP() const
{
    const Tag* newer = nullptr;
    ForEachPartner(SynapserP(), [&](Tag& partner) {
        if (partner.IsData() && IsData() && partner.Get().CellSKey() == m_cell->CellSKey() &&
            partner.m_changed_at > (newer != nullptr ? newer->m_changed_at : m_changed_at))
            newer = &partner;
    });
    return newer;
}

Tag* Tag::FocusedTagP()
{
    if (!IsOpt() || !IsData() || !m_focus.IsObj() || m_focus.Obj().CellSKey() != CellKey::Tag)
        return nullptr;
    Tag& focused = static_cast<Tag&>(m_focus.ObjM());
    return focused.IsData() && focused.Get().CellSKey() == m_cell->CellSKey() ? &focused : nullptr;
}

void Tag::TakeFollowedValue()
{
    if (IsBothWays()) {
        if (const Tag* newer = NewerPartnerP())
            TakeValue(*newer);
        return;
    }
    if (const Tag* focused = FocusedTagP())
        TakeValue(*focused);
}

// A tag that follows another of its object's tags (a wall's Height, its
// tool's Depth) tells no one of what it takes over, but the hidden controls
// bound to it mirror it into the host's container and must write the new
// value: else the container keeps the old one until the host reads the
// object again (an undo), and the document differs. The defaults, which
// follow the edited object, still reach no object's container.
void Tag::TakeValue(const Tag& source)
{
    const Cell& value = source.Get();
    // Copied also when equal: some cells compare their class alone. A group
    // is not compared: its tags may hold links, which cannot be.
    const bool same = !IsHCellValue(*m_cell) && *m_cell == value;
    m_cell->CopyValue(value);
    if (same || !HasConnections() || OutermostOf(*this) != OutermostOf(source))
        return;
    for (int i = 0; i < m_synapser->Count(); i++) {
        const SSlave<Cell>& link = m_synapser->Get(i);
        if (!link.IsObj() || !Cell::IsInherited(link.Obj().CellSKey(), CellKey::PanHiddenDataControl))
            continue;
        Cell& control = const_cast<Cell&>(link.Obj());
        if (!control.IsDirt())
            control.SetDirt();
    }
}

// The defaults remember the value last given to the focused object tag.
void Tag::Refresh()
{
    if (m_flags.Is(f_DataItemFlag::dirt)) {
        m_flags.Clear(f_DataItemFlag::dirt);
        ThisSM().NoteFollowedClean();
        if (IsBothWays()) {
            TakeFollowedValue();
        } else if (Tag* focused = FocusedTagP()) {
            // A tag of the edited object may itself follow another of its
            // tags (a wall's Height follows the Depth its tool is given) and
            // hold the older value until the object refreshes: that takeover
            // comes first. Its change mark stays, the object's refresh
            // still has to see it.
            focused->ForEachInGroup([](Tag& t) {
                if (t.m_flags.Is(f_DataItemFlag::dirt))
                    t.TakeFollowedValue();
            });
            TakeValue(*focused);
        }
    }
    if (IsData())
        m_cell->Refresh();
}

bool Tag::operator==(const Cell& other) const
{
    if (CellSKey() != other.CellSKey())
        return false;
    return Get() == static_cast<const Tag&>(other).Get();
}

bool Tag::IsInt() const
{
    ASRT(IsData());
    return m_cell->CellSKey() == CellKey::IntCell;
}

bool Tag::IsIdx() const
{
    ASRT(IsData());
    return m_cell->CellSKey() == CellKey::IdxCell;
}

bool Tag::IsDbl() const
{
    ASRT(IsData());
    const std::uint64_t key = m_cell->CellSKey();
    return key == CellKey::DblCell || key == CellKey::DistCell;
}

bool Tag::IsEnumI() const
{
    ASRT(IsData());
    return Cell::IsInherited(m_cell->CellSKey(), CellKey::EnumICell);
}

// A DistCell is a DblCell holding a length.
double Tag::Dbl() const
{
    ASRT(IsDbl());
    return static_cast<const DblCell&>(*m_cell).m_value;
}

double& Tag::DblM()
{
    ASRT(IsDbl());
    return static_cast<DblCell&>(*m_cell).m_value;
}

double& Tag::DblDirt()
{
    ASRT(IsDbl());
    SetDirt();
    return static_cast<DblCell&>(*m_cell).m_value;
}

const Index& Tag::Idx() const
{
    ASRT(IsIdx());
    return static_cast<const IdxCell&>(*m_cell).m_value;
}

Index& Tag::IdxM()
{
    ASRT(IsIdx());
    return static_cast<IdxCell&>(*m_cell).m_value;
}

std::int32_t* Tag::IntValueM()
{
    ASRT(IsData());
    SetDirt();
    if (IsEnumI())
        return &static_cast<EnumICell&>(*m_cell).GetM();
    if (IsInt())
        return &static_cast<IntCell&>(*m_cell).m_value;
    AsrtInvalidRef();
}

// Runs fn on this tag and, through a group it holds, on each tag below it.
template <class Fn>
void Tag::ForEachInGroup(Fn fn)
{
    fn(*this);
    if (!IsData() || !IsHCellValue(*m_cell))
        return;
    HCell& group = static_cast<HCell&>(*m_cell);
    for (int i = 0; i < group.Tags().Count(); i++) {
        BTag& tag = group.TagsM().GetM(i);
        if (tag.IsTag())
            static_cast<Tag&>(tag).ForEachInGroup(fn);
    }
}

void Tag::SetOptRecur()
{
    ForEachInGroup([](Tag& t) { t.m_flags.Set(f_DataItemFlag::options); });
}

void Tag::DropFocusRecur()
{
    ForEachInGroup([](Tag& t) { t.m_focus.Release(); });
}

void Tag::ConnectOptRecur(Tag& opt_tag)
{
    ASRT(opt_tag.m_flags.Is(f_DataItemFlag::options));
    SynapserM().AddAndShrink(opt_tag.ThisSMM());
    opt_tag.SynapserM().AddAndShrink(ThisSMM());
    ASRT(opt_tag.CellSKey() == 0xddf17e4cd14042e7);
    ASRT(opt_tag.Get().CellSKey() == m_cell->CellSKey());
    // The option's current value: one that follows a focused tag takes that
    // tag's last value first, as a save of the options would.
    opt_tag.Refresh();
    m_cell->CopyValue(opt_tag.Get());
    if (IsHCellValue(*m_cell))
        HCell::ConnectOpt(static_cast<HCell&>(*m_cell), static_cast<HCell&>(*opt_tag.m_cell));
}

void Tag::ConnectBothWays(Tag& opt_tag)
{
    ConnectOptRecur(opt_tag);
    m_flags.Set(f_DataItemFlag::both_ways);
    opt_tag.m_flags.Set(f_DataItemFlag::both_ways);
}

void Tag::FocusTag(Tag& tag)
{
    ASRT(IsOpt());
    if (HasConnections() && m_synapser->IsConnected(tag.ThisSM()))
        m_focus = &tag;
}

void Tag::UnfocusTag(const Tag& tag)
{
    if (m_focus.IsObj() && &m_focus.Obj() == &tag) {
        // The value last given to the focused tag is taken over before the
        // link goes: a refresh after the release would forget it, and the
        // defaults would then depend on when they were next read.
        Refresh();
        m_focus.Release();
    }
}
