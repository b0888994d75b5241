#include "C4D/_Tools/C4dPlatfChoiceTool.h"

#include <cstdint>
#include <string>

#include "C4D/PlatfC4d/C4dEvent.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dToolSteps.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "C4D/_Tools/C4dPlatfChoiceToolHCell.h"
#include "Scene/Modules/BUndo.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Opt/OptionsIO.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sdk/HostCalls.h"

namespace {

constexpr Int32 kDocMode = 11;
constexpr Int32 kIdleTool = 200000083;
constexpr Int32 kRedraw = 1282;
constexpr Int32 kCursorFocus = 4;
constexpr Int32 kCursorIdle = 2;
constexpr Int32 kBaseObjectType = 5155;
constexpr Int32 kMsgEdit = 7;
constexpr Int32 kMsgSelection = 7;
constexpr Int32 kMsgChanged = 200000096;
constexpr Int32 kMsgDocument = 1001078;
constexpr Int32 kMsgState = 200000285;
constexpr Int32 kDialogCore = 0x4D63694D;
constexpr Int32 kDialogCoreKey = 0x4D636949;
constexpr Int32 kDialogCoreFocus = 0x6472636C;
constexpr Int32 kLayoutFlags = 56;

bool IsPlugin(const BaseObject* op)
{
    return op != nullptr && C4dPluginDescTable::IsDerivedFromGObj(op->GetType());
}

bool IsFocusChoiceOf(const Scene& scene, const C4dObject& obj)
{
    return scene.IsFocusChoice() && scene.FocusC().m_choice.ObjP() == const_cast<C4dObject&>(obj).GObjP();
}

void SaveAllOptions()
{
    SaveOptions(g_c4options, g_opt);
}

Vec3<double> ActiveObjectPos(BaseDocument* doc)
{
    const BaseObject* op = doc->GetActiveObject();
    if (op == nullptr)
        return Vec3<double>(0, 0, 0);
    const Vector off = op->GetMg().off;
    return Vec3<double>(off.x, off.y, off.z);
}

} // namespace

C4dPlatfChoiceTool::C4dPlatfChoiceTool() : m_selection(AtomArray::Alloc())
{
    C4dPlatfChoiceToolHCell::s_holder.ResetObj();
    auto* cell = new C4dPlatfChoiceToolHCell(this);
    cell->AllocTags();
    C4dPlatfChoiceToolHCell::s_holder.MoveObj(cell);
}

C4dPlatfChoiceTool::~C4dPlatfChoiceTool()
{
    if (m_selection != nullptr)
        AtomArray::Free(m_selection);
}

Bool C4dPlatfChoiceTool::InitTool(BaseDocument* doc, BaseContainer& data, BaseThread* bt)
{
    doc->SetMode(kDocMode);
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    if (!scene.IsFocus()) {
        BaseObject* op = doc->GetActiveObject();
        if (IsPlugin(op))
            if (C4dObject* obj = NodeC4dObject(op))
                scene.NewFocus(obj->GObjC().CellSKey());
        doc->SetAction(kPluginId);
    }
    return ToolData::InitTool(doc, data, bt);
}

void C4dPlatfChoiceTool::FreeTool(BaseDocument* doc, BaseContainer& data)
{
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    EndEditFocusObj(doc, scene);
    scene.DropFocus();
    ToolData::FreeTool(doc, data);
}

Bool C4dPlatfChoiceTool::MouseInput(BaseDocument* doc, BaseContainer& /*data*/, BaseDraw* bd, EditorWindow* win,
                                    const BaseContainer& msg)
{
    Float x = msg.GetFloat(BFM_INPUT_X, 0.0);
    Float y = msg.GetFloat(BFM_INPUT_Y, 0.0);
    const Int32 qualifier = msg.GetInt32(BFM_INPUT_QUALIFIER, 0);
    const Int32 channel = msg.GetInt32(BFM_INPUT_CHANNEL, 0);
    C4dScene& scene = C4dScene::FindOrCreate(doc);

    if (channel == BFM_INPUT_MOUSERIGHT) {
        if (scene.IsFocusChoice()) {
            EndEditFocusObj(doc, scene);
            doc->SetAction(kPluginId);
            SaveAllOptions();
        } else {
            if (scene.IsFocus())
                scene.DropFocus();
            doc->SetAction(kIdleTool);
        }
    } else if (channel == BFM_INPUT_MOUSELEFT) {
        if (scene.IsFocus() && scene.FocusC().m_type == 0) {
            const C4dPluginDescTableItem* item = C4dPluginDescTable::FindByCellSKey(scene.FocusC().ChoiceSKey());
            ASRT(item != nullptr);
            const Int32 id = item->PluginId();
            if (!Cell::IsInherited(scene.FocusC().ChoiceSKey(), CellKey::GObj)) {
                ASRT(Cell::IsInherited(scene.FocusC().ChoiceSKey(), CellKey::Util));
                doc->SetAction(id);
                return false;
            }
            BUndo& undo = scene.UndoM();
            undo.UndoStarted(scene, "FEATURE DISABLED IN RELEASE!", "C4dPlatfChoiceTool::MouseInput()");
            ASRT(scene.IsFocus());
            // The new object picks its parent under the press (the auto-parent
            // mode "picked"), so the event shows the press before the object
            // exists, whatever cursor request came last.
            auto& vp = static_cast<C4dViewport&>(scene.ViewportM());
            vp.Setup(bd, Vec3<double>(0, 0, 0));
            static_cast<C4dEvent&>(scene.EventM()).Setup(Vec3<double>(x, y, 0), qualifier, 0, nullptr, doc, bd, &vp);
            BaseObject* op = BaseObject::Alloc(id);
            C4dObject* obj = op != nullptr ? NodeC4dObject(op) : nullptr;
            if (obj != nullptr)
                obj->GObjM().ConnectOpt();
            if (obj == nullptr || !BeginEditObj(doc, scene, SSlave<C4dObject>(obj->ThisSMM()), 1, op)) {
                if (op != nullptr)
                    BaseObject::Free(op);
                undo.UndoEndedRevert(scene);
            } else {
                doc->InsertObject(op, nullptr, nullptr);
                static_cast<C4dUndo&>(undo).C4dObjectCreated(doc, op);
                obj->BindWrap(op, 16);
                doc->SetActiveObject(op, 0);
                ActiveObjectManager_SetObject(1, op, 2);
                op->Message(kMsgEdit);
                obj->GObjM().SyncPlatfCSys(C4dObject::ToCSys(op->GetMg()), 2);
                HostGeneralCall1416();
                EventAdd(0);
            }
        }
        // A press with nothing to edit has dropped the focus: it is ignored.
        if (SyncFocusWithActiveObject(doc, scene) && scene.IsFocusChoice()) {
            BaseObject* op = doc->GetActiveObject();
            C4dObject& obj = *NodeC4dObject(op);
            obj.MouseEvent(op, doc, bd, qualifier, 0, x, y);
            DrawViews(kRedraw);
            RunDragSteps(win, x, y, [&](Float at_x, Float at_y) {
                obj.MouseEvent(op, doc, bd, qualifier, 2, at_x, at_y);
                DrawViews(kRedraw);
            });
            obj.MouseEvent(op, doc, bd, qualifier, 1, x, y);
            if (win->MouseDragEnd() == MOUSEDRAGRESULT_ESCAPE)
                doc->DoUndo(true);
            SaveAllOptions();
        }
        ASRT("Undo was not ended! It should be ended in scene Mouse function!" && !scene.UndoC().IsActive());
    } else if (channel != BFM_INPUT_MOUSEMOVE) {
        return false;
    }
    DrawViews(kRedraw);
    EventAdd(0);
    return true;
}

Bool C4dPlatfChoiceTool::KeyboardInput(BaseDocument* doc, BaseContainer& /*data*/, BaseDraw* /*bd*/, EditorWindow* /*win*/,
                                       const BaseContainer& msg)
{
    if (msg.GetInt32(BFM_INPUT_CHANNEL, 0) != KEY_ESC)
        return false;
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    if (scene.IsFocusChoice()) {
        EndEditFocusObj(doc, scene);
        SaveAllOptions();
    } else if (scene.IsFocus()) {
        scene.DropFocus();
    }
    return true;
}

Int32 C4dPlatfChoiceTool::Draw(BaseDocument* doc, BaseContainer& /*data*/, BaseDraw* bd, BaseDrawHelp* /*bh*/, BaseThread* /*bt*/,
                               Int32 flags)
{
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    const BaseObject* op = doc->GetActiveObject();
    if ((flags & TOOLDRAWFLAGS_HIGHLIGHT) != 0) {
        C4dViewport vp;
        vp.Setup(bd, ActiveObjectPos(doc));
        scene.Draw(vp);
    }
    return IsPlugin(op) && scene.IsFocusChoice() ? 1 : 0;
}

SubDialog* C4dPlatfChoiceTool::AllocSubDialog(BaseContainer* /*bc*/)
{
    auto* dialog = new C4dPlatfChoiceToolDialog();
    if (dialog == nullptr)
        return nullptr;
    if (C4dPlatfChoiceToolHCell::s_holder.IsObj())
        C4dPlatfChoiceToolHCell::s_holder.ObjM().ConnectPanel();
    return dialog;
}

Bool C4dPlatfChoiceTool::GetCursorInfo(BaseDocument* doc, BaseContainer& /*data*/, BaseDraw* bd, Float x, Float y, BaseContainer& bc)
{
    if (bc.GetId() == BFM_CURSORINFO_REMOVE)
        return true;
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    bc.SetInt32(RESULT_CURSOR, scene.IsFocus() ? kCursorFocus : kCursorIdle);
    scene.MouseHover(bd, x, y);
    return true;
}

Int32 C4dPlatfChoiceTool::GetState(BaseDocument* /*doc*/)
{
    return CMD_ENABLED;
}

Bool C4dPlatfChoiceTool::Message(BaseDocument* doc, BaseContainer& data, Int32 type, void* t_data)
{
    if (type == kMsgSelection || type == kMsgChanged) {
        C4dScene& scene = C4dScene::FindOrCreate(doc);
        AtomArray* now = AtomArray::Alloc();
        if (now != nullptr && m_selection != nullptr) {
            doc->GetActiveObjects(*now, 0);
            // The host's undo and redo read the edited object anew under the
            // same node: the selection looks as it was, but the focus has lost
            // its choice, and a press would start a new object.
            const bool choice_lost = scene.IsFocus() && !scene.IsFocusChoice() && scene.FocusC().m_type != 0;
            if (!SameAtoms(*now, *m_selection) || choice_lost) {
                CopyAtoms(*m_selection, *now);
                const Int32 count = now->GetCount();
                auto* op = count == 1 ? static_cast<BaseObject*>(now->GetIndex(0)) : nullptr;
                C4dObject* obj = IsPlugin(op) ? NodeC4dObject(op) : nullptr;
                // An object taken away by the undo ends its creation or edit:
                // the focus goes with it, or the next press would start
                // another object of its class.
                if (count != 1) {
                    if (choice_lost)
                        scene.DropFocus();
                    else
                        scene.EndFocusChoice();
                    doc->SetAction(kPluginId);
                } else if (!scene.IsFocus()) {
                } else if (!scene.IsFocusChoice()) {
                    if (obj == nullptr) {
                        if (choice_lost)
                            scene.DropFocus();
                        doc->SetAction(kPluginId);
                    } else if (!IsFocusChoiceOf(scene, *obj)) {
                        obj->BindWrap(op, 16);
                        BeginEditObj(doc, scene, SSlave<C4dObject>(obj->ThisSMM()), 2, op);
                        doc->SetActiveObject(op, 0);
                    }
                } else if (!op->IsInstanceOf(kBaseObjectType) || obj == nullptr) {
                    scene.EndFocusChoice();
                    doc->SetAction(kPluginId);
                } else if (!IsFocusChoiceOf(scene, *obj)) {
                    SyncFocusWithActiveObject(doc, scene);
                }
            }
        }
        if (now != nullptr)
            AtomArray::Free(now);
    } else if (type == kMsgDocument) {
        const Int32 kind = DocumentMessageKind(t_data);
        if (kind == 1013 || kind == 1014) {
            BaseDocument* target = DocumentMessageDoc(t_data);
            SyncFocusWithActiveObject(target, C4dScene::FindOrCreate(target));
        }
    } else if (type == kMsgState) {
        SetToolStateAnswer(t_data);
    }
    return ToolData::Message(doc, data, type, t_data);
}

bool C4dPlatfChoiceTool::BeginEditObj(BaseDocument* doc, C4dScene& scene, const SSlave<C4dObject>& obj, int mode, BaseObject* op)
{
    if (scene.IsFocus())
        scene.DropFocus();
    ASRT(obj.IsObj());
    C4dObject& data = const_cast<C4dObject&>(obj.Obj());
    scene.NewFocus(data.GObjC().CellSKey());
    ASRT(!scene.IsFocusChoice());
    return data.BeginEdit(mode, doc, op);
}

void C4dPlatfChoiceTool::EndEditFocusObj(BaseDocument* doc, C4dScene& scene)
{
    if (!scene.IsFocusChoice() || !scene.IsFocusChoiceInherited(CellKey::GObj))
        return;
    auto& gobj = static_cast<GObj&>(scene.FocusM().m_choice.ObjM());
    ASRT(gobj.WrapSL().IsObj() && dynamic_cast<const C4dWrap*>(&gobj.WrapSL().Obj()) != nullptr);
    static_cast<const C4dWrap&>(gobj.WrapSL().Obj()).NodeObjM().EndEdit(doc);
}

bool C4dPlatfChoiceTool::SyncFocusWithActiveObject(BaseDocument* doc, C4dScene& scene)
{
    BaseObject* op = doc->GetActiveObject();
    C4dObject* obj = IsPlugin(op) ? NodeC4dObject(op) : nullptr;
    if (obj == nullptr) {
        EndEditFocusObj(doc, scene);
        scene.DropFocus();
        return false;
    }
    if (IsFocusChoiceOf(scene, *obj))
        return true;
    EndEditFocusObj(doc, scene);
    obj->BindWrap(op, 16);
    BeginEditObj(doc, scene, SSlave<C4dObject>(obj->ThisSMM()), 2, op);
    doc->SetActiveObject(op, 0);
    return true;
}

C4dPlatfChoiceToolDialog::~C4dPlatfChoiceToolDialog()
{
    if (C4dPlatfChoiceToolHCell::s_holder.IsObj())
        C4dPlatfChoiceToolHCell::s_holder.ObjM().PanelM().Clear();
}

Bool C4dPlatfChoiceToolDialog::CreateLayout()
{
    C4dScene::FindOrCreate(GetActiveDocument());
    GroupBegin(5000, kLayoutFlags, 1, 0, String(""), 0);
    GroupBegin(5001, kLayoutFlags, 2, 1, String(""), 0);
    AddStaticText(5002, 0, 0, 0, String("Choice:"), 0);
    m_combo_id = kComboId;
    AddComboBox(kComboId, kLayoutFlags);
    GroupEnd();
    GroupEnd();
    const Container<C4dPluginDescTableItem>& items = C4dPluginDescTable::Items();
    for (int i = 0; i < items.Count(); i++) {
        const C4dPluginDescTableItem& item = items.Get(i);
        if (!item.IsInMenu())
            continue;
        String text = item.Name();
        text += "&i";
        text += std::to_string(item.PluginId()).c_str();
        text += "&";
        AddChild(kComboId, i, text);
    }
    if (C4dPlatfChoiceToolHCell::s_holder.IsObj())
        static_cast<C4dNumPanel&>(C4dPlatfChoiceToolHCell::s_holder.ObjM().PanelM()).CreateDialogLayout(*this);
    return true;
}

Bool C4dPlatfChoiceToolDialog::Command(Int32 id, const BaseContainer& /*msg*/)
{
    const bool cell = C4dPlatfChoiceToolHCell::s_holder.IsObj();
    if (id == m_combo_id) {
        Int32 entry = -1;
        GetInt32(kComboId, entry);
        const Container<C4dPluginDescTableItem>& items = C4dPluginDescTable::Items();
        if (entry >= 0 && entry < items.Count()) {
            const C4dPluginDescTableItem& item = items.Get(entry);
            BaseDocument* doc = GetActiveDocument();
            C4dScene& scene = C4dScene::FindOrCreate(doc);
            C4dPlatfChoiceTool::EndEditFocusObj(doc, scene);
            if (scene.IsFocus())
                scene.DropFocus();
            scene.NewFocus(item.CellSKey());
            if (C4dPluginDescTable::IsDerivedFromUtil(item.PluginId()))
                doc->SetAction(item.PluginId());
            else if (cell)
                C4dPlatfChoiceToolHCell::s_holder.ObjM().RebuildPanel(*this);
            DrawViews(kRedraw);
        }
    }
    if (cell)
        static_cast<C4dNumPanel&>(C4dPlatfChoiceToolHCell::s_holder.ObjM().PanelM()).ProcessDialogCommand(id);
    return true;
}

Int32 C4dPlatfChoiceToolDialog::Message(const BaseContainer& msg, BaseContainer& result)
{
    const bool cell = C4dPlatfChoiceToolHCell::s_holder.IsObj();
    if (msg.GetId() == kDialogCore && msg.GetInt32(kDialogCoreKey, 0) == kDialogCoreFocus) {
        const C4dScene& scene = C4dScene::FindOrCreate(GetActiveDocument());
        if (scene.IsFocus()) {
            const Container<C4dPluginDescTableItem>& items = C4dPluginDescTable::Items();
            for (int i = 0; i < items.Count(); i++) {
                if (items.Get(i).CellSKey() != scene.FocusC().ChoiceSKey())
                    continue;
                SetInt32(kComboId, i, INT32_MIN, INT32_MAX, 1, false, 0, 0);
                if (cell)
                    C4dPlatfChoiceToolHCell::s_holder.ObjM().RebuildPanel(*this);
                break;
            }
        } else {
            SetInt32(kComboId, -1, INT32_MIN, INT32_MAX, 1, false, 0, 0);
        }
    }
    if (cell)
        static_cast<C4dNumPanel&>(C4dPlatfChoiceToolHCell::s_holder.ObjM().PanelM()).ProcessDialogMessage(msg, result);
    return SubDialog::Message(msg, result);
}
