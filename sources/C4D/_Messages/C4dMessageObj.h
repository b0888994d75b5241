// C4dMessageObj: the message plug-in (1039000). It passes the host's core
// message 604 on to the plug-in's active tool as message 7, so that the tool
// follows the host's state.
#pragma once

#include "platform/host/sdk/PluginData.h"

class C4dMessageObj : public MessageData {
public:
    // Always true.
    Bool CoreMessage(Int32 id, const BaseContainer& msg) override;
};
