#include "system/WndGx/Ui/UiCellsList.h"

#include <limits>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/WndGx/Ui/Controls/UiButton.h"
#include "system/WndGx/Ui/Controls/UiMasterCell.h"
#include "system/WndGx/Ui/Controls/UiScrollView.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiBox.h"
#include "system/WndGx/Ui/UiBoxMsg.h"

namespace {

UiButton* ListButton(const char* title, std::int32_t size_kind)
{
    return new UiButton(title, UiBox::SizeOfKind(size_kind), fc_UiButtMode(0), ec_LRC(2), ec_DUC(2));
}

int TitleCmp(HCell& list, int a, int b)
{
    return static_cast<UiBox&>(list.ChildM(a)).BoxTitle().m_value.ICmp(static_cast<UiBox&>(list.ChildM(b)).BoxTitle().m_value);
}

// Swaps children i < j of list; their parent references stay.
void SwapChildren(HCell& list, int i, int j)
{
    list.ConnectChild(list.ExcludeChild(j), i, 1);
    list.ConnectChild(list.ExcludeChild(i + 1), j, 1);
}

} // namespace

FltParamCell MinRelativeSize(float lower)
{
    FltParamCell size;
    size.SetUnbounded(100.0f);
    size.m_range.GetM(0) = lower;
    size.SizeKind = UiBoxSize::custom;
    return size;
}

void CollectCellKeys(DynamicArray<std::uint64_t>& out)
{
    const Container<CellClassRecord>& records = s_cell_table.m_array;
    for (int i = 0; i < records.Count(); i++)
        if (records.IsObj(i))
            out.AddItemToArray(records.Get(i).m_first.m_key, records.Count());
}

void GenerateCellsList(UiBox& box)
{
    UiButton* create = ListButton("Drag to create new Window", UiBoxSize::line);
    box.ConnectAdd(create);
    create->m_drag_msg.MoveObj(new WndGx_CreateNew_Msg());

    UiBox* row = new UiBox(ec_LayHV(0), UiBox::SizeOfKind(UiBoxSize::line));
    box.ConnectAdd(row);
    UiButton* expand = ListButton("Expand all", UiBoxSize::stretch);
    row->ConnectAdd(expand);
    expand->m_on_msg.MoveObj(new UiBox_Visibility(1));
    UiButton* collapse = ListButton("Collapse all", UiBoxSize::stretch);
    row->ConnectAdd(collapse);
    collapse->m_on_msg.MoveObj(new UiBox_Visibility(0));

    UiBox* list = new UiBox(ec_LayHV(1), UiBox::SizeOfKind(UiBoxSize::stretch));
    UiScrollView::Build(MinRelativeSize(3 * UiOptions::Get().LineHeight), box, *list);

    DynamicArray<std::uint64_t> keys;
    CollectCellKeys(keys);
    for (int i = 0; i < keys.Count(); i++)
        GenerateBundle(*list, keys[i], UiBox::SizeOfKind(UiBoxSize::stretch));

    for (int i = 0; i + 1 < list->ChildCount(); i++) {
        int least = i;
        for (int j = i + 1; j < list->ChildCount(); j++)
            if (TitleCmp(*list, j, least) < 0)
                least = j;
        if (least != i)
            SwapChildren(*list, i, least);
    }
    // One target each: the last bundle that folds keeps them.
    for (int i = 0; i < list->ChildCount(); i++) {
        HCell& bundle = list->ChildM(i);
        if (bundle.ChildCount() == 3) {
            expand->m_on_target = &bundle.ChildM(2);
            collapse->m_on_target = &bundle.ChildM(2);
        }
    }
    // The titles served the sorting; bundles show no title strip.
    for (int i = 0; i < list->ChildCount(); i++)
        static_cast<UiBox&>(list->ChildM(i)).BoxTitleM().m_value.Reset();
}
