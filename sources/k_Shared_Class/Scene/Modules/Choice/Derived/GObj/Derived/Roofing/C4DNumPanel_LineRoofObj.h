// C4DNumPanel_LineRoofObj: the line roof's template panel, one for the
// process, made on first use and kept until the module's end. Its rows bind
// through the roots that LineRoofObj::ConnectOpt registers: the roof, its
// chain tool, the tool's work UCS and the option tree. "Side" and "Width"
// are the chain tool's links, which lead to the roof's own options.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_LineRoofObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_LineRoofObj(std::uint64_t owner);

    static C4DNumPanel_LineRoofObj& Instance();
};
