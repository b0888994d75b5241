// Arbitrary bytes as the stand-in host's stored-data stream of a plug-in
// object, read by the host object as a loaded document hands it over: no
// crash. The first byte names the class (testing/ObjectRecordClasses.h), the
// rest is the record. A record that is accepted is written again, and that
// record read into a new object must be accepted and written as the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PluginDesc/EntryHostClasses.h"
#include "fuzz/FuzzHost.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/HyperFileStream.h"
#include "testing/ObjectRecordClasses.h"

namespace {

// The host classes by their first byte: the plug-in id of their nodes and
// their allocator.
struct RecordClass {
    Int32 id;
    NodeData* (*alloc)();
};

const RecordClass kClasses[] = {
    {1037423, &C4dObj_OrbakObj::Alloc},
    {1037411, &C4dObj_WallObj::Alloc},
    {1037415, &C4dObj_FloorObj::Alloc},
    {1037414, &C4dObj_ElementObj::Alloc},
    {1037413, &C4dObj_FenceObj::Alloc},
    {1041069, &C4dObj_LineRailingObj::Alloc},
    {1037412, &C4dObj_WinDoorObj::Alloc},
    {1040439, &C4dObj_WindowObj::Alloc},
    {1038921, &C4dObj_ShinglesObj::Alloc},
    {1041071, &C4dObj_StairRailingObj::Alloc},
};
static_assert(sizeof(kClasses) / sizeof(kClasses[0]) == orbak_testing::kObjectRecordClasses);

orbak_host::Host* TheHost()
{
    return StartedFuzzHost();
}

// The module started once on the stand-in host, under a HOME of its own so
// that no options file of the user is read; per class the node whose
// container its objects bind their panels to. The objects themselves are
// made per input, as the host's allocator makes them.
orbak_host::Node* TheNode(std::size_t c)
{
    static orbak_host::Node* nodes[orbak_testing::kObjectRecordClasses] = {};
    if (nodes[c] == nullptr) {
        orbak_host::Host* host = TheHost();
        static orbak_host::Document* doc = host->NewDocument("fuzz");
        orbak_host::Node* n = host->NewPluginObject(kClasses[c].id);
        if (n == nullptr)
            std::abort();
        host->InsertObject(doc, n, nullptr, nullptr);
        nodes[c] = n;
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

bool Read(std::size_t c, C4dObject& obj, const std::uint8_t* data, std::size_t size)
{
    orbak_host::RecordReader in(data, size);
    orbak_host::HyperFileStream hf(in, -1);
    return obj.Read(orbak_host::Out<GeListNode>(TheNode(c)), reinterpret_cast<HyperFile*>(&hf), 0);
}

std::vector<std::uint8_t> Write(std::size_t c, const C4dObject& obj)
{
    orbak_host::RecordWriter out;
    orbak_host::HyperFileStream hf(out, -1);
    if (!obj.Write(orbak_host::Out<GeListNode>(TheNode(c)), reinterpret_cast<HyperFile*>(&hf)) || hf.Failed())
        std::abort();
    return std::vector<std::uint8_t>(out.Data(), out.Data() + out.Size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t c = data[0] % orbak_testing::kObjectRecordClasses;
    TheNode(c);
    C4dObject* obj = NewObj(c);
    if (Read(c, *obj, data + 1, size - 1)) {
        const std::vector<std::uint8_t> again = Write(c, *obj);
        C4dObject* back = NewObj(c);
        if (!Read(c, *back, again.data(), again.size()) || Write(c, *back) != again)
            std::abort();
        delete back;
    }
    delete obj;
    return 0;
}
