// Cmd: a command of the plug-in's menu, a cell without data. The host's
// command entry embeds one, shows its menu entry by IsEnabled and IsChecked
// and, on a click, runs Execute with the scene of the active document.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"

class Scene;

class Cmd : public Cell {
    CELL_HEAD_CLASS_ABSTRACT(Cmd, Cell)

    virtual bool IsEnabled() const = 0;
    virtual bool IsChecked() const = 0;
    virtual void Execute(Scene& scene) = 0;
};
