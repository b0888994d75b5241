#include "C4D/_Objects/C4dObject/C4dObject.h"

#include <algorithm>
#include <cstring>

#include "C4D/PlatfC4d/C4dElements.h"
#include "C4D/PlatfC4d/C4dEvent.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "platform/host/sdk/PanelHost.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/HostCalls.h"

namespace {

// The main choice tool, whose drawing and description the object defers to.
constexpr Int32 kChoiceTool = 1037972;
constexpr Int32 kMsgUpdate = 5;
constexpr Int32 kMsgDirtRecur = 1001078;
constexpr Int32 kDirtyMatrix = 2;
constexpr Int32 kDirtyData = 4;
constexpr Int32 kCopyTagsForCache = 11;
constexpr int kWrapStep = 256;
// The record's memory items, and the block size of the stream they carry.
constexpr std::uint64_t kRecordSize = 1024;
// The longest announced length believed before its items have come: counts
// in the stream are checked against the length before anything is made for
// them, so a lie makes at most this much (and a few times it for lists of
// pointers), none of it touched.
constexpr std::uint64_t kTrustedMost = 16u << 20;
// "%f" of the program's version.
constexpr const char* kRecordVersion = "2018.310000";

BaseObject* AsObject(GeListNode* node)
{
    return static_cast<BaseObject*>(node);
}

const BaseObject* AsObject(const GeListNode* node)
{
    return static_cast<const BaseObject*>(node);
}

Vec3<double> HostToVec(const Vector& v)
{
    return Vec3<double>(v.x, v.y, v.z);
}

Vector VecToHost(const Vec3<double>& v)
{
    return Vector(v.x, v.y, v.z);
}

bool IsChoiceToolActive(const BaseDocument* doc)
{
    return doc != nullptr && doc->GetAction() == kChoiceTool;
}

// The memory items of a record, one per block of the stream.
class RecordSource final : public MemBlockSource {
public:
    explicit RecordSource(HyperFile* hf) : m_hf(hf) {}

    bool NextBlock(unsigned char* to, std::uint64_t size) override
    {
        void* data = nullptr;
        Int64 got = 0;
        if (!m_hf->ReadMemory(&data, &got))
            return false;
        // An item of another size is not this format: nothing of it is taken.
        const bool fits = got == static_cast<Int64>(size);
        if (fits)
            std::memcpy(to, data, size);
        DeleteMem(data);
        return fits;
    }

private:
    HyperFile* m_hf;
};

struct ArrivingStream {
    MemBlock* m_stream;
    std::uint64_t m_size;
};

// Every item the record announced has come, also those after the bytes the
// import needed.
bool HasArrivedWhole(void* context)
{
    const ArrivingStream& arriving = *static_cast<const ArrivingStream*>(context);
    MemBlockReader reader = MemBlockReader::Taking(*arriving.m_stream);
    reader.SetPosition(arriving.m_size);
    return reader.Position() == arriving.m_size;
}

// Why an object that cuts its parent changes nothing there now; null when
// it does, and for every other object. The cases in which the boolean cut
// writes nothing. An opening shows its own frame whatever it stands under:
// only what it stands under keeps it from drilling there.
const char* CutsNothingNote(const GObj& obj)
{
    if (!obj.IsModifier() || obj.WrapSL().IsEmpty())
        return nullptr;
    if (!obj.HasOwnGeom() && !obj.HasMesh())
        return "Cuts nothing: no mesh comes of its options.";
    if (!obj.HasOwnGeom() && obj.IsToolDepthOff())
        return "Cuts nothing: it is drawn flat, without depth.";
    // The node tells whether there is a parent: a host node the scene has
    // not met (a null below a null) has no wrap yet.
    if (!obj.WrapSL().Obj().HasParent())
        return "Cuts nothing: it has no parent object.";
    const SSlave<Wrap> parent = obj.WrapSL().Obj().ParentSL();
    if (parent.IsEmpty() || !parent.Obj().IsValid() || !parent.Obj().HasGObj())
        return "Cuts nothing: its parent is no ORBAK object.";
    const GObj& p = parent.Obj().GObjC();
    if (!p.HasOwnGeom() || !p.HasMesh())
        return "Cuts nothing: its parent has no mesh of its own.";
    return nullptr;
}

// Whether cell is top or lies in the value of one of its tags, or of theirs.
bool LiesWithin(const HCell& cell, const HCell& top)
{
    const HCell* at = &cell;
    while (at != &top) {
        if (!at->IsParent())
            return false;
        const Cell& up = at->Parent();
        if (Cell::IsInherited(up.CellSKey(), CellKey::HCell))
            at = &static_cast<const HCell&>(up);
        else if ((at = static_cast<const BTag&>(up).Owner()) == nullptr)
            return false;
    }
    return true;
}

// The rows of the panel's own roots (level 0) that lie outside the object,
// the options shown as its rows, from the container.
void TakeOutsideRows(C4dNumPanel& pan, const HCell& obj, BaseContainer& container)
{
    const Container<s_RootPathHCell>& roots = pan.Roots();
    for (int i = 0; i < roots.Count(); i++) {
        SSlave<HCell> root = roots.Get(i).m_cell;
        if (roots.Get(i).m_level == 0 && root.IsObj() && !LiesWithin(root.Obj(), obj))
            pan.ImportFromContainer(container, root.ObjM());
    }
}

// The rows the panel reaches from a root outside the object (the options
// shown as its rows) into the container, as the options are now.
void GiveOutsideRows(C4dNumPanel& pan, const HCell& obj, BaseContainer& container)
{
    const Container<s_RootPathHCell>& roots = pan.Roots();
    for (int i = 0; i < roots.Count(); i++) {
        SSlave<HCell> root = roots.Get(i).m_cell;
        if (root.IsObj() && !LiesWithin(root.Obj(), obj))
            pan.ExportToContainer(container, root.ObjM());
    }
}

void GiveOutsideRowsBelow(BaseObject* node)
{
    for (; node != nullptr; node = node->GetNext()) {
        if (C4dObject* data = NodeC4dObject(node); data != nullptr && data->GObjC().IsConnected())
            GiveOutsideRows(data->PanM(), data->GObjC(), *node->GetDataInstance());
        GiveOutsideRowsBelow(node->GetDown());
    }
}

// The node's wrap and those of the plug-in objects below it.
void SnapBoxesChanged(BaseObject* node)
{
    if (C4dObject* data = NodeC4dObject(node))
        if (data->GObjC().WrapSL().IsObj())
            data->GObjM().WrapSLM()->SnapBoxChanged();
    for (BaseObject* child = node->GetDown(); child != nullptr; child = child->GetNext())
        SnapBoxesChanged(child);
}

} // namespace

C4dObject::C4dObject()
{
    m_this.MoveObjM(this);
}

CSys<double> C4dObject::ToCSys(const Matrix& m)
{
    return CSys<double>(HostToVec(m.v1), HostToVec(m.v2), HostToVec(m.v3) * -1.0, HostToVec(m.off));
}

Matrix C4dObject::ToMatrix(const CSys<double>& cs)
{
    Matrix m;
    m.off = VecToHost(cs.m_o);
    m.v1 = VecToHost(cs.m_i);
    m.v2 = VecToHost(cs.m_j);
    m.v3 = VecToHost(cs.m_k * -1.0);
    return m;
}

Bool C4dObject::Init(GeListNode* node)
{
    BaseObject* op = AsObject(node);
    PanM().ExportToContainer(*op->GetDataInstance());
    op->SetPhong(true, true, 0);
    return true;
}

Bool C4dObject::Message(GeListNode* node, Int32 type, void* data)
{
    PanM().ProcessNodeMessage(node, type, data);
    if (type == kMsgDirtRecur)
        GObjM().SetDirtRecur();
    // A press changes no parameter of the host's: what it changed of the
    // object (a tool's chain closed, a point deleted) is rebuilt only when
    // the node is marked.
    if (type == MSG_DESCRIPTION_COMMAND && node != nullptr && GObjC().IsDirt())
        AsObject(node)->SetDirty(kDirtyData);
    return true;
}

Bool C4dObject::GetDEnabling(GeListNode* /*node*/, const DescID& id, const GeData& /*data*/, Int32 /*flags*/,
                             const BaseContainer* /*item_desc*/)
{
    return PanM().IsControlEnabled(id[0].id);
}

Bool C4dObject::GetDDescription(GeListNode* node, Description* description, Int32& flags)
{
    BaseObject* op = AsObject(node);
    BaseDocument* doc = op->GetDocument();
    if (doc == nullptr)
        return false;
    BindWrap(op, kWrapStep);
    BindScene(op);
    if (IsChoiceToolActive(doc)) {
        PanM().GetDDescriptionForChoiceTool(node, description, flags);
    } else {
        AtomArray* selected = AtomArray::Alloc();
        if (selected != nullptr) {
            doc->GetActiveObjects(*selected, 0);
            if (selected->GetCount() == 1)
                PanM().GetDDescription(node, description, flags);
            AtomArray::Free(selected);
        }
    }
    return NodeData::GetDDescription(node, description, flags);
}

void C4dObject::GetDimension(BaseObject* /*op*/, Vector* mp, Vector* rad)
{
    BBox<double> box;
    GObjC().ElemBox(box);
    const Vec3<double> centre = (box.m_min + box.m_max) * 0.5;
    const Vec3<double> half = (box.m_max - box.m_min) * 0.5;
    *mp = Vector(centre.x, centre.y, -centre.z);
    *rad = VecToHost(half);
}

Int32 C4dObject::Draw(BaseObject* op, Int32 pass, BaseDraw* /*bd*/, BaseDrawHelp* /*bh*/)
{
    // The choice tool draws the edited object's handles itself.
    if (pass == 2 && IsChoiceToolActive(op->GetDocument()))
        return DRAWRESULT_OK;
    return DRAWRESULT_SKIP;
}

BaseObject* C4dObject::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh)
{
    BindWrap(op, kWrapStep);
    BindScene(op);
    SSlave<Wrap>& wrap = GObjM().WrapSLM();
    ASRT(wrap.IsObj() && dynamic_cast<C4dWrap*>(&wrap.ObjM()) != nullptr);
    ASRT("Wrong document!" && static_cast<C4dWrap&>(wrap.ObjM()).DocC4() == op->GetDocument());
    // The host evaluates the node because it changed: its box, and those of
    // the plug-in objects it carries along, are taken anew for snapping.
    SnapBoxesChanged(op);

    // A deleted child may have shaped the mesh; a new one is built on its own.
    std::int32_t children = 0;
    for (BaseObject* child = op->GetDown(); child != nullptr; child = child->GetNext())
        children++;
    // So does a modifier child that came, moved or changed: a child picked
    // as a cutter, or moved by a utility, cuts this mesh in the same step.
    // A node not built yet (new, or read by a load or an undo) builds
    // anyway: marked again, it would drop the mark of the parent's build
    // that has just cut it, and the parent would build once more.
    const std::uint64_t stamp = ModifierStamp(op);
    // A modifier reads its parent: put under another (a null put above it)
    // it builds again, though nothing of its own changed.
    if (m_built ? children < m_child_count || stamp != m_modifier_stamp || IsReparentedModifier(op)
                : !GObjC().IsDirt())
        GObjM().SetDirt();
    m_child_count = children;
    MarkReparentedBelow(op);

    if (!op->CheckCache(hh) && !op->IsDirty(kDirtyData) && !GObjC().IsDirt())
        return op->GetCache(hh);

    const std::uint64_t notes_before = BuildingNotesMade();
    const bool rebuilt = GObjC().IsDirt();
    GObjM().Build();
    m_modifier_stamp = ModifierStamp(op);
    m_built_parent = op->GetUp();
    m_built = true;
    auto* sink = dynamic_cast<C4dElements*>(GObjM().ElemP());
    BaseObject* result = nullptr;
    // An object without geometry of its own shows none, also when its
    // parent's build refreshed it before its own build came.
    if (sink != nullptr && sink->IsMeshOut() && GObjC().HasOwnGeom()) {
        PolygonObject* mesh = sink->MeshOutMP();
        result = static_cast<BaseObject*>(mesh->GetClone(0, nullptr));
        if (result != nullptr)
            C4dWrap::CopyTags(result, mesh, kCopyTagsForCache);
    }
    if (result == nullptr)
        result = PolygonObject::Alloc(0, 0);
    if (result == nullptr)
        return nullptr;
    PrintBuildNotes(op, rebuilt, notes_before, sink == nullptr || !sink->IsMeshOut() || sink->MeshOutMP()->GetPointCount() == 0);
    result->Message(kMsgUpdate);
    result->SetPhong(true, true, 0);
    result->SetName(op->GetName());
    return result;
}

std::uint64_t C4dObject::ModifierStamp(BaseObject* op)
{
    std::uint64_t h = 1469598103934665603ull;
    for (BaseObject* child = op->GetDown(); child != nullptr; child = child->GetNext()) {
        const C4dObject* data = NodeC4dObject(child);
        if (data == nullptr || !data->GObjC().IsModifier())
            continue;
        h = (h ^ reinterpret_cast<std::uintptr_t>(child)) * 1099511628211ull;
        h = (h ^ child->GetDirty(kDirtyData | kDirtyMatrix)) * 1099511628211ull;
    }
    return h;
}

bool C4dObject::IsReparentedModifier(BaseObject* op) const
{
    return m_built && op->GetUp() != m_built_parent && GObjC().IsModifier();
}

void C4dObject::MarkReparentedBelow(BaseObject* op)
{
    // The host builds a node again only for its own changes and its
    // children's, but evaluates every node above a change: the nearest
    // plug-in object above a moved modifier marks it. Plug-in children mark
    // their own below.
    for (BaseObject* child = op->GetDown(); child != nullptr; child = child->GetNext()) {
        const C4dObject* data = NodeC4dObject(child);
        if (data == nullptr)
            MarkReparentedBelow(child);
        else if (data->IsReparentedModifier(child))
            child->SetDirty(kDirtyData);
    }
}

void C4dObject::PrintBuildNotes(BaseObject* op, bool rebuilt, std::uint64_t notes_before, bool empty)
{
    // The console is where the host tells the user why an object stays
    // empty or lacks a part: the build's notes, or that nothing came of it.
    if (rebuilt) {
        const std::vector<std::string>& notes = BuildingNotes();
        const std::uint64_t made = std::min<std::uint64_t>(BuildingNotesMade() - notes_before, notes.size());
        m_build_notes.assign(notes.end() - static_cast<std::ptrdiff_t>(made), notes.end());
    }
    const String head = op->GetName() + String(": ");
    bool noted = false;
    if (!GObjC().BuildNote().IsEmpty()) {
        GePrint(head + String(GObjC().BuildNote().String()));
        noted = true;
    }
    for (const std::string& note : m_build_notes) {
        GePrint(head + String(note));
        noted = true;
    }
    // A cutting object's mesh goes into its parent's: only one that changes
    // nothing there says so, and why.
    if (const char* idle = CutsNothingNote(GObjC()); idle != nullptr && !noted) {
        GePrint(head + String(idle));
        noted = true;
    }
    // A mesh its options gave and the objects under it then cut away whole
    // is not one its options failed to give.
    const bool cut_away = GObjC().HasMesh() && GObjC().ModifierSL().IsObj();
    if (!noted && empty && !GObjC().IsModifier())
        GePrint(head + String(cut_away ? "Built nothing: the objects under it cut away all of its mesh."
                                       : "Built nothing: no mesh comes of its options."));
}

void C4dObject::BindWrap(BaseObject* node, int step)
{
    if (GObjC().WrapSL().IsObj())
        return;
    BaseDocument* doc = node->GetDocument();
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    scene.MoveGObj(new C4dWrap(scene, doc, node), step);
}

void C4dObject::BindScene(BaseObject* node)
{
    C4dNumPanel& pan = PanM();
    const bool first = pan.m_host_data == nullptr || pan.PanelParentScene().IsEmpty();
    // A read into a node the host then frees (an undo's copy whose contents
    // move into the live node) leaves the panel on that copy's container.
    pan.m_host_data = node->GetDataInstance();
    if (first) {
        pan.ExportToContainer(*pan.m_host_data);
        m_hidden_unexported = false;
    }
    if (GObjC().IsConnected())
        return;
    GObjM().ConnectOpt();
    PanM().ImportFromContainer(*node->GetDataInstance());
    // The rows laid out by the connection hold values the container lacked:
    // the host shows and sends back the container's.
    PanM().ExportToContainer(*node->GetDataInstance());
    GObjM().SyncPlatfCSys(ToCSys(node->GetMg()), 1);
    for (BaseObject* child = node->GetDown(); child != nullptr; child = child->GetNext()) {
        C4dObject* data = NodeC4dObject(child);
        if (data == nullptr)
            continue;
        data->BindWrap(child, kWrapStep);
        data->BindScene(child);
    }
}

Bool C4dObject::Write(const GeListNode* node, HyperFile* hf) const
{
    MemBlock stream(kRecordSize);
    // The object stays as it is while Write runs, and the stream ends with
    // it: the long arrays go from their cells to the host stream directly.
    stream.BorrowStable();
    MemBlockWriter writer(stream);
    if (!DynamicString<char>(kRecordVersion).Export(writer) || !GObjC().Export(writer))
        return false;
    const std::uint64_t size = stream.Size();
    if (!hf->WriteInt64(static_cast<Int64>(size)))
        return false;
    std::uint64_t left = size;
    for (const Block* block = stream.FirstP(); block != nullptr && left > 0; block = block->NextP()) {
        const std::uint64_t n = std::min(kRecordSize, left);
        if (!hf->WriteMemory(block->RawDataP(), static_cast<Int64>(n)))
            return false;
        left -= n;
    }
    // An object never bound has no wrap; its node's matrix is the one the
    // wrap would answer.
    const SSlave<Wrap>& wrap = GObjC().WrapSL();
    const Matrix m = wrap.IsObj() ? ToMatrix(wrap.Obj().GetPlatfObjCSys()) : AsObject(node)->GetMg();
    return hf->WriteMatrix(m);
}

Bool C4dObject::Read(GeListNode* node, HyperFile* hf, Int32 /*level*/)
{
    BaseObject* op = AsObject(node);
    PanM().m_host_data = op->GetDataInstance();
    GObjM().ConnectOpt();

    Int64 size = 0;
    if (!hf->ReadInt64(&size) || size <= 0)
        return false;
    // The items are taken as the import reaches them, so that a long array
    // goes from each item straight into its place. The import is kept only
    // once every item announced has come: a stream cut short, or an item of
    // another size, changes nothing.
    RecordSource source(hf);
    MemBlock stream(kRecordSize);
    ArrivingStream arriving{&stream, static_cast<std::uint64_t>(size)};
    stream.ReadFrom(source, arriving.m_size);
    if (arriving.m_size > kTrustedMost && !HasArrivedWhole(&arriving))
        return false;
    MemBlockReader reader = MemBlockReader::Taking(stream);
    DynamicString<char> text;
    if (!text.Import(reader))
        return false;
    if (!GObjM().ImportIf(reader, ParseVersion(text.String(), text.StrCount()), HasArrivedWhole, &arriving))
        return false;
    Matrix m;
    if (!hf->ReadMatrix(&m))
        return false;
    // The options the panel shows as the object's own rows (its auto-parent
    // mode) are in no record: the node's container, which an undo or a redo
    // restores with the record, gives them back, so that the row and the
    // option agree with the step.
    TakeOutsideRows(PanM(), GObjC(), *PanM().m_host_data);
    // The shown values only: the hidden ones (the own mesh, megabytes) come
    // back with this record wherever the host reads one (loads, undo); a host
    // copy, which takes the container alone, gets them in CopyTo.
    PanM().ExportToContainer(*PanM().m_host_data, C4dNumPanel::Controls::Shown);
    m_hidden_unexported = true;
    GObjM().SyncPlatfCSys(ToCSys(m), 0);
    return true;
}

bool C4dObject::MouseEvent(BaseObject* node, BaseDocument* doc, BaseDraw* bd, int qualifier, int state, double x, double y)
{
    if (!GObjC().IsConnected())
        return false;
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    BindWrap(node, kWrapStep);
    BindScene(node);
    auto& vp = static_cast<C4dViewport&>(scene.ViewportM());
    vp.Setup(bd, HostToVec(node->GetMg().off));
    static_cast<C4dEvent&>(scene.EventM()).Setup(Vec3<double>(x, y, 0), qualifier, state, node, doc, bd, &vp);
    scene.Mouse();
    node->SetDirty(kDirtyData);
    node->Message(kMsgUpdate);
    return true;
}

namespace {

// Each tag of the cell that is a Tag, not an ExTag.
template <class Fn>
void ForEachTag(HCell& cell, Fn fn)
{
    Container<BTag>& tags = cell.TagsM();
    for (int i = 0; i < tags.Count(); i++)
        if (!tags.IsEmpty(i) && tags.Get(i).IsTag())
            fn(static_cast<Tag&>(tags.GetM(i)));
}

} // namespace

bool C4dObject::BeginEdit(int mode, BaseDocument* doc, BaseObject* node)
{
    ASRT(mode == 1 || mode == 2);
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    scene.EndFocusChoice();
    const bool set = scene.SetFocusChoice(mode, SSlave<Choice>(&GObjM()));
    if (mode == 1 && !set)
        return false;
    FocusChoiceOptTags(GObjM());
    GObjM().SyncPlatfCSys(ToCSys(node->GetMg()), 3);
    return true;
}

void C4dObject::EndEdit(BaseDocument* doc)
{
    const SSlave<Wrap>& wrap = GObjC().WrapSL();
    ASRT(wrap.IsObj());
    GObjM().SyncPlatfCSys(wrap.Obj().GetPlatfObjCSys(), 4);
    UnfocusChoiceOptTags(GObjM());
    C4dScene::FindOrCreate(doc).EndFocusChoice();
}

namespace {

// Every option tag connected to tag, and the same below an HCell value.
template <class Fn>
void WalkOptTags(Tag& tag, Fn fn)
{
    if (const Synapser* links = tag.SynapserP()) {
        for (int i = 0; i < links->Count(); i++) {
            const SSlave<Cell>& link = links->Get(i);
            if (!link.IsObj() || !Cell::IsInherited(link.Obj().CellSKey(), CellKey::Tag))
                continue;
            Tag& opt = static_cast<Tag&>(const_cast<Cell&>(link.Obj()));
            if (opt.IsOpt())
                fn(opt, tag);
        }
    }
    if (tag.IsData() && Cell::IsInherited(tag.Get().CellSKey(), CellKey::HCell))
        ForEachTag(static_cast<HCell&>(tag.GetM()), [&](Tag& inner) { WalkOptTags(inner, fn); });
}

} // namespace

void FocusOptTags(Tag& tag)
{
    WalkOptTags(tag, [](Tag& opt, Tag& owner) { opt.FocusTag(owner); });
}

void UnfocusOptTags(Tag& tag)
{
    WalkOptTags(tag, [](Tag& opt, Tag& owner) { opt.UnfocusTag(owner); });
}

void FocusChoiceOptTags(HCell& choice)
{
    ForEachTag(choice, FocusOptTags);
}

void UnfocusChoiceOptTags(HCell& choice)
{
    ForEachTag(choice, UnfocusOptTags);
}

Bool C4dObject::CopyTo(NodeData* dest, const GeListNode* snode, GeListNode* dnode, Int32 /*flags*/,
                       AliasTrans* /*trans*/) const
{
    // What the record alone keeps goes with the copy as well (where an
    // opening was placed, whether it stands refused): a copy is of what the
    // user sees.
    if (auto* to = static_cast<C4dObject*>(dest); to != nullptr && to != this &&
                                                  to->GObjC().CellSKey() == GObjC().CellSKey())
        to->GObjM().CopyRecordOnlyValues(GObjC());
    if (!m_hidden_unexported || snode == nullptr || dnode == nullptr)
        return true;
    // The copy binds to its container's values, whichever of the two the host
    // copied the container from.
    auto& self = const_cast<C4dObject&>(*this);
    C4dNumPanel& pan = self.PanM();
    pan.ExportToContainer(*AsObject(const_cast<GeListNode*>(snode))->GetDataInstance(), C4dNumPanel::Controls::HiddenData);
    pan.ExportToContainer(*AsObject(dnode)->GetDataInstance(), C4dNumPanel::Controls::HiddenData);
    self.m_hidden_unexported = false;
    return true;
}

void GiveOptionsToEveryObject()
{
    for (int i = 0; i < C4dScene::s_c4d_scenes.Count(); i++)
        if (BaseDocument* doc = C4dScene::s_c4d_scenes.Get(i).DocC4())
            GiveOutsideRowsBelow(doc->GetFirstObject());
}
