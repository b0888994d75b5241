// C4DNumPanel_OrbakOptUtil: the options utility's template panel, built once
// with its key; every row is bound to the option tree.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_OrbakOptUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_OrbakOptUtil(std::uint64_t owner_key);
    ~C4DNumPanel_OrbakOptUtil() override = default;
};
