#include "C4D/_UtilityObjects/C4dPlatfUtilTool.h"

#include "C4D/PlatfC4d/C4dEvent.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dToolSteps.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Opt/OptionsIO.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sdk/HostCalls.h"

namespace {

constexpr Int32 kIdleTool = 200000083;
constexpr Int32 kRedraw = 1282;
constexpr Int32 kCursor = 4;
constexpr Int32 kMsgSelection = 7;
constexpr Int32 kMsgChanged = 200000096;
constexpr Int32 kMsgDocument = 1001078;
constexpr Int32 kMsgState = 200000285;
constexpr int kUtilType = 3;

// One scene event at the pixel (x, y), then the utility's step.
void SendEvent(C4dScene& scene, C4dViewport& vp, BaseDocument* doc, BaseDraw* bd, int qualifier, int kind, Float x, Float y)
{
    static_cast<C4dEvent&>(scene.EventM()).Setup(Vec3<double>(x, y, 0), qualifier, kind, nullptr, doc, bd, &vp);
    scene.Mouse();
    scene.Modify();
}

} // namespace

C4dPlatfUtilTool::C4dPlatfUtilTool() : m_selection(AtomArray::Alloc())
{
    m_this.MoveObjM(this);
}

C4dPlatfUtilTool::~C4dPlatfUtilTool()
{
    if (m_selection != nullptr)
        AtomArray::Free(m_selection);
}

Int32 C4dPlatfUtilTool::PluginId() const
{
    const C4dPluginDescTableItem* item = C4dPluginDescTable::FindByCellSKey(UtilC().CellSKey());
    ASRT(item != nullptr);
    return item->PluginId();
}

Bool C4dPlatfUtilTool::InitTool(BaseDocument* doc, BaseContainer& data, BaseThread* bt)
{
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    scene.NewFocus(UtilC().CellSKey());
    UtilM().IniScene(SSlave<Scene>(&scene));
    FocusChoiceOptTags(UtilM());
    static_cast<C4dNumPanel&>(PanM()).m_host_data = &data;
    PanM().SetLive(false);
    return ToolData::InitTool(doc, data, bt);
}

void C4dPlatfUtilTool::FreeTool(BaseDocument* doc, BaseContainer& data)
{
    if (IsUtil()) {
        // The utility's focus ends with its tool, as a right press ends it:
        // the objects' edit copies and snapshots go with it, so that the
        // next utility starts from their meshes and matrices as they are now.
        C4dScene& scene = C4dScene::FindOrCreate(doc);
        if (scene.IsFocusChoice() && scene.FocusC().m_choice.ObjP() == UtilP())
            scene.EndFocusChoice();
        UtilM().ReleaseScene();
        UnfocusChoiceOptTags(UtilM());
    }
    ToolData::FreeTool(doc, data);
}

Bool C4dPlatfUtilTool::MouseInput(BaseDocument* doc, BaseContainer& /*data*/, BaseDraw* bd, EditorWindow* win, const BaseContainer& msg)
{
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    Float x = msg.GetFloat(BFM_INPUT_X, 0.0);
    Float y = msg.GetFloat(BFM_INPUT_Y, 0.0);
    const Int32 qualifier = msg.GetInt32(BFM_INPUT_QUALIFIER, 0);
    auto& vp = static_cast<C4dViewport&>(scene.ViewportM());
    vp.Setup(bd, Vec3<double>(0, 0, 0));
    const Int32 channel = msg.GetInt32(BFM_INPUT_CHANNEL, 0);
    if (channel == BFM_INPUT_MOUSELEFT) {
        // A press works on the objects selected now, whether or not the host
        // told the tool of the change before it.
        FollowSelection(doc);
        if (!scene.IsFocusChoice() || scene.FocusC().m_choice.ObjP() != UtilP()) {
            PanM().SetLive(true);
            scene.SetFocusChoice(kUtilType, SSlave<Choice>(&UtilM()));
        }
        doc->SetAction(PluginId());
        SendEvent(scene, vp, doc, bd, qualifier, 0, x, y);
        HostGeneralCall1416();
        DrawViews(kRedraw);
        RunDragSteps(win, x, y, [&](Float at_x, Float at_y) {
            SendEvent(scene, vp, doc, bd, qualifier, 2, at_x, at_y);
            DrawViews(kRedraw);
        });
        SendEvent(scene, vp, doc, bd, qualifier, 1, x, y);
        if (win->MouseDragEnd() == MOUSEDRAGRESULT_ESCAPE)
            doc->DoUndo(true);
        else
            SaveOptions(g_c4options, g_opt);
    } else if (channel == BFM_INPUT_MOUSERIGHT) {
        if (scene.IsFocusChoice()) {
            scene.EndFocusChoice();
            PanM().SetLive(false);
        } else {
            doc->SetAction(kIdleTool);
        }
    } else {
        return false;
    }
    HostGeneralCall1416();
    DrawViews(kRedraw);
    EventAdd(0);
    return true;
}

Int32 C4dPlatfUtilTool::Draw(BaseDocument* doc, BaseContainer& /*data*/, BaseDraw* bd, BaseDrawHelp* /*bh*/, BaseThread* /*bt*/,
                             Int32 flags)
{
    if ((flags & TOOLDRAWFLAGS_HIGHLIGHT) == 0)
        return 0;
    Vec3<double> ref(0, 0, 0);
    if (const BaseObject* op = doc->GetActiveObject()) {
        const Vector off = op->GetMg().off;
        ref = Vec3<double>(off.x, off.y, off.z);
    }
    C4dViewport vp;
    vp.Setup(bd, ref);
    C4dScene::FindOrCreate(doc).Draw(vp);
    return 0;
}

SubDialog* C4dPlatfUtilTool::AllocSubDialog(BaseContainer* /*bc*/)
{
    auto* dialog = new C4dUtilObjDialog(SSlave<C4dPlatfUtilTool>(m_this));
    if (dialog == nullptr)
        return nullptr;
    if (IsUtil())
        UtilM().IniPanel();
    return dialog;
}

Bool C4dPlatfUtilTool::GetCursorInfo(BaseDocument* doc, BaseContainer& /*data*/, BaseDraw* bd, Float x, Float y, BaseContainer& bc)
{
    if (bc.GetId() == BFM_CURSORINFO_REMOVE)
        return true;
    bc.SetInt32(RESULT_CURSOR, kCursor);
    C4dScene::FindOrCreate(doc).MouseHover(bd, x, y);
    return true;
}

Int32 C4dPlatfUtilTool::GetState(BaseDocument* /*doc*/)
{
    return CMD_ENABLED;
}

bool C4dPlatfUtilTool::FollowSelection(BaseDocument* doc)
{
    bool changed = false;
    AtomArray* now = AtomArray::Alloc();
    if (now != nullptr && m_selection != nullptr) {
        doc->GetActiveObjects(*now, 0);
        if (s_platf_node_changed) {
            s_platf_node_changed = false;
            CopyAtoms(*m_selection, *now);
        } else if (!SameAtoms(*now, *m_selection)) {
            CopyAtoms(*m_selection, *now);
            C4dScene& scene = C4dScene::FindOrCreate(doc);
            if (scene.IsFocusChoice()) {
                scene.EndFocusChoice();
                PanM().SetLive(false);
            }
            changed = true;
        }
    }
    if (now != nullptr)
        AtomArray::Free(now);
    return changed;
}

Bool C4dPlatfUtilTool::Message(BaseDocument* doc, BaseContainer& data, Int32 type, void* t_data)
{
    if ((type == kMsgSelection || type == kMsgChanged) && IsUtil()) {
        if (FollowSelection(doc))
            doc->SetAction(PluginId());
    } else if (type == kMsgDocument) {
        const Int32 kind = DocumentMessageKind(t_data);
        if (kind >= 1013 && kind <= 1015) {
            BaseDocument* target = DocumentMessageDoc(t_data);
            C4dScene::FindOrCreate(target).SyncAndRefreshWraps();
        }
    } else if (type == kMsgState) {
        SetToolStateAnswer(t_data);
        return true;
    }
    return ToolData::Message(doc, data, type, t_data);
}

C4dPlatfUtilTool* C4dUtilObjDialog::Usable() const
{
    if (m_tool.IsEmpty())
        return nullptr;
    C4dPlatfUtilTool* tool = const_cast<C4dPlatfUtilTool*>(m_tool.ObjP());
    return tool->IsUtil() ? tool : nullptr;
}

C4dUtilObjDialog::~C4dUtilObjDialog()
{
    if (C4dPlatfUtilTool* tool = Usable())
        tool->PanM().Clear();
}

Bool C4dUtilObjDialog::CreateLayout()
{
    if (C4dPlatfUtilTool* tool = Usable())
        static_cast<C4dNumPanel&>(tool->PanM()).CreateDialogLayout(*this);
    return true;
}

Bool C4dUtilObjDialog::Command(Int32 id, const BaseContainer& msg)
{
    if (C4dPlatfUtilTool* tool = Usable())
        static_cast<C4dNumPanel&>(tool->PanM()).ProcessDialogCommand(id);
    return GeDialog::Command(id, msg);
}

Int32 C4dUtilObjDialog::Message(const BaseContainer& msg, BaseContainer& result)
{
    if (C4dPlatfUtilTool* tool = Usable())
        static_cast<C4dNumPanel&>(tool->PanM()).ProcessDialogMessage(msg, result);
    return SubDialog::Message(msg, result);
}
