// C4DNumPanel_HCellVerTestUtil: the test utility's template panel, one for
// the process, made on first use and kept until the module's end: the start
// button, the nine debug switches of the global options and the button that
// opens the log.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_HCellVerTestUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_HCellVerTestUtil(std::uint64_t owner_key);

    static const C4DNumPanel_HCellVerTestUtil& Instance();
};
