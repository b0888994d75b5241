// ScnCmd: a command that works on the scene's selected wraps. Execute runs
// Apply inside one undo step named after the command's class, after the
// scene's wraps were brought in line with the document and its selection.
#pragma once

#include "Scene/Modules/Cmd/Cmd.h"

class ScnCmd : public Cmd {
    CELL_HEAD_CLASS_ABSTRACT(ScnCmd, Cmd)

    void Execute(Scene& scene) override;
    // The command's work; answers the short text that closes the step.
    virtual const char* Apply(Scene& scene) = 0;
};
