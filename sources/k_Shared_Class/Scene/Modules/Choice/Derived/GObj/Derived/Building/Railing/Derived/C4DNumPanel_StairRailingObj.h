// C4DNumPanel_StairRailingObj: the stair railing's template panel, built once
// with its key: the create/edit rows, the group "Auto Parent" with the
// parent row, and the railing section.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_StairRailingObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_StairRailingObj(std::uint64_t owner_key);
    ~C4DNumPanel_StairRailingObj() override = default;
};
