// The edit bracket's store of an own mesh object (WrapBuff), in a unit of its
// own: a program that links the test form of the hook takes that one, and
// the own mesh object's layer asks the linker for this one (CMakeLists.txt).
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapBuff.h"

// The mesh goes back into its tags, and from them into the host object's
// container, where the host's copies and undo find it.
void StoreOrbakObjGeom(GObj& obj)
{
    OrbakObj& orbak = static_cast<OrbakObj&>(obj);
    orbak.StoreGeom();
    orbak.PanM().ForceExportToParamMap();
}

bool IsOrbakObjGeomStored(const GObj& obj)
{
    return static_cast<const OrbakObj&>(obj).IsGeomStored();
}
