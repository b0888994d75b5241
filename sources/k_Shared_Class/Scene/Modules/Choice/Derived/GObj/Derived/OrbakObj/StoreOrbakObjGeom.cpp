// The edit bracket's store of an own mesh object (WrapBuff), in a unit of its
// own: a program that links the test form of the hook takes that one, and
// the own mesh object's layer asks the linker for this one (CMakeLists.txt).
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapBuff.h"

// The panel holds no values of the mesh, so only the tags change.
void StoreOrbakObjGeom(GObj& obj)
{
    static_cast<OrbakObj&>(obj).StoreGeom();
}
