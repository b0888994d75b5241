// The core's material factory: the host's material. Alone in its unit, so
// that a program linking the test material takes that one instead and the
// host's material class beside it.
#include "C4D/PlatfC4d/C4dMaterial.h"

BMaterial* CreateMaterial()
{
    return new C4dMaterial();
}
