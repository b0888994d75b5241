// C4DNumPanel_ShinglesObj: the shingles object's template panel, one for the
// process, made on first use and kept until the module's end. Its groups,
// in order: create/edit; "Auto Parent" (the parent's button and mode,
// "Ground Viewport"); "Preset" (the preset view and its five buttons); the
// shapes ("Shingle", "Left-Right", "Slope shingles", "Ridge shingles"),
// each shape as its preview, "Enabled" and its view, the two enabled while
// "Enabled" is on; "Connector" (preview, the list's pop-up, "Add",
// "Delete", view; all but the pop-up and "Add" enabled while the active
// index lies in the list); "Settings", the sixteen parameters of "Param".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_ShinglesObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_ShinglesObj(std::uint64_t owner_key);

    static C4DNumPanel_ShinglesObj& Instance();
};
