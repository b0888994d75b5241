#include "system/WndGx/Ui/Controls/UiCombo.h"

#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiHelpers.h"

UiCombo::UiCombo()
{
    m_back_mesh.MoveObj(MeshGx::New());
    m_caption_mesh.MoveObj(MeshGx::New());
    AllocTags();
    TitleM().m_value.SetString("");
    TitleAlignXM().m_value = 2;
    TitleAlignYM().m_value = 2;
    StateM().m_value = ec_UiComboState::normal;
}

UiCombo::~UiCombo()
{
    m_back_mesh.ResetObj();
    m_caption_mesh.ResetObj();
}

void UiCombo::Refresh()
{
    if (!IsDirt())
        return;
    const UiOptions& opt = UiOptions::Get();
    int first = 11;
    switch (State().m_value) {
    case ec_UiComboState::highlight:
        first = 13;
        break;
    case ec_UiComboState::selected:
        first = 15;
        break;
    case ec_UiComboState::dimmed:
        first = 17;
        break;
    default:
        break;
    }
    UiRoot& root = UiRootM();
    const FltBox2& b = Box();
    if (BoxTag().IsDirt()) {
        s_GxVert_PosCol quad[6];
        BoxQuad(quad, b, opt.Color(first));
        m_back_mesh->SetTriangles(quad, 6);
        m_back_mesh->material = &root.DefaultMaterial.ObjM();
    }
    if (TitleTag().IsDirt())
        LayCaption(m_caption_mesh.ObjM(), root.Font10.ObjM(), b, opt.Color(first + 1), Title().m_value.String(),
                   TitleAlignX(), TitleAlignY());
    UiBox::Refresh();
}

void UiCombo::RefreshMinSize()
{
    const float line = UiOptions::Get().LineHeight;
    m_min_size = Vec2<float>(line, line);
}

void UiCombo::Draw()
{
    DrawGx& list = UiRootM().DrawList.ObjM();
    list.AddToList(&m_back_mesh.ObjM(), 1);
    list.AddToList(&m_caption_mesh.ObjM(), 1);
    UiBox::Draw();
}

bool UiCombo::ProcessWndEvent(const WndEvent&)
{
    return false;
}
