// C4DNumPanel_LineCutUtil: the line cut's template panel, built once with
// its key: the snapping section, the shared cut rows, the chain tool's rows
// and the display switches.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_LineCutUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_LineCutUtil(std::uint64_t owner_key);
    ~C4DNumPanel_LineCutUtil() override = default;
};
