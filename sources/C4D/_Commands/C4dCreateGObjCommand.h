// C4dCreateGObjCommand: the host command that starts drawing a new object of
// one class. It makes the main choice tool the document's active tool and
// gives the document's scene a new focus for the class, so the next clicks
// in the viewport create such an object. Each object entry's
// C4dObjCreationCmd_<X> answers the class key from CellSKey.
#pragma once

#include <cstdint>

#include "platform/host/sdk/PluginData.h"

class C4dCreateGObjCommand : public CommandData {
public:
    // Deselects everything unless the choice tool is active already, ends
    // and drops the scene's focus, starts the new one, sets the document
    // modes 1 then 11 and queues a host update; always true.
    Bool Execute(BaseDocument* doc, GeDialog* parent) override;
    // Always enabled; ticked while the scene's focus is for this class. A
    // document without a scene gets one.
    Int32 GetState(BaseDocument* doc, GeDialog* parent) override;

    virtual std::uint64_t CellSKey() const = 0;
};
