// C4dCommand: the host command behind a command entry. It runs its core
// command cell on the scene of the document the host passes, and shows the
// cell's enabled and ticked states. Each entry's C4dCmdObj_<X> embeds the
// cell and answers it from CmdM.
#pragma once

#include "platform/host/sdk/PluginData.h"

class Cmd;

class C4dCommand : public CommandData {
public:
    // Runs the cell, whatever it answers of IsEnabled, then queues a host
    // update; always true.
    Bool Execute(BaseDocument* doc, GeDialog* parent) override;
    // From the cell alone, not the document: enabled, ticked, both or neither.
    Int32 GetState(BaseDocument* doc, GeDialog* parent) override;

    virtual Cmd& CmdM() = 0;
};
