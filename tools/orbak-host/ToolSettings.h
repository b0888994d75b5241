// The stand-in's tool settings: the attribute page of the active tool, the
// sub-dialog it allocates, as the host's attribute manager shows it.
//
//   util NAME                   the utility tool of that menu name becomes
//                               the active tool (fails for an unknown name)
//   describe tool               the page's gadgets into OUT/description.txt,
//                               one line each: id, kind, name, group, enabled
//   set tool ID|"NAME" VALUE    a value gadget takes VALUE as the user's
//                               input (a quick-tab bar: the click on tab
//                               VALUE), then the page's command of the
//                               gadget; a NAME of a label names the gadget
//                               after it
//   press tool ID|"NAME"        a button: the page's command of it
//
// The page is made anew when the active tool changed since the last
// description, also to the same tool again; set and press describe it first when it did, and again
// after acting. A gadget not described, or
// one of another kind, is refused and logged, and the script goes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/sim/Host.h"

class SubDialog;

namespace orbak_host {

class ToolSettings {
public:
    ToolSettings(Host& host, std::string out) : m_host(host), m_out(std::move(out)) {}
    ~ToolSettings();
    ToolSettings(const ToolSettings&) = delete;
    ToolSettings& operator=(const ToolSettings&) = delete;

    // True when w is one of its verbs (handled then answers the outcome,
    // with error set on failure).
    bool Run(const std::vector<std::string>& w, std::string& error, bool& handled);
    // The page goes, as the host closes it before the module ends.
    void Close();

private:
    struct Row {
        Int32 id;
        std::string kind;
        std::string name;
        Int32 group;
        bool enabled;
    };
    bool Describe(std::string& error);

    Host& m_host;
    std::string m_out;
    SubDialog* m_page = nullptr;
    Int32 m_page_tool = 0;
    Document* m_page_doc = nullptr;
    std::uint64_t m_page_serial = 0;
    std::vector<Row> m_rows;
};

} // namespace orbak_host
