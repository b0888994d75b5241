#include "Scene/Modules/Cmd/Derived/Option/OptionCmd.h"

#include "Scene/Modules/Opt/Opt.h"
#include "system/SysIO.h"

namespace {

const SnapOpt& Snap()
{
    return g_opt.Obj().SnapData();
}

// Own mode on, or back to Off when it is on already.
void ToggleUcsMode(int own)
{
    ec_UcsMode& mode = g_opt.ObjM().SnapDataM().ModeDirt();
    mode = mode.Get() == own ? 0 : own;
}

} // namespace

bool AutoUcsCmd::IsChecked() const
{
    return Snap().IsModeAuto();
}

void AutoUcsCmd::Execute(Scene&)
{
    ToggleUcsMode(1);
}

bool FixUcsCmd::IsChecked() const
{
    return Snap().IsModeFix();
}

void FixUcsCmd::Execute(Scene&)
{
    ToggleUcsMode(2);
}

bool GridCmd::IsEnabled() const
{
    return Snap().IsModeAuto() || Snap().IsModeFix();
}

bool GridCmd::IsChecked() const
{
    return Snap().Grid().m_value;
}

void GridCmd::Execute(Scene&)
{
    BoolCell& grid = g_opt.ObjM().SnapDataM().GridDirt();
    grid.m_value = !grid.m_value;
}

void ResetOptCmd::Execute(Scene&)
{
    if (GetSysIO().Question("Reset ORBAK options to default?", ""))
        g_opt.ObjM().ResetToDefaults();
}
