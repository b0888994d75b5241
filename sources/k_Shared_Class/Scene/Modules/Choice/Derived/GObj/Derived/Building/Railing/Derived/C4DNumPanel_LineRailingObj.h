// C4DNumPanel_LineRailingObj: the line railing's template panel, built once
// with the line railing's key: the create/edit and snapping sections, the
// railing section, and the group "Tool" (the path mode, the chain rows and
// the three drawing switches, "Show Weight" only for a curve).
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_LineRailingObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_LineRailingObj(std::uint64_t owner_key);
    ~C4DNumPanel_LineRailingObj() override = default;
};
