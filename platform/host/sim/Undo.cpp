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
    // A group that recorded nothing is no step to undo, and leaves what can
    // be redone as it was.
    if (!doc->undo_building.empty()) {
        doc->undo_groups.push_back(std::move(doc->undo_building));
        doc->redo_groups.clear();
    }
    doc->undo_building.clear();
    return true;
}

namespace {

// Where op is now, as an entry names it.
void NotePlace(UndoEntry& e, const Node* op)
{
    e.placed = op->doc != nullptr && op->parent != nullptr;
    e.parent = op->parent && op->parent->kind == Kind::Object ? op->parent->serial : 0;
    e.pred = op->prev ? op->prev->serial : 0;
}

} // namespace

UndoEntry Host::ChangeEntry(Node* node)
{
    UndoEntry e;
    e.type = UNDOTYPE_CHANGE;
    e.serial = node->serial;
    e.snapshot = EncodeNode(node, false);
    if (node->kind == Kind::Object)
        NotePlace(e, node);
    return e;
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
        e = ChangeEntry(node);
    if (type == UNDOTYPE_DELETEOBJ) {
        e.snapshot = EncodeNode(node, true);
        NotePlace(e, node);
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

// Moves fresh's contents into the live node n, which keeps its children
// and serial; fresh keeps n's old contents for freeing.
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

void Host::PlaceObject(Document* doc, Node* op, const UndoEntry& e)
{
    if (!e.placed) {
        Unlink(op);
        return;
    }
    Node* parent = Live(e.parent);
    if (parent && (parent->doc != doc || parent->kind != Kind::Object))
        parent = nullptr;
    // An object cannot go under itself or under one of its own children.
    for (const Node* up = parent; up; up = up->parent)
        if (up == op)
            parent = nullptr;
    Node* pred = Live(e.pred);
    if (op->doc == doc && op->parent == (parent ? parent : doc) && op->prev == pred)
        return;
    // Moved within the tree, the objects keep their selection.
    std::vector<Node*> selected, stack{op};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->selected)
            selected.push_back(n);
        for (Node* c = n->first; c; c = c->next)
            stack.push_back(c);
    }
    InsertObject(doc, op, parent, pred);
    for (Node* n : selected)
        n->selected = true;
}

bool Host::RestoreChange(Document* doc, Node* n, const UndoEntry& e)
{
    // The snapshot's nodes are read under the serials they were stored
    // with, so that the links to them hold: the live node and its tags make
    // way for them meanwhile.
    std::vector<std::pair<Node*, std::uint64_t>> aside{{n, n->serial}};
    for (Node* t = n->tag_first; t; t = t->next)
        aside.emplace_back(t, t->serial);
    for (auto& [node, serial] : aside)
        Rekey(node, m_next_serial++);
    Node* fresh = DecodeNode(e.snapshot.data(), e.snapshot.size(), true);
    if (!fresh) {
        for (auto& [node, serial] : aside)
            Rekey(node, serial);
        Log("undo", n->name, "its snapshot could not be read");
        return false;
    }
    Restore(*this, n, fresh);
    // n keeps its own serial, its old tags leave with fresh.
    Rekey(fresh, m_next_serial++);
    Rekey(n, aside.front().second);
    FreeNode(fresh);
    if (n->kind == Kind::Object)
        PlaceObject(doc, n, e);
    return true;
}

std::vector<UndoEntry> Host::RevertGroup(Document* doc, const std::vector<UndoEntry>& group)
{
    std::vector<UndoEntry> back;
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
        const UndoEntry& e = *it;
        Node* n = Live(e.serial);
        if (e.type == UNDOTYPE_NEWOBJ) {
            if (!n)
                continue;
            // Taken back, the new object is as good as deleted: redo brings
            // it back where it is now.
            UndoEntry made;
            made.type = UNDOTYPE_DELETEOBJ;
            made.serial = n->serial;
            made.snapshot = EncodeNode(n, true);
            NotePlace(made, n);
            if (EncodedWhole())
                back.push_back(std::move(made));
            FreeNode(n);
        } else if (e.type == UNDOTYPE_CHANGE) {
            if (!n)
                continue;
            UndoEntry now = ChangeEntry(n);
            const bool whole = EncodedWhole();
            if (RestoreChange(doc, n, e) && whole)
                back.push_back(std::move(now));
        } else if (!n) {
            Node* node = DecodeNode(e.snapshot.data(), e.snapshot.size(), true);
            if (!node) {
                Log("undo", "a deleted object", "its snapshot could not be read");
                continue;
            }
            PlaceObject(doc, node, e);
            UndoEntry gone;
            gone.type = UNDOTYPE_NEWOBJ;
            gone.serial = node->serial;
            back.push_back(std::move(gone));
        }
    }
    return back;
}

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
    doc->redo_groups.push_back(RevertGroup(doc, group));
    event_pending = true;
    return true;
}

bool Host::DoRedo(Document* doc)
{
    if (doc->undo_open) {
        Log("BaseDocument::DoRedo", doc->name, "false: a group is open");
        return false;
    }
    if (doc->redo_groups.empty()) {
        Log("BaseDocument::DoRedo", doc->name, "false: nothing to redo");
        return false;
    }
    std::vector<UndoEntry> group = std::move(doc->redo_groups.back());
    doc->redo_groups.pop_back();
    Log("BaseDocument::DoRedo", doc->name, std::to_string(group.size()) + " entries");
    doc->undo_groups.push_back(RevertGroup(doc, group));
    event_pending = true;
    return true;
}

} // namespace orbak_host
