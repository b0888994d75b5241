// The host object of the own mesh object.
#pragma once

#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"

using C4dObj_OrbakObj = C4dObjOf<OrbakObj>;
