// C4DNumPanel_KnifeUtil: the knife's template panel, built once with its
// key: the snapping section, the shared cut rows and the side blades.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_KnifeUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_KnifeUtil(std::uint64_t owner_key);
    ~C4DNumPanel_KnifeUtil() override = default;
};
