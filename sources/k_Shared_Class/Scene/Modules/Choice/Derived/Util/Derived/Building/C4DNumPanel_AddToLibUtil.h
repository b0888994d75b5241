// C4DNumPanel_AddToLibUtil: the add-to-library utility's template panel, one
// for the process, made on first use and kept until the module's end: the
// snapping section, the library and shape type, the library view and the
// four buttons.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_AddToLibUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_AddToLibUtil(std::uint64_t owner_key);

    static const C4DNumPanel_AddToLibUtil& Instance();
};
