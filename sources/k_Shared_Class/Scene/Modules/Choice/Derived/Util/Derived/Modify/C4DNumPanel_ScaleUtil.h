// C4DNumPanel_ScaleUtil: the scale utility's template panel, one for the
// process, made on first use and kept until the module's end: the modify
// head rows, then the group "Scale" with "Scale Mode", the tool's "Factor",
// "Scale Distance" and "Full Distance", and "Show Distance".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_ScaleUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_ScaleUtil(std::uint64_t owner_key);

    static const C4DNumPanel_ScaleUtil& Instance();
};
