// LibDir: a folder of the shape library: a type folder below the preset path
// or a folder of the user's inside one.
#pragma once

#include "Scene/Modules/Lib/Modules/LibItem.h"

class LibDir : public LibItem {
    CELL_HEAD_CLASS_NO_CREATE(LibDir, LibItem)

    LibDir(std::int32_t lib_type, const char* name) : LibItem(lib_type, name) {}
};
