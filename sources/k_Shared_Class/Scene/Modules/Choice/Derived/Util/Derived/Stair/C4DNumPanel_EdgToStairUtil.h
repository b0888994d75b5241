// C4DNumPanel_EdgToStairUtil: the edges-to-stair utility's template panel,
// one for the process, made on first use and kept until the module's end:
// the step rows (no platform, no sides per segment), then the group "Tool".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_EdgToStairUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_EdgToStairUtil(std::uint64_t owner_key);

    static const C4DNumPanel_EdgToStairUtil& Instance();
};
