// C4dObjCreationCmd_<X>: the host command that starts drawing a new object of
// entry X; it answers X's class key. An object entry's creation command joins
// with its object class.
#pragma once

#include <cstdint>

#include "C4D/_Commands/C4dCreateGObjCommand.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"

template <class X>
class C4dObjCreationCmdOf : public C4dCreateGObjCommand {
public:
    std::uint64_t CellSKey() const override { return X::CellSKeyStat(); }
};

using C4dObjCreationCmd_OrbakObj = C4dObjCreationCmdOf<OrbakObj>;
