// The module's three functions that the host's dispatcher calls.
#include "platform/host/sdk/PluginMain.h"

Bool PluginStart()
{
    return true;
}

Bool PluginMessage(Int32 id, void*)
{
    return id == 0;
}

Bool PluginEnd()
{
    return true;
}
