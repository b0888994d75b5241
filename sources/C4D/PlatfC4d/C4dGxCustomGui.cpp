#include "C4D/PlatfC4d/C4dGxCustomGui.h"

#include <cstring>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGxControl.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/Registration.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/RenderTargetGx.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"

namespace {

constexpr Int32 kDataTypeId = 1035305;
constexpr Int32 kCustomGuiId = 1035304;
constexpr Int32 kLibraryVersion = 1000;
constexpr Int32 kLibrarySize = 520;
constexpr Int32 kDataTypeInfo = 133;

// The host keeps the library's table for as long as the module is loaded.
unsigned char s_custom_gui_lib[kLibrarySize];

// The description entries of GetDefaultProperties: the custom GUI to use, and
// whether the parameter can be animated.
constexpr Int32 DESC_CUSTOMGUI = 21;
constexpr Int32 DESC_ANIMATE = 10;

// The settings entry that names the preview control, and the custom GUI's
// group and area gadgets.
constexpr Int32 kControlEntry = 101;
constexpr Int32 kGroupId = 1000;
constexpr Int32 kAreaId = 2000;

} // namespace

C4dGxUserArea::C4dGxUserArea()
{
    m_wnd.MoveObj(new SfWndGx());
    m_wnd->SetPixelSize(c_Size, c_Size);
    UiRoot* root = new UiRoot();
    root->AllocGx();
    m_wnd->ConnectAdd(root);
    m_target.MoveObj(RenderTargetGx::New());
    m_target->Create(c_Size, c_Size, true);
    UiRoot& r = m_wnd->UiRootM();
    ASRT(r.DrawList.IsObj());
    ASRT(m_target->IsThisSM());
    r.DrawList->SetDefaultTarget(SSlave<RenderTargetGx>(&m_target.ObjM()));
    m_wnd->SetSize(c_Size, c_Size);
    m_bitmap = BaseBitmap::Alloc();
    if (m_bitmap != nullptr)
        (void)m_bitmap->Init(c_Size, c_Size, 24, 0);
    m_buffer.reset(new unsigned char[c_BufferSize]);
}

C4dGxUserArea::~C4dGxUserArea()
{
    if (m_wnd.IsObj()) {
        m_wnd->Close();
        m_wnd.ResetObj();
    }
    if (m_bitmap != nullptr)
        BaseBitmap::Free(m_bitmap);
    m_buffer.reset();
    m_target.ResetObj();
}

Bool C4dGxUserArea::GetMinSize(Int32& w, Int32& h)
{
    w = c_Size;
    h = c_Size;
    return true;
}

void C4dGxUserArea::DrawMsg(Int32 x1, Int32 y1, Int32 x2, Int32 y2, const BaseContainer&)
{
    OffScreenOn();
    if (m_wnd.IsEmpty()) {
        DrawSetPen(Vector(0, 0, 0));
        DrawRectangle(x1, y1, x2, y2);
        return;
    }
    m_wnd->Frame();
    m_wnd->Draw();
    unsigned char* buf = m_buffer.get();
    m_wnd->UiRootM().DrawList->ReadPixels(0, 0, c_Size, c_Size, buf, 0);
    if (m_bitmap == nullptr)
        return;
    for (Int32 k = 0; k < c_Size; k++) {
        const unsigned char* row = buf + 360 * k;
        for (Int32 i = 0; i < c_Size; i++)
            m_bitmap->SetPixel(i, c_Size - 1 - k, row[3 * i], row[3 * i + 1], row[3 * i + 2]);
    }
    DrawBitmap(m_bitmap, 0, 0, c_Size, c_Size, 0, 0, c_Size, c_Size, 0);
}

Bool C4dGxUserArea::InputEvent(const BaseContainer& msg)
{
    return msg.GetInt32(BFM_INPUT_DEVICE, 0) == BFM_INPUT_MOUSE;
}

C4dGxCustomGui::C4dGxCustomGui(const BaseContainer& settings, BasePlugin* plugin) : iCustomGui(settings, plugin)
{
    // The entry names a live control by its token, never by its address:
    // the host builds the GUI later, when the control may have gone.
    if (PanGxControl* control = C4dGxControl::FindByToken(settings.GetVoid(kControlEntry)))
        m_control = static_cast<Cell*>(control);
}

C4dGxCustomGui::~C4dGxCustomGui()
{
    m_control.Release();
}

Bool C4dGxCustomGui::CreateLayout()
{
    GroupBegin(kGroupId, 59, 2, 1, String(), 0, 0, 0);
    GroupSpace(0, 0);
    AddUserArea(kAreaId, 8, C4dGxUserArea::c_Size, C4dGxUserArea::c_Size);
    AttachUserArea(m_area, kAreaId, 4);
    if (Cell* control = m_control.ObjMP()) {
        SfWndGx* window = m_area.WindowP();
        ASRT(window != nullptr && window->IsThisSM());
        (void)control->Processing(*window);
    }
    GroupEnd();
    return iCustomGui::CreateLayout();
}

Bool C4dGxCustomGui::Command(Int32 id, const BaseContainer& msg)
{
    if (id != kAreaId)
        return iCustomGui::Command(id, msg);
    BaseContainer action(msg);
    action.SetInt32(BFM_ACTION_ID, GetId());
    action.SetData(BFM_ACTION_VALUE, GetData().GetValue());
    SendParentMessage(action);
    m_area.Redraw(false);
    return true;
}

Bool C4dGxCustomGui::SetData(const TriState<GeData>& data)
{
    if (data.GetValue().GetCustomDataType(kDataTypeId) != nullptr)
        m_area.Redraw(false);
    return true;
}

TriState<GeData> C4dGxCustomGui::GetData()
{
    TriState<GeData> out;
    out.Add(GeData(kDataTypeId, m_data));
    return out;
}

Int32 C4dGxCustomDataTypeClass::GetId()
{
    return kDataTypeId;
}

CustomDataType* C4dGxCustomDataTypeClass::AllocData()
{
    return new C4dGxCustomDataType();
}

void C4dGxCustomDataTypeClass::FreeData(CustomDataType* data)
{
    delete data;
}

Bool C4dGxCustomDataTypeClass::CopyData(const CustomDataType* src, CustomDataType* dst, AliasTrans*)
{
    return src != nullptr && dst != nullptr;
}

Int32 C4dGxCustomDataTypeClass::Compare(const CustomDataType*, const CustomDataType*)
{
    return 0;
}

Bool C4dGxCustomDataTypeClass::WriteData(const CustomDataType*, HyperFile*)
{
    return true;
}

Bool C4dGxCustomDataTypeClass::ReadData(CustomDataType*, HyperFile*, Int32)
{
    return true;
}

const char* C4dGxCustomDataTypeClass::GetResourceSym()
{
    return "C4DGXCUSTOMDATA";
}

void C4dGxCustomDataTypeClass::GetDefaultProperties(BaseContainer& data)
{
    data.SetInt32(DESC_CUSTOMGUI, kCustomGuiId);
    data.SetInt32(DESC_ANIMATE, 0);
}

Int32 C4dGxCustomGuiData::GetId()
{
    return kCustomGuiId;
}

void* C4dGxCustomGuiData::Alloc(const BaseContainer& settings)
{
    C4dGxCustomGui* gui = new C4dGxCustomGui(settings, GetPlugin());
    return gui != nullptr ? gui->DialogHandle() : nullptr;
}

void C4dGxCustomGuiData::Free(void* dialog, void* gui)
{
    if (dialog != nullptr && gui != nullptr)
        delete static_cast<GeDialog*>(gui);
}

const char* C4dGxCustomGuiData::GetResourceSym()
{
    return "C4DGXCUSTOMGUI";
}

Int32 C4dGxCustomGuiData::GetResourceDataType(Int32*& table)
{
    static Int32 s_types[] = {kDataTypeId};
    table = s_types;
    return 1;
}

bool RegisterGxCustomGui()
{
    if (!RegisterCustomDataTypePlugin("C4dGxCustomDataType", kDataTypeInfo, new C4dGxCustomDataTypeClass(), 1))
        return false;
    std::memset(s_custom_gui_lib, 0, sizeof(s_custom_gui_lib));
    FillCustomGuiLib(s_custom_gui_lib, kLibrarySize);
    if (!InstallLibrary(kCustomGuiId, s_custom_gui_lib, kLibraryVersion, kLibrarySize))
        return false;
    return RegisterCustomGuiPlugin("C4dGxCustomData", 0, new C4dGxCustomGuiData());
}
