// The core's side-sink factory: the host's mesh sink. Alone in its unit, so
// that a program linking the test sink takes that one instead and the host's
// sink class beside it.
#include "C4D/PlatfC4d/C4dElements.h"

Elements* CreatePlatfElements()
{
    return new C4dElements();
}
