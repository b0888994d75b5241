// DragTool: a tool that follows one drag of the mouse. It has no data of its
// own and, like BTool, keeps HCell's Create: only its owner builds one.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/BTool.h"

class DragTool : public BTool {
    CELL_HEAD_CLASS_NO_CREATE(DragTool, BTool)
};
