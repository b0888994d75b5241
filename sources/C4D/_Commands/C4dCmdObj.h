// C4dCmdObjOf<X>: the host command of command entry X, holding its core
// command cell by value (the cell carries no data). Each command entry names
// its instance C4dCmdObj_<X> (PluginDesc/EntryHostClasses.h).
#pragma once

#include "C4D/_Commands/C4dCommand.h"

template <class X>
class C4dCmdObjOf : public C4dCommand {
public:
    Cmd& CmdM() override { return m_cmd; }

private:
    X m_cmd;
};
