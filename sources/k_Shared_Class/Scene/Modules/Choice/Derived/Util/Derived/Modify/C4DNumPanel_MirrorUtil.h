// C4DNumPanel_MirrorUtil: the mirror utility's template panel, one for the
// process, made on first use and kept until the module's end: the modify
// head rows, then the group "Mirror" with "Cloned".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_MirrorUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_MirrorUtil(std::uint64_t owner_key);

    static const C4DNumPanel_MirrorUtil& Instance();
};
