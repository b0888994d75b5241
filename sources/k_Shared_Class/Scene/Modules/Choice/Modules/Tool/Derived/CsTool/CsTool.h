// CsTool: the base of the construction tools, the tools that build an object
// in a work coordinate system. Its "WorkUcs" tag holds that system.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

class CsTool : public BTool {
    CELL_HEAD_CLASS_NO_CREATE(CsTool, BTool)

    TAGS_BLOCK(BTool)
    TAG_GROUP(1012, Base, WorkUcs, Ucs)
    TAGS_BLOCK_END(1012)

    CsTool() { AllocTags(); }
};
