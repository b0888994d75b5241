// The two commands that open the maker's web pages in the user's browser,
// through the system's open command with the address as its one argument.
// The addresses are settings of this one place; an empty one opens nothing.
// They do not use the scene they are given.
#pragma once

#include "Scene/Modules/Cmd/Cmd.h"

struct WebAddresses {
    const char* m_forum = "";
    const char* m_support = "";
};

extern WebAddresses g_web_addresses;

class WebForumCmd : public Cmd {
    CELL_HEAD_CLASS(WebForumCmd, Cmd)

    bool IsEnabled() const override { return true; }
    bool IsChecked() const override { return false; }
    void Execute(Scene& scene) override;
};

class WebSupportCmd : public Cmd {
    CELL_HEAD_CLASS(WebSupportCmd, Cmd)

    bool IsEnabled() const override { return true; }
    bool IsChecked() const override { return false; }
    void Execute(Scene& scene) override;
};
