#include "testing/TestElements.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapBuff.h"
#include "testing/QuadElemTesting.h"

namespace orbak_testing {

int& StoredOrbakObjGeoms()
{
    static int count = 0;
    return count;
}

} // namespace orbak_testing

Elements* CreatePlatfElements()
{
    return new orbak_testing::TestQuadElem();
}

void StoreOrbakObjGeom(GObj&)
{
    orbak_testing::StoredOrbakObjGeoms()++;
}
