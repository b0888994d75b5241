// DocObj: the base of the debugging objects, which show what the "Doctor"
// options (DocObjData) name. None is built: the class only holds its key in
// the cell table.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

class DocObj : public GObj {
    CELL_HEAD_CLASS_ABSTRACT(DocObj, GObj)

    explicit DocObj(Elements* sink) : GObj(sink) {}
};
