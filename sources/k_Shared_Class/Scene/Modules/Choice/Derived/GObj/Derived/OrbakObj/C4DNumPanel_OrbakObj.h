// C4DNumPanel_OrbakObj: the own mesh object's template panel, one for the
// process, made on first use and kept until the module's end: the group
// "ORBAK Object", an empty static text, and hidden data controls on the four
// mesh tags, so the mesh travels with the host object's container (and so
// with host copies, undo and documents). The object's other tags get their
// hidden controls through the panel's hidden pass.
#pragma once

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_OrbakObj : public C4dNumPanel {
public:
    C4DNumPanel_OrbakObj();

    static C4DNumPanel_OrbakObj& Instance();
    // The tag's item number of the own mesh object by its name; stops for a
    // name that is none of its tags.
    static int TagItem(const char* name);
    // The path from the object to its tag of that name and value class.
    static TagPath TagPathOf(const char* name, std::uint64_t value_key);
};
