// C4dSysIO: the host's system-I/O service. Notices, the question, the one-line
// input, the file and folder selectors, the module's folder and the host's
// version and names, all through the host. Texts cross as UTF-8; a host text
// that cannot be converted comes back empty.
//
// One instance lives in g_sysio from start-up until the module is unloaded;
// CreateSysIO (defined with it) makes it.
#pragma once

#include "system/SysIO.h"

class C4dSysIO : public SysIO {
public:
    C4dSysIO() = default;

    // The text, a line feed and the detail (none as empty), in a message box.
    void MessageA(const char* text, const char* detail) override;
    void MessageB(const char* text, const char* detail) override;
    void MessageC(const char* text, const char* detail) override;
    bool Question(const char* text, const char* detail) override;
    // The text entered in a small modal dialog with Ok; the empty text after
    // Cancel. The answer is overwritten by the next call.
    const char* InputString(const char* start_text) override;
    // The host's file selector in mode 0 (open), 1 (save) or 2 (folder).
    // Every file is listed: the filter is not passed on, and callers add
    // their own extension.
    bool SelectFileLoad(DynamicString<char>& out, const char* title, int filter) override;
    bool SelectFileSave(DynamicString<char>& out, const char* title, int filter) override;
    bool SelectDir(DynamicString<char>& out, const char* title) override;
    // No host offers it and nothing calls it.
    bool ColorDialog(Vec3<double>& color) override;
    // Always true; the path is empty when the host's text cannot be converted.
    bool PluginPath(DynamicString<char>& out) override;
    const char* HostName() const override;
    double HostVersion() const override;
    const char* HostShortName() const override;
};
