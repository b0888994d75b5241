// Arbitrary bytes as the stand-in host's stored-data stream of a primitive,
// the first byte choosing the class from the table, read by the host object
// as a loaded document hands it over (the data version inside the stream,
// so older data runs through the legacy tags), then rebuilt: no crash, every
// coordinate finite, at most 2^20 points. A record that is accepted is
// written again, and that record read into a new object must be accepted and
// written as the same bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "PluginDesc/EntryHostClasses.h"
#include "fuzz/FuzzHost.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/HyperFileStream.h"

namespace {

// One row per primitive: its plug-in id and its host object's allocator.
struct PrimitiveClass {
    Int32 id;
    NodeData* (*alloc)();
};

const PrimitiveClass kClasses[] = {
    {1037406, &C4dObj_BoxObj::Alloc},
    {1037407, &C4dObj_CylObj::Alloc},
    {1037408, &C4dObj_SphObj::Alloc},
    {1037409, &C4dObj_ArcsecObj::Alloc},
    {1037410, &C4dObj_PipeObj::Alloc},
};
constexpr std::size_t kClassCount = std::size(kClasses);

orbak_host::Host* TheHost()
{
    return StartedFuzzHost();
}

// The node of each class whose container the objects bind their panels to;
// the objects themselves are made per input, as the host's allocator makes
// them.
orbak_host::Node* NodeOf(std::size_t c)
{
    static orbak_host::Node* nodes[kClassCount] = {};
    if (nodes[c] == nullptr) {
        orbak_host::Host* host = TheHost();
        static orbak_host::Document* doc = host->NewDocument("fuzz");
        nodes[c] = host->NewPluginObject(kClasses[c].id);
        if (nodes[c] == nullptr)
            std::abort();
        host->InsertObject(doc, nodes[c], nullptr, nullptr);
    }
    return nodes[c];
}

C4dObject* NewObj(std::size_t c)
{
    auto* obj = static_cast<C4dObject*>(kClasses[c].alloc());
    if (obj == nullptr)
        std::abort();
    return obj;
}

bool Read(C4dObject& obj, std::size_t c, const std::uint8_t* data, std::size_t size)
{
    orbak_host::RecordReader in(data, size);
    orbak_host::HyperFileStream hf(in, -1);
    return obj.Read(orbak_host::Out<GeListNode>(NodeOf(c)), reinterpret_cast<HyperFile*>(&hf), 0);
}

std::vector<std::uint8_t> Write(const C4dObject& obj, std::size_t c)
{
    orbak_host::RecordWriter out;
    orbak_host::HyperFileStream hf(out, -1);
    if (!obj.Write(orbak_host::Out<GeListNode>(NodeOf(c)), reinterpret_cast<HyperFile*>(&hf)) || hf.Failed())
        std::abort();
    return std::vector<std::uint8_t>(out.Data(), out.Data() + out.Size());
}

// The object's rebuild from its tags, as its refresh runs it.
void Rebuild(C4dObject& obj)
{
    GObj& g = obj.GObjM();
    g.SetDirt();
    g.Refresh();
    const Points<double>& pnts = g.m_polys.m_pnts;
    if (pnts.Count() > GObj::kMaxBuildPnts)
        std::abort();
    for (int i = 0; i < pnts.Count(); i++) {
        const Vec3<double>& p = pnts.PntsArray().Get(i).m_pos;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t c = data[0] % kClassCount;
    NodeOf(c);
    C4dObject* obj = NewObj(c);
    if (Read(*obj, c, data + 1, size - 1)) {
        const std::vector<std::uint8_t> again = Write(*obj, c);
        Rebuild(*obj);
        C4dObject* back = NewObj(c);
        if (!Read(*back, c, again.data(), again.size()) || Write(*back, c) != again)
            std::abort();
        delete back;
    }
    delete obj;
    return 0;
}
