#include "testing/TestMaterial.h"

BMaterial* CreateMaterial()
{
    return new orbak_testing::TestMaterial();
}
