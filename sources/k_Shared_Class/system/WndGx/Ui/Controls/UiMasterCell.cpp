#include "system/WndGx/Ui/Controls/UiMasterCell.h"

#include <memory>
#include <string>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCellAct.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Ui/Controls/UiButton.h"
#include "system/WndGx/Ui/Controls/UiScrollView.h"
#include "system/WndGx/Ui/Controls/UiText.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"

UiMasterCell::UiMasterCell() : UiBox(ec_LayHV(-1), SizeOfKind(UiBoxSize::line))
{
    if (Tags().Count() < UiBox::TAGS_BLOCK_COUNT)
        AllocTags();
}

UiMasterCell::~UiMasterCell() = default;

void UiMasterCell::Refresh()
{
    HCell::Refresh();
}

SSlave<Cell> UiMasterCell::Processing(const Cell&)
{
    return SSlave<Cell>();
}

bool UiMasterCell::IsChildValid(std::uint64_t key) const
{
    return HCell::IsChildValid(key);
}

void UiMasterCell::RefreshLayout() {}

void UiMasterCell::RefreshMinSize()
{
    m_min_size = Vec2<float>(0, 0);
    LayoutM().m_range.GetM(0) = 0;
}

void UiMasterCell::Draw() {}

bool UiMasterCell::ProcessWndEvent(const WndEvent&)
{
    return false;
}

bool UiMasterCell::HitTest(const WndEvent&) const
{
    return false;
}

UiSlaveCell::UiSlaveCell()
{
    AllocTags();
}

UiSlaveCell::~UiSlaveCell() = default;

void UiSlaveCell::SlaveDefault()
{
    Cell& slave = SlaveM();
    if (slave.IsInherited<HCell>())
        static_cast<HCell&>(slave).SetDefault();
}

namespace {

const ec_LRC kLeft(0);
const ec_LRC kCentreX(2);
const ec_DUC kCentreY(2);

UiText* NameText(const char* name)
{
    return new UiText(name, UiBox::SizeOfKind(UiBoxSize::stretch), kLeft, kCentreY, false);
}

UiButton* HeaderButton(const char* title)
{
    return new UiButton(title, UiBox::SizeOfKind(UiBoxSize::stretch), fc_UiButtMode(0), kCentreX, kCentreY);
}

// The row's value control: a bare cell of the control class, or the text
// that says there is none.
UiBox* RowControl(const BTag& tag)
{
    const std::uint64_t control = tag.IsTag() && static_cast<const Tag&>(tag).IsData()
                                      ? BundleRowControl(static_cast<const Tag&>(tag).Get().CellSKey())
                                      : 0;
    if (control == 0)
        return NameText("-undefined control-");
    UiBox* box = static_cast<UiBox*>(Cell::Create(control));
    if (control == CellKey::UiButton)
        static_cast<UiButton*>(box)->FlagsDirt().m_flags = UiButton::bool_title | UiButton::active;
    return box;
}

} // namespace

std::uint64_t BundleRowControl(std::uint64_t key)
{
    switch (key) {
    case CellKey::FloatCell:
    case CellKey::DblCell:
    case CellKey::DistCell:
    case CellKey::IntCell:
    case CellKey::StringCell:
    case CellKey::IdxCell:
        return CellKey::UiEdit;
    case CellKey::BoolCell:
        return CellKey::UiButton;
    case CellKey::U64Cell:
        return CellKey::UiSKey;
    default:
        return Cell::IsInherited(key, CellKey::EnumICell) ? CellKey::UiEnum : 0;
    }
}

SSlave<UiMasterCell> GenerateBundle(HCell& parent, std::uint64_t key, const FltParamCell& size)
{
    // Process-wide gate cells are not presented; an unknown key is no stop.
    if (IsInheritedKnown(key, CellKey::GCell))
        return SSlave<UiMasterCell>();
    // From a bare key: an unknown, abstract or gate class makes nothing here,
    // where Cell::Create would stop.
    const std::unique_ptr<Cell> instance(Cell::CreateFromStream(key));
    if (instance == nullptr)
        return SSlave<UiMasterCell>();

    UiBox* bundle = new UiBox(ec_LayHV(1), size);
    parent.ConnectAdd(bundle);
    UiMasterCell* master = new UiMasterCell();
    bundle->ConnectAdd(master);
    const char* name = instance->CellName();
    bundle->BoxTitleM().m_value.SetString(name);

    UiBox* header = new UiBox(ec_LayHV(0), UiBox::SizeOfKind(UiBoxSize::line));
    bundle->ConnectAdd(header);
    UiBox* title_row = new UiBox(ec_LayHV(0), UiBox::SizeOfKind(UiBoxSize::stretch));
    header->ConnectAdd(title_row);
    title_row->ConnectAdd(NameText(name));
    UiButton* process = HeaderButton((std::string("Process ") + name).c_str());
    header->ConnectAdd(process);
    U64Cell* key_msg = new U64Cell();
    key_msg->m_value = key;
    process->m_drag_msg.MoveObj(key_msg);
    UiButton* replace = HeaderButton("Replace with bundle");
    header->ConnectAdd(replace);
    replace->m_drag_msg.MoveObj(new HCell_Replace_Act());
    replace->m_drag_target = bundle;
    UiButton* add = HeaderButton("Add bundle to children");
    header->ConnectAdd(add);
    add->m_drag_msg.MoveObj(new HCell_AddChild_Act());
    add->m_drag_target = bundle;

    if (!instance->IsInherited<HCell>())
        return SSlave<UiMasterCell>(master);
    const HCell& cell = static_cast<const HCell&>(*instance);
    const Container<BTag>& tags = cell.Tags();
    if (tags.Count() == 0)
        return SSlave<UiMasterCell>(master);
    ASRT(parent.IsParent());

    UiButton* expand =
        new UiButton("", UiBox::SizeOfKind(UiBoxSize::line), fc_UiButtMode(0), kCentreX, kCentreY);
    title_row->ConnectAdd(expand);
    expand->SymbolM().m_value = ec_UiSymbol::arrow_down;
    UiBox* list = new UiBox(ec_LayHV(1), UiBox::SizeOfKind(UiBoxSize::stretch));
    HCell* collapsible = list;
    if (tags.Count() > 20) {
        const UiOptions& opt = UiOptions::Get();
        UiScrollView* view = UiScrollView::Build(FltParamCell((opt.Gap + opt.LineHeight) * 20), *bundle, *list);
        collapsible = &view->ParentCastM<HCell>();
    } else {
        bundle->ConnectAdd(list);
    }
    for (int i = 0; i < tags.Count(); i++) {
        UiBox* row = new UiBox(ec_LayHV(0), UiBox::SizeOfKind(UiBoxSize::line));
        list->ConnectAdd(row);
        row->ConnectAdd(NameText(tags.Get(i).Name().String()));
        row->ConnectAdd(RowControl(tags.Get(i)));
    }
    expand->m_on_target = collapsible;
    return SSlave<UiMasterCell>(master);
}
