#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHiddenDataControl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "C4D/PlatfC4d/C4dMaterial.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/MaterialsCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContVecCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/DAV3DCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/PathCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseMaterial.h"

namespace {

// The only chunk size ever written; a stored size is not trusted.
constexpr std::int32_t c_ChunkSize = 1024;
constexpr Int32 c_BaseMaterialType = 5702;

bool IsFinite(const Vector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector HostVector(const Vec3<double>& v)
{
    return Vector(v.x, v.y, v.z);
}

Vec3<double> CoreVector(const Vector& v)
{
    return Vec3<double>(v.x, v.y, v.z);
}

// The count at id 0 of sub, when it lies between 0 and the entries present
// for per entries an item; -1 otherwise.
std::int32_t CheckedCount(const BaseContainer& sub, std::int32_t per)
{
    const std::int32_t n = sub.GetInt32(0, 0);
    if (n < 0 || static_cast<std::int64_t>(n) * per > sub.GetCount() - 1)
        return -1;
    return n;
}

template <class T>
T& ValueOf(Tag& tag)
{
    return static_cast<T&>(tag.GetM());
}

template <class T>
const T& ValueOf(const Tag& tag)
{
    return static_cast<const T&>(tag.Get());
}

// The memory entry of chunk k, as GetMemory(2 + k) answers it. The chunks
// as written stand at the index of their id, found there without a search.
const void* ChunkAt(const BaseContainer& sub, std::int32_t k, Int64& size)
{
    const std::int32_t id = 2 + k;
    if (id < sub.GetCount() && sub.GetIndex(id).first == id) {
        const GeData& d = sub.GetIndex(id).second;
        size = d.GetMemorySize();
        return d.GetMemoryData();
    }
    return sub.GetMemory(id, size);
}

// The chunks 2..count+1 of a stream's sub-container, taken in turn as the
// cell's import reads on, whatever size each chunk has: the bytes go from
// the chunks straight into the cell, not through a copy of the stream.
class ChunkSource final : public MemBlockSource {
public:
    ChunkSource(const BaseContainer& sub, std::int32_t count) : m_sub(sub), m_count(count) {}

    bool NextBlock(unsigned char* to, std::uint64_t size) override
    {
        while (size > 0) {
            if (m_left == 0) {
                if (m_next == m_count)
                    return false;
                Int64 n = 0;
                m_at = static_cast<const unsigned char*>(ChunkAt(m_sub, m_next++, n));
                if (m_at == nullptr)
                    return false;
                m_left = static_cast<std::uint64_t>(n);
                continue;
            }
            const std::uint64_t n = std::min(size, m_left);
            std::memcpy(to, m_at, n);
            to += n;
            m_at += n;
            m_left -= n;
            size -= n;
        }
        return true;
    }

private:
    const BaseContainer& m_sub;
    std::int32_t m_count;
    std::int32_t m_next = 0;
    const unsigned char* m_at = nullptr;
    std::uint64_t m_left = 0;
};

// The chunks of a stream being exported: the host's memory.
class HostChunks final : public MemBlockLender {
public:
    unsigned char* LendBlockMem(std::uint64_t size) override
    {
        return static_cast<unsigned char*>(NewMem(static_cast<Int64>(size)));
    }
    void FreeBlockMem(unsigned char* mem) override { DeleteMem(mem); }
};

} // namespace

C4dHiddenDataControl::Kind C4dHiddenDataControl::KindOf(std::uint64_t key)
{
    switch (key) {
    case CellKey::BoolCell:
        return Kind::Bool;
    case CellKey::IntCell:
        return Kind::Int;
    case CellKey::DblCell:
        return Kind::Dbl;
    case CellKey::DistCell:
        return Kind::Dist;
    case CellKey::RayDCell:
        return Kind::Ray;
    case CellKey::StringCell:
        return Kind::String;
    case CellKey::PathCell:
        return Kind::Path;
    case CellKey::DAV3DCell:
        return Kind::Vectors;
    case CellKey::ContVec4DCell:
        return Kind::Vectors4;
    case CellKey::MaterialsCell:
        return Kind::Materials;
    default:
        return Cell::IsInherited(key, CellKey::EnumICell) ? Kind::Enum : Kind::Stream;
    }
}

std::int32_t C4dHiddenDataControl::ItemType(Kind kind)
{
    switch (kind) {
    case Kind::Bool:
        return 1;
    case Kind::Int:
    case Kind::Enum:
        return 2;
    case Kind::Dbl:
    case Kind::Ray:
        return 4;
    case Kind::Dist:
        return 5;
    case Kind::String:
    case Kind::Path:
        return 8;
    case Kind::Vectors:
        return 25;
    case Kind::Vectors4:
        return 26;
    case Kind::Materials:
        return 27;
    case Kind::Stream:
        break;
    }
    return 29;
}

void C4dHiddenDataControl::IniExTag(HCell& cell, BTag& tag)
{
    PanHiddenDataControl::IniExTag(cell, tag);
    if (IsBound())
        m_id = ParamMapId(ItemType(KindOf(BoundTag().Get().CellSKey())));
}

std::int32_t C4dHiddenDataControl::IdCount() const
{
    return m_tag_short_key == CellKey::MaterialsCell ? 3 : 1;
}

void C4dHiddenDataControl::ExportTagsToPanelAndParamMap(BaseContainer* container)
{
    if (!IsBound() || container == nullptr)
        return;
    const Tag& tag = BoundTag();
    switch (KindOf(tag.Get().CellSKey())) {
    case Kind::Bool:
        container->SetBool(m_id, ValueOf<BoolCell>(tag).m_value);
        break;
    case Kind::Int:
        container->SetInt32(m_id, ValueOf<IntCell>(tag).m_value);
        break;
    case Kind::Enum:
        container->SetInt32(m_id, ValueOf<EnumICell>(tag).Get());
        break;
    case Kind::Dbl:
    case Kind::Dist:
        container->SetFloat(m_id, ValueOf<DblCell>(tag).m_value);
        break;
    case Kind::String:
        container->SetString(m_id, HostString(ValueOf<StringCell>(tag).m_value.String()));
        break;
    case Kind::Path:
        container->SetString(m_id, HostString(ValueOf<PathCell>(tag).m_value.String()));
        break;
    case Kind::Ray: {
        const BRay<double>& ray = ValueOf<RayDCell>(tag).m_value;
        BaseContainer sub;
        sub.SetVector(0, HostVector(ray.m_pnt));
        sub.SetVector(1, HostVector(ray.m_norm));
        container->SetContainer(m_id, std::move(sub));
        break;
    }
    case Kind::Vectors: {
        const auto& list = ValueOf<DAV3DCell>(tag).m_value;
        BaseContainer sub;
        sub.SetInt32(0, list.Count());
        for (int i = 0; i < list.Count(); i++)
            sub.SetVector(i + 1, HostVector(list[i]));
        container->SetContainer(m_id, std::move(sub));
        break;
    }
    case Kind::Vectors4: {
        const Container<Vec4DCell>& list = ValueOf<ContVec4DCell>(tag).m_value;
        BaseContainer sub;
        sub.SetInt32(0, list.Count());
        const Vec4DCell blank;
        for (int k = 0; k < list.Count(); k++) {
            // An empty slot is stored as a new element would read.
            const Vec4<double>& v = list.IsObj(k) ? list[k].m_value : blank.m_value;
            sub.SetVector(2 * k + 1, Vector(v.x, v.y, v.z));
            sub.SetFloat(2 * k + 2, v.w);
        }
        container->SetContainer(m_id, std::move(sub));
        break;
    }
    case Kind::Materials:
        ExportMaterials(*container);
        break;
    case Kind::Stream:
        ExportStream(*container);
        break;
    }
}

void C4dHiddenDataControl::ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t)
{
    if (!IsBound() || container == nullptr || container->GetDataPointer(m_id) == nullptr)
        return;
    Tag& tag = BoundTagM();
    switch (KindOf(tag.Get().CellSKey())) {
    case Kind::Bool: {
        const bool v = container->GetBool(m_id, false);
        tag.SetDirt();
        ValueOf<BoolCell>(tag).m_value = v;
        break;
    }
    case Kind::Int: {
        const std::int32_t v = container->GetInt32(m_id, 0);
        tag.SetDirt();
        ValueOf<IntCell>(tag).m_value = v;
        break;
    }
    case Kind::Enum: {
        EnumICell& cell = ValueOf<EnumICell>(tag);
        const std::int32_t v = container->GetInt32(m_id, 0);
        // The readers of an enum assert its range: a value the cell's own
        // stream would refuse is refused here too.
        if (cell.ValueCount() > 0 && (v < -1 || v >= cell.ValueCount()))
            break;
        tag.SetDirt();
        cell.GetM() = v;
        break;
    }
    case Kind::Dbl:
    case Kind::Dist: {
        const double v = container->GetFloat(m_id, 0.0);
        if (!std::isfinite(v))
            break;
        tag.SetDirt();
        ValueOf<DblCell>(tag).m_value = v;
        break;
    }
    case Kind::String:
    case Kind::Path: {
        DynamicString<char> text;
        HostStringText(container->GetString(m_id, String()), text);
        tag.SetDirt();
        if (tag.Get().CellSKey() == CellKey::StringCell)
            ValueOf<StringCell>(tag).Set(text);
        else
            ValueOf<PathCell>(tag).Set(text);
        break;
    }
    case Kind::Ray: {
        tag.SetDirt();
        const BaseContainer* sub = container->GetContainerInstance(m_id);
        if (sub == nullptr)
            break;
        const Vector origin = sub->GetVector(0);
        const Vector direction = sub->GetVector(1);
        if (!IsFinite(origin) || !IsFinite(direction))
            break;
        BRay<double>& ray = ValueOf<RayDCell>(tag).m_value;
        ray.m_pnt = CoreVector(origin);
        ray.m_norm = CoreVector(direction);
        break;
    }
    case Kind::Vectors: {
        const BaseContainer* sub = container->GetContainerInstance(m_id);
        tag.SetDirt();
        if (sub == nullptr)
            break;
        const std::int32_t n = CheckedCount(*sub, 1);
        if (n < 0)
            break;
        VectorArray<Vec3<double>, double> list;
        bool finite = true;
        for (std::int32_t i = 0; i < n && finite; i++) {
            const Vector v = sub->GetVector(i + 1);
            finite = IsFinite(v);
            list.AddItemToArray(CoreVector(v), n);
        }
        if (finite)
            ValueOf<DAV3DCell>(tag).Set(list);
        break;
    }
    case Kind::Vectors4: {
        const BaseContainer* sub = container->GetContainerInstance(m_id);
        tag.SetDirt();
        if (sub == nullptr)
            break;
        const std::int32_t n = CheckedCount(*sub, 2);
        if (n < 0)
            break;
        Container<Vec4DCell> list;
        list.ReAllocNew(n);
        bool finite = true;
        for (std::int32_t k = 0; k < n && finite; k++) {
            const Vector v = sub->GetVector(2 * k + 1);
            const double w = sub->GetFloat(2 * k + 2);
            finite = IsFinite(v) && std::isfinite(w);
            list.GetM(k).m_value = Vec4<double>(v.x, v.y, v.z, w);
        }
        if (finite)
            ValueOf<ContVec4DCell>(tag).Set(list);
        break;
    }
    case Kind::Materials:
        ImportMaterials(*container);
        break;
    case Kind::Stream:
        ImportStream(*container);
        break;
    }
}

void C4dHiddenDataControl::ExportMaterials(BaseContainer& container)
{
    SSlave<Scene> scene = Panel().PanelParentScene();
    if (scene.IsEmpty())
        return;
    // The materials' links are not stored: a material read back (a load, an
    // undo) is matched to its host material by name, as its build's texture
    // tags are, and the host's parameters keep the link it had.
    Container<BMaterial>& list = ValueOf<MaterialsCell>(BoundTagM()).m_value;
    const std::int32_t n = list.Count();
    BaseContainer names, colours, links;
    names.SetInt32(0, n);
    colours.SetInt32(0, n);
    links.SetInt32(0, n);
    BaseDocument* doc = static_cast<const C4dScene&>(scene.Obj()).DocC4();
    for (std::int32_t i = 0; i < n; i++) {
        BMaterial* mat = list.IsObj(i) ? &list.GetM(i) : nullptr;
        names.SetString(i + 1, HostString(mat != nullptr ? mat->Name() : ""));
        colours.SetVector(i + 1, mat != nullptr ? HostVector(mat->Color()) : Vector(1, 1, 1));
        BaseMaterial* host = mat != nullptr ? static_cast<C4dMaterial*>(mat)->FindPlatfMat(doc) : nullptr;
        links.SetLink(i + 1, host);
    }
    container.SetContainer(m_id, std::move(names));
    container.SetContainer(m_id + 1, std::move(colours));
    container.SetContainer(m_id + 2, std::move(links));
}

void C4dHiddenDataControl::ImportMaterials(const BaseContainer& container)
{
    const BaseContainer* names = container.GetContainerInstance(m_id);
    const BaseContainer* colours = container.GetContainerInstance(m_id + 1);
    const BaseContainer* links = container.GetContainerInstance(m_id + 2);
    SSlave<Scene> scene = Panel().PanelParentScene();
    if (names == nullptr || colours == nullptr || links == nullptr || scene.IsEmpty())
        return;
    const std::int32_t n = CheckedCount(*names, 1);
    if (n < 0 || colours->GetInt32(0, 0) != n || links->GetInt32(0, 0) != n || CheckedCount(*colours, 1) < 0 ||
        CheckedCount(*links, 1) < 0)
        return;
    BaseDocument* doc = static_cast<const C4dScene&>(scene.Obj()).DocC4();
    // Built aside: the list changes only when every material could be made.
    Container<BMaterial> made;
    for (std::int32_t i = 0; i < n; i++) {
        const Vector colour = colours->GetVector(i + 1);
        if (!IsFinite(colour))
            return;
        BaseMaterial* host = static_cast<BaseMaterial*>(links->GetLink(i + 1, doc, c_BaseMaterialType));
        C4dMaterial* mat = host != nullptr ? new C4dMaterial(host) : static_cast<C4dMaterial*>(CreateMaterial());
        made.m_array = MoveItemToCont(made.m_array, made.m_count, made.m_count_mem, static_cast<BMaterial*>(mat), n);
        // A link the host could not allocate.
        if (host != nullptr && mat->LinkedMatMP(doc) != host)
            return;
        char* name = names->GetString(i + 1).GetCStringCopy(STRINGENCODING_UTF8);
        mat->m_value.SetString(name != nullptr ? name : "");
        DeleteMem(name);
        mat->SetColor(CoreVector(colour));
    }
    Tag& tag = BoundTagM();
    tag.SetDirt();
    Container<BMaterial>& list = ValueOf<MaterialsCell>(tag).m_value;
    list.DeleteItems();
    for (std::int32_t i = 0; i < n; i++) {
        BMaterial* mat = made.m_array[i];
        made.m_array[i] = nullptr;
        list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, mat, n);
    }
}

void C4dHiddenDataControl::ExportStream(BaseContainer& container)
{
    // The stream is written straight into the chunks, which the container
    // then takes over: each chunk is filled once, whole, so none is cleared.
    HostChunks chunks;
    MemBlock block(c_ChunkSize);
    block.LendFrom(chunks);
    MemBlockWriter writer(block);
    const bool exported = BoundTag().Get().Export(writer);
    if (!exported)
        ASRT(false);
    // The host has no memory: the previous entry stays.
    if (block.LendRefused())
        return;
    const std::uint64_t size = block.Size();
    BaseContainer sub;
    sub.SetInt32(0, c_ChunkSize);
    // The count's entry comes before the chunks, so that the entries ascend.
    sub.SetInt32(1, 0);
    std::int32_t k = 0;
    // An empty stream's block, if any, stays the stream's to give back.
    if (size > 0)
        block.HandOverLent();
    std::uint64_t at = 0;
    for (const Block* chunk = block.FirstP(); chunk != nullptr && at < size; chunk = chunk->NextP(), k++) {
        const std::uint64_t n = std::min<std::uint64_t>(size - at, c_ChunkSize);
        sub.SetMemory(2 + k, const_cast<unsigned char*>(chunk->RawDataP()), static_cast<Int64>(n));
        at += n;
    }
    sub.SetInt32(1, k);
    container.SetContainer(m_id, std::move(sub));
}

void C4dHiddenDataControl::ImportStream(const BaseContainer& container)
{
    const BaseContainer* sub = container.GetContainerInstance(m_id);
    if (sub == nullptr)
        return;
    const std::int32_t m = sub->GetInt32(1, 0);
    if (m < 0 || m > sub->GetCount())
        return;
    std::uint64_t total = 0;
    for (std::int32_t k = 0; k < m; k++) {
        Int64 size = 0;
        // "Corrupted param map!": a chunk below the count is missing.
        if (ChunkAt(*sub, k, size) == nullptr)
            return;
        total += static_cast<std::uint64_t>(size);
    }
    ChunkSource source(*sub, m);
    MemBlock block(c_ChunkSize);
    block.ReadFrom(source, total);
    // Every cell's import leaves the cell as it was when it refuses the
    // stream; the tag is marked only for a value read.
    Tag& tag = BoundTagM();
    MemBlockReader reader = MemBlockReader::Taking(block);
    if (tag.GetM().Import(reader, 2018.31))
        tag.SetDirt();
}
