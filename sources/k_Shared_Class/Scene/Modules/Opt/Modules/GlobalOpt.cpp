#include "Scene/Modules/Opt/Modules/GlobalOpt.h"

#include "Scene/Modules/Lib/Lib.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "system/SysIO.h"

e_PAxis PortAxisOpt::PortAxisCode() const
{
    const int v = PortAxis().m_value;
    return e_PAxis(((v % e_PAxis::count) + e_PAxis::count) % e_PAxis::count);
}

void GlobalOpt::Refresh()
{
    RefreshPresetPath();
    HCell::Refresh();
}

// A host without a folder for the plug-in answers success with an empty
// one; taken as it stands, "Presets" would name a folder of the host's
// current directory, and the library would make its folders there.
void GlobalOpt::RefreshPresetPath()
{
    if (PresetPathType().Get() != 0)
        return;
    Path<char> path;
    if (!GetSysIO().PluginPath(path) || path.IsEmpty()) {
        PresetPathM().Clear();
        return;
    }
    path.AddPath("Presets");
    if (path.Cmp(PresetPath().m_value) == 0)
        return;
    PresetPathDirt().Set(path);
    ReplaceLibRoot(PresetPathTagM());
}

void GlobalOpt::SelectShapeLibDir()
{
    Path<char> dir;
    if (!GetSysIO().SelectDir(dir, "Shape Library Directory"))
        return;
    PresetPathTypeDirt() = 1;
    if (dir.Cmp(PresetPath().m_value) != 0) {
        PresetPathDirt().Set(dir);
        ReplaceLibRoot(PresetPathTagM());
    }
    GetSysIO().MessageA("Shape Library Directory updated!\nRestart the tool to take effect!", nullptr);
}

int GlobalOpt::TagIndexByName(const char* name)
{
    return TagIndexByNameInBlock(name);
}

const char* GetPresetPath(const Opt& opt)
{
    const DynamicString<char>& path = opt.Global().PresetPath().m_value;
    return path.IsEmpty() ? "" : path.String();
}
