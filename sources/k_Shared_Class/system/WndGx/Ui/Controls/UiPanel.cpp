#include "system/WndGx/Ui/Controls/UiPanel.h"

#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiHelpers.h"

UiPanel::UiPanel()
{
    m_back_mesh.MoveObj(MeshGx::New());
}

UiPanel::~UiPanel()
{
    m_back_mesh.ResetObj();
}

void UiPanel::Refresh()
{
    if (!IsDirt())
        return;
    if (BoxTag().IsDirt()) {
        s_GxVert_PosCol quad[6];
        BoxQuad(quad, Box(), UiOptions::Get().Color(1));
        m_back_mesh->SetTriangles(quad, 6);
        m_back_mesh->material = &UiRootM().DefaultMaterial.ObjM();
    }
    UiBox::Refresh();
}

void UiPanel::Draw()
{
    UiRootM().DrawList->AddToList(&m_back_mesh.ObjM(), 1);
    UiBox::Draw();
}
