// C4dPlatfChoiceTool: the main choice tool (host tool 1037972). So far its
// construction, which makes the process's options cell; otherwise it has
// the host's defaults.
#pragma once

#include "platform/host/sdk/PluginData.h"

class C4dPlatfChoiceTool : public ToolData {
public:
    static constexpr Int32 kPluginId = 1037972;

    // A new options cell with its tags replaces the previous one (its
    // defaults are not applied).
    C4dPlatfChoiceTool();
};
