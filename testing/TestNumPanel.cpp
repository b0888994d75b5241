#include "testing/TestNumPanel.h"

NumPanel* CreatePlatfNumPanel()
{
    return new orbak_testing::TestNumPanel();
}
