// C4dObjCreationCmdOf<X>: the host command that starts drawing a new object
// of entry X; it answers X's class key. Each object entry names its instance
// C4dObjCreationCmd_<X> (PluginDesc/EntryHostClasses.h).
#pragma once

#include <cstdint>

#include "C4D/_Commands/C4dCreateGObjCommand.h"

template <class X>
class C4dObjCreationCmdOf : public C4dCreateGObjCommand {
public:
    std::uint64_t CellSKey() const override { return X::CellSKeyStat(); }
};
