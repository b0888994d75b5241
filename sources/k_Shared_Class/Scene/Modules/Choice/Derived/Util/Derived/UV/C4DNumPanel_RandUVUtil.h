// C4DNumPanel_RandUVUtil: the random UV utility's template panel, built once
// with its key: the group "Random UV" and the four limits.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_RandUVUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_RandUVUtil(std::uint64_t owner_key);
    ~C4DNumPanel_RandUVUtil() override = default;

    static const C4DNumPanel_RandUVUtil& Instance();
};
