// What every module provides to the glue's dispatcher.
#pragma once

#include "platform/host/sdk/HostTypes.h"

// Action 2: registers the module's plug-ins; false refuses the start.
Bool PluginStart();
// Action 6: a host message with its data.
Bool PluginMessage(Int32 id, void* data);
// The last action 3: the module's end, before it is unloaded.
Bool PluginEnd();
