// C4DNumPanel_RotateUtil: the rotate utility's template panel, one for the
// process, made on first use and kept until the module's end: the modify
// head rows, the group "Rotate" with the tool's "Angle", the clone rows and
// "Show Angle".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_RotateUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_RotateUtil(std::uint64_t owner_key);

    static const C4DNumPanel_RotateUtil& Instance();
};
