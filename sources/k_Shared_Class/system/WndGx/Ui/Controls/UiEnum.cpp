#include "system/WndGx/Ui/Controls/UiEnum.h"

#include <memory>

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/IdxCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "system/WndGx/Ui/Controls/UiButton.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiBoxMsg.h"

UiEnum::UiEnum() : UiBox(ec_LayHV(0), SizeOfKind(UiBoxSize::stretch))
{
    AllocTags();
}

UiEnum::~UiEnum()
{
    m_names.DeleteItems();
    m_visible_target = nullptr;
    m_visible_msg.ResetObj();
}

bool UiEnum::IsItemActive(int index) const
{
    return IsExEnum() && ExEnum().m_value == index;
}

bool UiEnum::IsItemVisible(int index) const
{
    if (!m_visible_msg.IsObj())
        return true;
    std::unique_ptr<Cell> copy(Cell::CreateFromStream(m_visible_msg->CellSKey()));
    if (copy == nullptr || !m_visible_target.IsObj())
        return true;
    copy->Copy(m_visible_msg.Obj());
    IntCell item;
    item.m_value = index;
    copy->Processing(item);
    copy->Processing(m_visible_target.Obj());
    if (!copy->IsInherited<BoolCell>())
        return true;
    return static_cast<const BoolCell&>(*copy).m_value;
}

void UiEnum::RefreshMinSize()
{
    const float line = UiOptions::Get().LineHeight;
    m_min_size = Vec2<float>(static_cast<float>(m_names.Count()) * line, line);
}

void UiEnum::Refresh()
{
    if (!IsDirt())
        return;
    if (BoxTag().IsDirt()) {
        while (ChildCount() > 0)
            UiRoot::ChangeNow(ChildM(0), nullptr);
        for (int i = 0; i < m_names.Count(); i++) {
            UiButton* button = new UiButton(m_names[i].String(), SizeOfKind(UiBoxSize::stretch), fc_UiButtMode(0),
                                            ec_LRC(2), ec_DUC(2));
            ConnectAdd(button);
            IdxCell* on = new IdxCell();
            on->m_value.Set(i);
            button->m_on_msg.MoveObj(on);
            button->m_on_target = this;
            UiEnum_Button_State_Act* state = new UiEnum_Button_State_Act();
            state->m_index.Set(i);
            button->m_state_msg.MoveObj(state);
            button->m_state_target = this;
            UiEnum_Button_Visibility_Act* visible = new UiEnum_Button_Visibility_Act();
            visible->m_index.Set(i);
            button->m_visible_msg.MoveObj(visible);
            button->m_visible_target = this;
        }
    }
    UiBox::Refresh();
}

SSlave<Cell> UiEnum::Processing(const Cell& msg)
{
    if (msg.CellSKey() != IdxCell::CellSKeyStat())
        return UiBox::Processing(msg);
    const int index = static_cast<const IdxCell&>(msg).m_value.Int();
    // A value past the enumeration's count would be refused by its stream.
    if (IsExEnum() && index < ExEnum().ValueCount())
        ExEnumDirt().m_value = index;
    return SSlave<Cell>();
}
