// The stand-in's undo: groups of entries per document. A changed or deleted
// node is kept as its encoding (a plug-in node's own Write), and brought back
// from it into a fresh node, so that undo never relies on the module's copy.
#include "platform/host/sim/Host.h"

namespace orbak_host {

bool Host::StartUndo(Document* doc)
{
    if (doc->undo_open) {
        Log("BaseDocument::StartUndo", doc->name, "open already");
        return true;
    }
    Log("BaseDocument::StartUndo", doc->name);
    doc->undo_open = true;
    doc->undo_building.clear();
    return true;
}

bool Host::EndUndo(Document* doc)
{
    if (!doc->undo_open) {
        Log("BaseDocument::EndUndo", doc->name, "false: no group");
        return false;
    }
    Log("BaseDocument::EndUndo", doc->name);
    doc->undo_open = false;
    // An ended group counts even when it holds nothing.
    doc->undo_groups.push_back(std::move(doc->undo_building));
    doc->undo_building.clear();
    return true;
}

bool Host::AddUndo(Document* doc, Int32 type, Node* node)
{
    const std::string args = std::to_string(type) + ", " + (node ? node->name : "null");
    if (!doc->undo_open) {
        Log("BaseDocument::AddUndo", args, "false: no group");
        return false;
    }
    if (!node || (type != UNDOTYPE_CHANGE && type != UNDOTYPE_NEWOBJ && type != UNDOTYPE_DELETEOBJ) ||
        (type != UNDOTYPE_CHANGE && node->kind != Kind::Object)) {
        Log("BaseDocument::AddUndo", args, "false");
        return false;
    }
    UndoEntry e;
    e.type = type;
    e.serial = node->serial;
    if (type == UNDOTYPE_CHANGE)
        e.snapshot = EncodeNode(node, false);
    if (type == UNDOTYPE_DELETEOBJ) {
        e.snapshot = EncodeNode(node, true);
        e.parent = node->parent && node->parent->kind == Kind::Object ? node->parent->serial : 0;
        e.pred = node->prev ? node->prev->serial : 0;
    }
    // A node that cannot write itself cannot be brought back.
    if (type != UNDOTYPE_NEWOBJ && !EncodedWhole()) {
        Log("BaseDocument::AddUndo", args, "false: the node did not write itself");
        return false;
    }
    doc->undo_building.push_back(std::move(e));
    Log("BaseDocument::AddUndo", args, "true");
    return true;
}

namespace {

// Moves fresh's contents into the live node n, which keeps its place,
// children and serial; fresh keeps n's old contents for freeing.
void Restore(Host& host, Node* n, Node* fresh)
{
    std::swap(n->name, fresh->name);
    std::swap(n->data, fresh->data);
    if (n->kind == Kind::Object) {
        std::swap(n->ml, fresh->ml);
        std::swap(n->bits, fresh->bits);
        std::swap(n->call1624, fresh->call1624);
        for (int k = 0; k < 3; k++)
            std::swap(n->edges[k], fresh->edges[k]);
        std::swap(n->plugin, fresh->plugin);
        std::vector<Node*> old_tags, new_tags;
        for (Node* t = n->tag_first; t; t = t->next)
            old_tags.push_back(t);
        for (Node* t = fresh->tag_first; t; t = t->next)
            new_tags.push_back(t);
        for (Node* t : old_tags)
            host.InsertTag(fresh, t, fresh->tag_last);
        for (Node* t : new_tags)
            host.InsertTag(n, t, n->tag_last);
    } else {
        std::swap(n->count, fresh->count);
        std::swap(n->bytes, fresh->bytes);
        std::swap(n->material, fresh->material);
        std::swap(n->select, fresh->select);
    }
    host.SetDirty(n);
}

} // namespace

bool Host::DoUndo(Document* doc)
{
    if (doc->undo_open) {
        Log("BaseDocument::DoUndo", doc->name, "ends the open group");
        EndUndo(doc);
    }
    if (doc->undo_groups.empty()) {
        Log("BaseDocument::DoUndo", doc->name, "false: nothing to undo");
        return false;
    }
    std::vector<UndoEntry> group = std::move(doc->undo_groups.back());
    doc->undo_groups.pop_back();
    Log("BaseDocument::DoUndo", doc->name, std::to_string(group.size()) + " entries");
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
        const UndoEntry& e = *it;
        Node* n = Live(e.serial);
        if (e.type == UNDOTYPE_NEWOBJ) {
            if (n)
                FreeNode(n);
        } else if (e.type == UNDOTYPE_CHANGE) {
            if (!n)
                continue;
            Node* fresh = DecodeNode(e.snapshot.data(), e.snapshot.size(), false);
            if (!fresh) {
                Log("undo", n->name, "its snapshot could not be read");
                continue;
            }
            Restore(*this, n, fresh);
            FreeNode(fresh);
        } else if (!n) {
            Node* back = DecodeNode(e.snapshot.data(), e.snapshot.size(), true);
            if (!back) {
                Log("undo", "a deleted object", "its snapshot could not be read");
                continue;
            }
            Node* parent = Live(e.parent);
            if (parent && parent->doc != doc)
                parent = nullptr;
            Node* pred = Live(e.pred);
            InsertObject(doc, back, parent, pred);
        }
    }
    event_pending = true;
    return true;
}

} // namespace orbak_host
