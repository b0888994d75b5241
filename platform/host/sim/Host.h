// The stand-in host: documents with their object trees, materials, selection,
// tools and undo; the registry of the module's plug-ins; the call log, faults
// and scripted answers that tests and the driver set. One Host serves the
// table a module is handed (Table()); tests and the driver also use it
// directly.
//
// Nodes are named by 64-bit serials that are never reused; links hold serials
// and resolve through the map of live nodes, so a freed node's link gives
// null. Ownership: the host owns documents; a document its top-level objects
// and materials; an object its children, tags and cache. Nodes outside any
// of these belong to whoever holds them, and the host frees what is left at
// its end.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/sdk/HostTable.h"
#include "platform/host/sdk/BaseMaterial.h"
#include "platform/host/sdk/BaseTag.h"
#include "platform/host/sdk/HostCalls.h"
#include "platform/host/sdk/Modeling.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sdk/Registration.h"
#include "platform/host/sim/CallRecords.h"
#include "platform/host/sim/Slab.h"

namespace orbak_host {

struct Node;
struct Document;
struct View;

enum class Kind { Document, Object, Tag, Material, Plugin };

// An element selection (polygons, or edges as polygon * 4 + side).
struct Selection {
    std::vector<bool> bits;

    bool Has(Int32 i) const { return i >= 0 && static_cast<std::size_t>(i) < bits.size() && bits[static_cast<std::size_t>(i)]; }
    void Set(Int32 i, bool on);
    Int32 Count() const;
    std::vector<Int32> Indices() const;
    void Clear() { bits.clear(); }
};

struct Registration;

struct Node {
    // What the walks of every evaluation and redraw read of each node comes
    // first, together: a document of thousands of nodes lies scattered in
    // the heap, and each node read is a fetch from memory.
    std::uint64_t serial = 0;
    Kind kind = Kind::Object;
    Int32 type = 0;
    // The tree (objects), the list (tags of an object, materials of a document).
    Node* parent = nullptr;
    Node* first = nullptr;
    Node* next = nullptr;
    // The document whose tree or list the node is in; null when it is in none.
    Document* doc = nullptr;
    NodeData* plugin = nullptr;
    const Registration* reg = nullptr;
    // Freed while an evaluation runs, which deletes it at its end.
    bool freed = false;
    bool selected = false;
    // Dirty counters: data changes; what the cache was built from.
    UInt32 dirty = 1;
    UInt32 built_dirty = 0;
    // Where the log's quoted texts last held the name (CallRecords::AddQuoted).
    std::uint32_t log_quoted = ~0u;
    std::uint64_t built_children = 0;
    std::string name;
    Node* cache = nullptr;
    Node* last = nullptr;
    Node* prev = nullptr;
    BaseContainer data;

    // Objects.
    Matrix ml;
    Node* tag_first = nullptr;
    Node* tag_last = nullptr;
    Selection edges[3];
    bool call1624 = true;
    Int32 bits = 0;

    // Tags: data entries, the material of a texture tag, a selection.
    Int32 count = 0;
    Int32 elem_size = 0;
    std::vector<std::uint8_t> bytes;
    std::uint64_t material = 0;
    Selection select;
    // The object a tag is on.
    Node* owner = nullptr;
    // The generator whose cache this is.
    Node* cache_of = nullptr;
    // What the object's generator printed to the console while it last built
    // its cache: a refused or empty build says why there.
    std::string build_message;
};

struct UndoEntry {
    Int32 type = 0;
    std::uint64_t serial = 0;
    // The node as it was (40, 45), in the document file's node encoding.
    std::vector<std::uint8_t> snapshot;
    // Where an object was (40, 45): its parent object (0 at the top level),
    // the object before it (0 when first), and whether it was in the tree.
    std::uint64_t parent = 0;
    std::uint64_t pred = 0;
    bool placed = false;
};

struct Document : Node {
    Node* mat_first = nullptr;
    Node* mat_last = nullptr;
    Int32 action = 0;
    // Counts the changes of the active tool: a tool's settings page belongs to
    // one activation, as a host closes it when another tool takes over.
    std::uint64_t action_serial = 0;
    Int32 mode = 0;
    Float unit_scale = 1;
    Int32 unit_code = 2;
    bool undo_open = false;
    std::vector<UndoEntry> undo_building;
    std::vector<std::vector<UndoEntry>> undo_groups;
    // What undo took back, latest last; a new step forgets it.
    std::vector<std::vector<UndoEntry>> redo_groups;
    // The document's one view (Views.h); made at its first use.
    std::shared_ptr<View> view;
    // Its objects in tree order, as they stood at the host's tree stamp.
    std::vector<Node*> tree_objects;
    std::uint64_t tree_objects_stamp = 0;
};

enum class RegKind { Message, Command, Tool, Object, DataType, Library, CustomGui };

struct Registration {
    RegKind kind = RegKind::Message;
    Int32 id = 0;
    std::string name;
    Int32 info = 0;
    std::string icon;
    bool icon_loaded = false;
    std::string help;
    std::string description;
    Int32 level = 0;
    Int32 version = 0;
    Int32 size = 0;
    BaseData* data = nullptr;
    DataAllocator* allocator = nullptr;
    Node* record = nullptr;
    // A tool's settings, the one container every call of the tool gets.
    BaseContainer tool_data;
};

struct Fault {
    std::int64_t nth = 0;
    bool every = false;
    std::int64_t seen = 0;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The table handed to a module; api is the version it reports.
    const OrbakHostTable* Table() const { return &m_table; }
    void SetApiVersion(Int32 api) { m_table.api_version = api; }

    // Documents.
    Document* NewDocument(const std::string& name);
    Document* FindDocument(const std::string& name) const;
    const std::vector<Document*>& Documents() const { return m_docs; }
    Document* Active() const { return m_active; }
    // Makes doc the active document, telling no plug-in: a test's setting.
    void SetActive(Document* doc) { m_active = doc; }
    // The user's switch to doc, told as a host tells it (Host.cpp, document
    // messages); nothing when doc is the active one already.
    void SwitchTo(Document* doc);
    // The core message id to every message plug-in.
    void CoreMessage(Int32 id);

    // Nodes.
    Node* NewNode(Kind kind, Int32 type);
    Node* NewObject(Int32 type, const std::string& name);
    Node* NewPolygonObject(Int32 points, Int32 polys);
    // A plug-in object through its registered allocator and Init; null when
    // the type is not registered or its allocation fails.
    Node* NewPluginObject(Int32 type);
    Node* NewTag(Int32 type, Int32 count);
    Node* NewMaterial(Int32 type);
    Node* Live(std::uint64_t serial) const;
    bool WasFreed(std::uint64_t serial) const { return serial && serial < m_next_serial && !Live(serial); }
    void FreeNode(Node* node);
    void Unlink(Node* node);
    void InsertObject(Document* doc, Node* op, Node* parent, Node* pred);
    void InsertTag(Node* op, Node* tag, Node* pred);
    void InsertMaterial(Document* doc, Node* material, Node* pred);
    Node* FindObject(const Document* doc, const std::string& name) const;
    Node* FindMaterial(const Document* doc, const std::string& name) const;
    Node* GetTag(const Node* op, Int32 type, Int32 nr) const;
    Node* Clone(const Node* node);
    Matrix GetMg(const Node* op) const;
    void SetMg(Node* op, const Matrix& m);
    void SetDirty(Node* node);
    // Every object of the document in tree order, parents first.
    std::vector<Node*> Objects(const Document* doc) const;
    // The same, kept with the document until an object tree changes: what
    // every redraw and evaluation walks reads on in one array, not node by
    // node through the heap. Valid until the next tree change.
    const std::vector<Node*>& TreeObjects(Document* doc) const;
    // Counts the changes of the object trees (insertions and unlinks).
    std::uint64_t TreeStamp() const { return m_tree_stamp; }
    // The object after n in that order (the first for null); null after the last.
    static Node* NextObject(const Document* doc, const Node* n);
    std::vector<Node*> Materials(const Document* doc) const;

    // Polygon data, stored in the point and polygon tags.
    Int32 PointCount(const Node* op) const;
    Int32 PolygonCount(const Node* op) const;
    Vector* Points(Node* op) const;
    CPolygon* Polygons(Node* op) const;
    bool Resize(Node* op, Int32 points, Int32 polys);
    // The stand-in cube: 8 points at ±0.5, 6 quads facing out, a UVW tag.
    Node* MakeCubeMesh(const std::string& name);
    bool IsGenerator(const Node* op) const;
    // Builds op's cache when it is missing or stale; true when it built.
    bool BuildCache(Node* op);
    // The evaluation passes over every document; the number of passes run.
    // Not reentrant: a module's build never evaluates.
    int Evaluate();
    Int32 Call1624(const Node* op) const { return op->call1624; }
    // A line of the console; while a generator builds, it is also that
    // object's message.
    void Print(const std::string& text);

    // Selection and tools.
    void SetActiveObject(Document* doc, Node* op, Int32 mode);
    void SetAction(Document* doc, Int32 id);

    // Undo.
    bool StartUndo(Document* doc);
    bool EndUndo(Document* doc);
    bool AddUndo(Document* doc, Int32 type, Node* node);
    bool DoUndo(Document* doc);
    bool DoRedo(Document* doc);

    // Files: the encoding of nodes and documents.
    // Undoable only, a document holds just what an undo step gives back:
    // not the active tool nor what is selected, and no materials (a module
    // makes them outside every step, and an undo leaves them).
    std::vector<std::uint8_t> EncodeDocument(const Document* doc, bool undoable_only = false);
    // Reads a document file's bytes into doc: false (doc unchanged) when
    // they are not a whole, consistent document, with why in reason.
    bool DecodeDocument(const std::uint8_t* data, std::size_t size, Document* doc, std::string* reason = nullptr);
    bool SaveDocument(const Document* doc, const std::string& path, bool undoable_only = false);
    // A refused load leaves doc as it was and says why in reason.
    bool LoadDocument(const std::string& path, Document* doc, std::string* reason = nullptr);
    // The user's opening of a file into doc: the load, then what a host
    // tells of it and its first building (Host.cpp, document messages).
    bool OpenDocument(const std::string& path, Document* doc, std::string* reason = nullptr);
    std::vector<std::uint8_t> EncodeNode(const Node* node, bool with_children);
    // Whether the last encoding held every plug-in node's own data.
    bool EncodedWhole() const { return m_encoded_whole; }
    bool EncodingUndoableOnly() const { return m_encode_undoable_only; }
    // A node decoded from EncodeNode's bytes, its serials kept or new.
    Node* DecodeNode(const std::uint8_t* data, std::size_t size, bool keep_serials);
    // Gives node a serial of a node that was freed (undo brings it back).
    void Rekey(Node* node, std::uint64_t serial);

    // The outputs of one `write`: per document a folder of OBJ files, the
    // scene in world coordinates, summary.txt and the view pictures, below dir.
    bool WriteOutputs(const std::string& dir);
    // The summary of every document: per node its type, name, counts, tags
    // and materials.
    std::string Summary() const;
    // registrations.txt: per registration in order its kind, id, name, info,
    // icon file with "bitmap" or "null" (loaded or not) and help text.
    bool WriteRegistrations(const std::string& path) const;

    // Registry.
    const std::vector<std::unique_ptr<Registration>>& Registry() const { return m_registry; }
    const Registration* FindRegistration(Int32 id, RegKind kind) const;
    Registration* FindRegistrationM(Int32 id, RegKind kind);
    const Registration* FindRegistration(Int32 id) const;
    Registration* AddRegistration(std::unique_ptr<Registration> reg);
    // Frees every registration's data object (their destructors run in the
    // module), then the documents; call before the module is unloaded.
    void ReleaseAll();
    std::string module_folder;

    // Call log. Kept whole in memory, unless it streams to a file: then
    // each step's mark first writes out and forgets the calls before it.
    bool StreamLog(const std::string& path);
    // Streams the log nowhere: each step's mark forgets the calls before it
    // unread, as a host that logs nothing keeps nothing (a benchmark's host).
    void DropLog();
    // Keeps the calls again from here on, in memory, as at the start.
    void KeepLog() { m_drop_log = false; }
    // Writes out what the streamed log still keeps and closes its file;
    // false when the file could not be written.
    bool FinishLog();
    // Writes out what the streamed log keeps and flushes its file, which
    // stays open: at an abort.
    void FlushLog();
    // The number of calls written out and no longer kept: Calls()[0] is the
    // call numbered LogStart() + 1.
    std::uint64_t LogStart() const { return m_log_start; }
    // A call as calls.log shows it, its depth as indent.
    static std::string LogLine(const CallEntry& call);
    std::uint64_t Log(const std::string& name, const std::string& args, const std::string& result = "");
    // A call whose arguments are numbers, for the calls that come by the
    // thousand; name and result are texts that outlive the host (literals).
    std::uint64_t LogNumbers(const char* name, const LogArgs& args, const char* result = "");
    // The same with quoted, in quotes, before the numbers; the second form
    // for a text logged again and again, where index keeps its place.
    std::uint64_t LogQuoted(const char* name, const std::string& quoted, const LogArgs& args);
    std::uint64_t LogQuoted(const char* name, const std::string& quoted, std::uint32_t& index, const LogArgs& args);
    // A mark in the log; a step's mark is where `expect log` starts looking.
    void Mark(const std::string& label, bool step = true);
    // The calls kept, as read: what was logged since it was last read is
    // written out first.
    const std::vector<CallEntry>& Calls() const
    {
        if (m_pending.Count() != 0)
            WriteOutPending();
        return m_calls;
    }
    // The number of calls before the last step's mark.
    std::size_t LastMark() const { return m_last_mark; }
    void SetResult(std::uint64_t seq, const std::string& result);
    // A module call: logged with its depth, results filled in after it.
    struct ModuleCall {
        ModuleCall(Host& host, const std::string& name, const std::string& args);
        // A call that comes by the thousand (each object's Draw of a redraw):
        // its arguments a quoted text (a literal name) and numbers.
        ModuleCall(Host& host, const char* name, const std::string& quoted, const LogArgs& args);
        // The same for a node's call, its name quoted.
        ModuleCall(Host& host, const char* name, Node& node, const LogArgs& args);
        ~ModuleCall();
        void Result(const std::string& result) { host.SetResult(seq, result); }
        Host& host;
        std::uint64_t seq;
    };
    // The host's own work inside a module's call (the redraw a module asks
    // for, which draws every object): its time is the host's, not the
    // module's, in ModuleNs.
    struct HostWork {
        explicit HostWork(Host& host);
        ~HostWork();
        HostWork(const HostWork&) = delete;
        HostWork& operator=(const HostWork&) = delete;
        Host& host;
        std::int64_t start = 0;
    };
    Int32 Depth() const { return m_depth; }
    // The thread's processor time inside the module's outermost calls so
    // far, in nanoseconds: what a benchmark counts as the module's, apart
    // from the host's own work around the calls.
    std::int64_t ModuleNs() const { return m_module_ns; }

    // Faults: point fails at its nth call from now (1 the next), or at every
    // call; Fail answers whether the call at point fails now.
    void SetFault(const std::string& point, std::int64_t nth, bool every);
    bool Fail(const std::string& point);
    // HyperFile streams fail at byte k of any stream from now; -1 for none.
    void SetHyperFileFault(std::int64_t byte) { m_hf_fault = byte; }
    std::int64_t HyperFileFault() const { return m_hf_fault; }

    // Scripted answers, taken in order: "question" (yes/no), "dialog" (ok
    // text / cancel), "file" (path / cancel), "resource" (true / false).
    void Answer(const std::string& kind, const std::string& value);
    bool TakeAnswer(const std::string& kind, std::string& value);

    // What the module queued: EventAdd, an InitTool after the current call.
    bool event_pending = false;
    // Runs what waits for the end of the current host call: the new tool's
    // InitTool; call when no module call is running.
    void RunPending();

    // Undo encoding of plug-in data needs a HyperFile over bytes.
    std::int64_t allocations = 0;

private:
    void FillTable();
    // Message 1001078 of the given kind, naming doc, to every tool plug-in.
    void TellDocument(Document* doc, Int32 kind);
    // Takes back one group's entries, the last first; answers the group
    // that takes back what this did (its entries in the order made).
    std::vector<UndoEntry> RevertGroup(Document* doc, const std::vector<UndoEntry>& group);
    UndoEntry ChangeEntry(Node* node);
    bool RestoreChange(Document* doc, Node* node, const UndoEntry& e);
    void PlaceObject(Document* doc, Node* op, const UndoEntry& e);
    void DeleteNode(Node* node);
    // Ends a node that is not a document's, and gives its block back.
    void Destroy(Node* node);
    Slab& SlabOf(Kind kind) { return kind == Kind::Object ? m_object_nodes : m_other_nodes; }
    std::uint64_t ChildrenStamp(const Node* op) const;

    // The nodes: objects in blocks of their own, since every redraw and
    // evaluation reaches each one. First, so that they go last.
    Slab m_object_nodes{sizeof(Node)};
    Slab m_other_nodes{sizeof(Node)};
    OrbakHostTable m_table{};
    // The generator whose cache is being built.
    Node* m_building = nullptr;
    std::uint64_t m_next_serial = 1;
    std::unordered_map<std::uint64_t, Node*> m_live;
    std::vector<Document*> m_docs;
    Document* m_active = nullptr;
    std::vector<std::unique_ptr<Registration>> m_registry;
    // The log: the entries written out, then the calls logged since.
    std::uint64_t CallCount() const { return m_log_start + m_calls.size() + m_pending.Count(); }
    // Writes the kept calls to the streamed log and forgets them.
    void StreamOut();
    void WriteOutPending() const { m_pending.WriteOut(m_calls); }
    mutable std::vector<CallEntry> m_calls;
    mutable CallRecords m_pending;
    std::uint64_t m_log_start = 0;
    std::unique_ptr<std::ofstream> m_log_file;
    bool m_drop_log = false;
    std::size_t m_last_mark = 0;
    Int32 m_depth = 0;
    std::int64_t m_module_ns = 0;
    std::int64_t m_module_start = 0;
    std::map<std::string, Fault> m_faults;
    std::int64_t m_hf_fault = -1;
    std::map<std::string, std::vector<std::string>> m_answers;
    bool m_encoded_whole = true;
    bool m_encode_undoable_only = false;
    Int32 m_pending_tool = 0;
    Document* m_pending_tool_doc = nullptr;
    // While an evaluation runs, the nodes freed wait here to be deleted at
    // its end, so that its walk tells them by their mark.
    bool m_evaluating = false;
    std::vector<Node*> m_freed_in_evaluation;
    // The objects of the document an evaluation pass walks, kept for the next.
    std::vector<Node*> m_evaluation_order;
    std::uint64_t m_tree_stamp = 1;
};

// The one host the table's functions serve.
Host& TheHost();

// Host objects as the module sees them, and back.
template <class T>
T* Out(Node* node)
{
    return reinterpret_cast<T*>(node);
}
inline Node* In(const void* atom) { return reinterpret_cast<Node*>(const_cast<void*>(atom)); }

} // namespace orbak_host
