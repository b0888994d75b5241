// AddLibView: the library view of the add-to-library utility, the value of
// the option tree's "AddLib" tag. Its block is empty until the utility
// defines its tags here.
#pragma once

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"

class AddLibView : public LibView {
    CELL_HEAD_CLASS(AddLibView, LibView)
};
