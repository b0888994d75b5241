// NetTool: the chain tool, which builds a polyline point by point for the
// objects drawn along a path. Its points (NetPnt) refer to it. Its tags,
// links, actions and create function come with the tool's behaviour.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

class NetTool : public CsTool {
    CELL_HEAD_CLASS_NO_CREATE(NetTool, CsTool)
};
