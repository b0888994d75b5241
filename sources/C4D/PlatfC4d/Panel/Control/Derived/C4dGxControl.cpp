#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGxControl.h"

#include <unordered_map>

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"

namespace {

std::unordered_map<std::uintptr_t, C4dGxControl*>& Live()
{
    static std::unordered_map<std::uintptr_t, C4dGxControl*> live;
    return live;
}

// Tokens are never reused, so a stale one stays unknown.
std::uintptr_t NewToken(C4dGxControl* control)
{
    static std::uintptr_t last = 0;
    Live()[++last] = control;
    return last;
}

} // namespace

C4dGxControl::C4dGxControl() : m_token(NewToken(this)) {}

C4dGxControl::C4dGxControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
    : PanGxControl(id, path, name, condition), m_token(NewToken(this))
{
}

C4dGxControl::~C4dGxControl()
{
    Live().erase(m_token);
    m_area.ResetObj();
}

PanGxControl* C4dGxControl::FindByToken(void* token)
{
    auto it = Live().find(reinterpret_cast<std::uintptr_t>(token));
    return it != Live().end() ? it->second : nullptr;
}

void C4dGxControl::CreateC4DWindowControl(GeListNode*, const DescID* single, Description* description)
{
    if (description == nullptr || !IsDescAsked(m_id, c_DescTypeGx, single))
        return;
    BaseContainer settings = GetCustomDataTypeDefault(c_DescTypeGx);
    settings.SetVoid(101, Token());
    settings.SetInt32(10, 0);
    SetDescParameter(*description, m_id, c_DescTypeGx, settings, m_parent_id);
}

void C4dGxControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddStaticText(-1, 24, 0, 0, HostString(""), 0);
    if (m_area.IsEmpty())
        m_area.MoveObj(new C4dGxUserArea());
    dlg.AddUserArea(m_id, 7, C4dGxUserArea::c_Size, C4dGxUserArea::c_Size);
    dlg.AttachUserArea(m_area.ObjM(), m_id, 4);
    if (SfWndGx* window = m_area->WindowP())
        (void)Processing(*window);
}
