// The clone objects: class keys in the cell table whose creation makes no
// cell. Nothing builds clones yet; the keys keep their place in the class
// hierarchy and in stored data.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

class CloneObj : public GObj {
    CELL_HEAD_CLASS_ABSTRACT(CloneObj, GObj)
};

class ArrayCloneObj : public CloneObj {
    CELL_HEAD_CLASS_ABSTRACT(ArrayCloneObj, CloneObj)
};

class LineCloneObj : public CloneObj {
    CELL_HEAD_CLASS_ABSTRACT(LineCloneObj, CloneObj)
};

class PointCloneObj : public CloneObj {
    CELL_HEAD_CLASS_ABSTRACT(PointCloneObj, CloneObj)
};

class RadialCloneObj : public CloneObj {
    CELL_HEAD_CLASS_ABSTRACT(RadialCloneObj, CloneObj)
};

class SurfaceCloneObj : public CloneObj {
    CELL_HEAD_CLASS_ABSTRACT(SurfaceCloneObj, CloneObj)
};
