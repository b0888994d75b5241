#include "C4D/_Tools/C4dPlatfChoiceToolHCell.h"

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_Tools/C4dPlatfChoiceTool.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/HostCalls.h"
#include "platform/host/sdk/PanelHost.h"

SObject<C4dPlatfChoiceToolHCell> C4dPlatfChoiceToolHCell::s_holder;

namespace {

constexpr std::int32_t kChoiceToolId = 1037972;

} // namespace

SSlave<Cell> C4dPlatfChoiceToolHCell::Processing(const Cell& msg)
{
    if (msg.CellSKey() == CellKey::C4dChoiceToolHCell_Edit)
        Edit();
    return SSlave<Cell>();
}

void C4dPlatfChoiceToolHCell::Edit()
{
    BaseDocument* doc = GetActiveDocument();
    if (doc == nullptr)
        return;
    Bool several = false;
    BaseObject* op = DocumentSingleActiveObject(doc, &several);
    if (op == nullptr || several)
        return;
    if (!C4dPluginDescTable::IsDerivedFromGObj(op->GetType()))
        return;
    if (doc->GetAction() != kChoiceToolId) {
        doc->SetAction(kChoiceToolId);
        doc->SetActiveObject(op, 0);
        op->Message(7, nullptr);
    }
    auto* data = static_cast<C4dObject*>(op->GetNodeData());
    if (data == nullptr || C4dPluginDescTable::FindByCellSKey(data->GObjC().CellSKey()) == nullptr)
        return;
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    C4dPlatfChoiceTool::EndEditFocusObj(doc, scene);
    C4dPlatfChoiceTool::BeginEditObj(doc, scene, SSlave<C4dObject>(data->ThisSMM()), 2, op);
}

void C4dPlatfChoiceToolHCell::ConnectPanel()
{
    NumPanel& panel = PanelM();
    panel.AddRootHCell(*this, 0);
    if (g_opt.IsObj())
        panel.AddRootHCell(g_opt.ObjM(), 1);
    SSlave<AutoParentOpt> auto_parent = FocusAutoParentOpt();
    if (auto_parent.IsObj())
        panel.AddRootHCell(auto_parent.ObjM(), 1);
    panel.IniPanel(C4DNumPanel_C4dPlatfChoiceToolHCell::Instance());
}

void C4dPlatfChoiceToolHCell::RebuildPanel(GeDialog& dialog)
{
    NumPanel& panel = PanelDirt();
    panel.Clear();
    ConnectPanel();
    static_cast<C4dNumPanel&>(panel).CreateDialogLayout(dialog);
}

SSlave<AutoParentOpt> C4dPlatfChoiceToolHCell::FocusAutoParentOpt()
{
    if (!g_opt.IsObj())
        return SSlave<AutoParentOpt>();
    const Scene& scene = C4dScene::ActiveScene();
    if (!scene.IsFocus())
        return SSlave<AutoParentOpt>();
    Opt& opt = g_opt.ObjM();
    if (scene.IsFocusChoiceInherited(CellKey::BoolObj))
        return SSlave<AutoParentOpt>(&opt.BoolAutoParentM());
    for (std::uint64_t key : {CellKey::FloorObj, CellKey::ShinglesObj, CellKey::AutoRoofObj, CellKey::ExtendRoofObj})
        if (scene.IsFocusChoiceInherited(key))
            return SSlave<AutoParentOpt>(&opt.PickAutoParentM());
    for (std::uint64_t key : {CellKey::WinDoorObj, CellKey::WindowObj})
        if (scene.IsFocusChoiceInherited(key))
            return SSlave<AutoParentOpt>(&opt.WindowAutoParentM());
    return SSlave<AutoParentOpt>();
}

C4DNumPanel_C4dPlatfChoiceToolHCell::C4DNumPanel_C4dPlatfChoiceToolHCell(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    // No Ucs is among this panel's roots: the corner binds the options.
    Ucs::AddSnapPanel(*this, helper, true, false);
    AddGroupControl(helper, TagPath(), 0, "Auto Parent", 1);
    // No root of this panel is a choice: "Change Parent" stays unbound.
    AddParentPanel(*this, helper);
    PreprocessIDs();
}

C4DNumPanel_C4dPlatfChoiceToolHCell& C4DNumPanel_C4dPlatfChoiceToolHCell::Instance()
{
    static SObject<C4DNumPanel_C4dPlatfChoiceToolHCell> s_instance;
    if (s_instance.IsEmpty())
        s_instance.MoveObj(new C4DNumPanel_C4dPlatfChoiceToolHCell(CellKey::C4dPlatfChoiceToolHCell));
    return s_instance.ObjM();
}
