// C4dPlatfChoiceTool: the main choice tool (host tool 1037972). So far it has
// the host's defaults only.
#pragma once

#include "platform/host/sdk/PluginData.h"

class C4dPlatfChoiceTool : public ToolData {
public:
    static constexpr Int32 kPluginId = 1037972;
};
