// The stand-in's attribute manager: the description of a plug-in node and
// the user's changes through it, as the host's attribute manager makes them.
//
//   describe NODE [ID]          the node's description (all of it, or the
//                               element ID) into OUT/description.txt, one
//                               line per element
//   set NODE ID|"NAME" VALUE    a parameter: refused for an element not
//                               described, a disabled one or a value its type
//                               cannot take, or a cycle's value that is none
//                               of its entry ids; numbers clamped to the
//                               element's DESC_MIN/DESC_MAX; messages 16, then
//                               undo entry 40 (in a group of its own when none
//                               is open), the container written, 19 and 31
//   press NODE ID|"NAME"        a button: message 18
//   expect element NODE ID|"NAME" [enabled|disabled]
//   expect entry NODE ID VALUE  the node's container at ID; a sub-container
//                               reads container:N (N entries), memory
//                               memory:BYTES, a link link:NAME
//   clone NODE NAME             the host's copy and paste of NODE: its clone
//                               (the container copied, then the plug-in's
//                               CopyTo), named NAME, inserted after NODE in an
//                               undo step of its own
//   draw NODE                   every user area of the node's last
//                               description draws; each writes the image it
//                               blitted to OUT/preview-NODE-ID.png (the
//                               area's second draw to preview-NODE-ID-2.png,
//                               and so on)
//
// An element of a registered custom data type is built through its custom
// GUI (Alloc, then CreateLayout), which is freed when the node's description
// is replaced.
//
// After set and press the node is described again. NODE is a node's name;
// an element is named by its host id or its quoted name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/host/sim/Host.h"
#include "platform/host/sim/PanelRecords.h"

namespace orbak_host {

class AttributeManager {
public:
    AttributeManager(Host& host, std::string out) : m_host(host), m_out(std::move(out)) {}

    // True when w is one of its verbs (handled then answers the outcome,
    // with error set on failure).
    bool Run(const std::vector<std::string>& w, std::string& error, bool& handled);
    bool Expect(const std::vector<std::string>& w, std::string& error, bool& handled);
    // Closes before the plug-ins stop, as the host's manager does: every
    // custom GUI is freed and the descriptions, whose values the module may
    // have made, go while its code is loaded.
    void Close();

    struct Element {
        DescriptionElement desc;
        bool enabled = true;
    };
    // The elements of the node's last description, in order; none for a
    // node not described.
    const std::vector<Element>& Described(const Node* node) const;

private:
    bool Describe(Node* node, const DescID* single, std::string& error);
    const Element* Find(const Node* node, const std::string& key) const;
    Node* Plugin(const std::string& name, std::string& error);
    bool Clone(const std::string& source, const std::string& name, std::string& error);
    // The custom GUIs of the elements of one description.
    struct Gui {
        void* dialog = nullptr;
        CustomGuiData* data = nullptr;
        Int32 id = 0;
    };
    void BuildGuis(const Node* node, const std::vector<Element>& elements);
    void FreeGuis(std::uint64_t serial);
    bool Draw(const Node* node, std::string& error);

    Host& m_host;
    std::string m_out;
    // The last description of each node, by serial.
    std::map<std::uint64_t, std::vector<Element>> m_described;
    std::map<std::uint64_t, std::vector<Gui>> m_guis;
    // The draws of each picture's name so far.
    std::map<std::string, int> m_draws;
};

} // namespace orbak_host
