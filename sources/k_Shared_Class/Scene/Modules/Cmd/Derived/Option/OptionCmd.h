// The commands that switch options of the live tree g_opt: the work-UCS
// mode (AutoUcsCmd, FixUcsCmd: each toggles between its own mode and Off,
// and from the other mode switches to its own), the grid, and the reset of
// every option to its built-in value after the user agreed. They do not use
// the scene they are given.
#pragma once

#include "Scene/Modules/Cmd/Cmd.h"

class AutoUcsCmd : public Cmd {
    CELL_HEAD_CLASS(AutoUcsCmd, Cmd)

    bool IsEnabled() const override { return true; }
    bool IsChecked() const override;
    void Execute(Scene& scene) override;
};

class FixUcsCmd : public Cmd {
    CELL_HEAD_CLASS(FixUcsCmd, Cmd)

    bool IsEnabled() const override { return true; }
    bool IsChecked() const override;
    void Execute(Scene& scene) override;
};

// The grid needs a work UCS to lie in: enabled only while the mode is Auto or Fix.
class GridCmd : public Cmd {
    CELL_HEAD_CLASS(GridCmd, Cmd)

    bool IsEnabled() const override;
    bool IsChecked() const override;
    void Execute(Scene& scene) override;
};

class ResetOptCmd : public Cmd {
    CELL_HEAD_CLASS(ResetOptCmd, Cmd)

    bool IsEnabled() const override { return true; }
    bool IsChecked() const override { return false; }
    void Execute(Scene& scene) override;
};
