// C4DNumPanel_OrbakObj: the own mesh object's template panel, one for the
// process, made on first use and kept until the module's end. Its group,
// text and hidden-data controls come with the panels' controls; until then
// the mesh travels only in the object's record.
#pragma once

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_OrbakObj : public C4dNumPanel {
public:
    C4DNumPanel_OrbakObj();

    static C4DNumPanel_OrbakObj& Instance();
};
