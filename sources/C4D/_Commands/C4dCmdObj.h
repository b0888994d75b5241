// C4dCmdObj_<X>: the host command of command entry X, holding its core
// command cell by value (the cell carries no data). The convert and collapse
// commands join when their cells exist.
#pragma once

#include "C4D/_Commands/C4dCommand.h"
#include "Scene/Modules/Cmd/Derived/Hierarchy/HierarchyCmd.h"
#include "Scene/Modules/Cmd/Derived/Option/OptionCmd.h"
#include "Scene/Modules/Cmd/Derived/Web/WebCmd.h"

template <class X>
class C4dCmdObjOf : public C4dCommand {
public:
    Cmd& CmdM() override { return m_cmd; }

private:
    X m_cmd;
};

using C4dCmdObj_WebSupportCmd = C4dCmdObjOf<WebSupportCmd>;
using C4dCmdObj_WebForumCmd = C4dCmdObjOf<WebForumCmd>;
using C4dCmdObj_ConvertCmd = C4dCmdObjOf<ConvertCmd>;
using C4dCmdObj_CollapseCmd = C4dCmdObjOf<CollapseCmd>;
using C4dCmdObj_ResetOptCmd = C4dCmdObjOf<ResetOptCmd>;
using C4dCmdObj_AutoUcsCmd = C4dCmdObjOf<AutoUcsCmd>;
using C4dCmdObj_FixUcsCmd = C4dCmdObjOf<FixUcsCmd>;
using C4dCmdObj_GridCmd = C4dCmdObjOf<GridCmd>;
