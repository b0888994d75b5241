// C4DNumPanel_JoinUtil: the join utility's template panel, one for the
// process, made on first use and kept until the module's end: the UCS and
// snapping rows, then the group "Join".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_JoinUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_JoinUtil(std::uint64_t owner_key);

    static const C4DNumPanel_JoinUtil& Instance();
};
