// C4DNumPanel_ExplodeUtil: the explode utility's template panel, built once
// with its key: the snapping section and an empty group "Explode".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_ExplodeUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_ExplodeUtil(std::uint64_t owner_key);
    ~C4DNumPanel_ExplodeUtil() override = default;
};
