// Arbitrary bytes as the stand-in host's stored-data stream of an own mesh
// object, read by the host object as a loaded document hands it over: no
// crash. A record that is accepted is written again, and that record read
// into a new object must be accepted and written as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PluginDesc/EntryHostClasses.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/HyperFileStream.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace {

constexpr Int32 kOrbakObj = 1037423;

// The module started once on the stand-in host, under a HOME of its own so
// that no options file of the user is read; the node whose container the
// objects bind their panels to. The objects themselves are made per input,
// as the host's allocator makes them.
orbak_host::Node* TheNode()
{
    static orbak_host::Node* node = [] {
        static char home[] = "/tmp/orbak-fuzz-XXXXXX";
        if (mkdtemp(home) == nullptr || setenv("HOME", home, 1) != 0)
            std::abort();
        auto* host = new orbak_host::Host();
        if (c4d_main(1, const_cast<OrbakHostTable*>(host->Table()), nullptr, nullptr) != 1 ||
            c4d_main(2, nullptr, nullptr, nullptr) != 1)
            std::abort();
        orbak_host::Document* doc = host->NewDocument("fuzz");
        orbak_host::Node* n = host->NewPluginObject(kOrbakObj);
        if (n == nullptr)
            std::abort();
        host->InsertObject(doc, n, nullptr, nullptr);
        return n;
    }();
    return node;
}

C4dObj_OrbakObj* NewObj()
{
    auto* obj = static_cast<C4dObj_OrbakObj*>(static_cast<C4dObject*>(C4dObj_OrbakObj::Alloc()));
    if (obj == nullptr)
        std::abort();
    return obj;
}

bool Read(C4dObj_OrbakObj& obj, const std::uint8_t* data, std::size_t size)
{
    orbak_host::RecordReader in(data, size);
    orbak_host::HyperFileStream hf(in, -1);
    return obj.Read(orbak_host::Out<GeListNode>(TheNode()), reinterpret_cast<HyperFile*>(&hf), 0);
}

std::vector<std::uint8_t> Write(const C4dObj_OrbakObj& obj)
{
    orbak_host::RecordWriter out;
    orbak_host::HyperFileStream hf(out, -1);
    if (!obj.Write(orbak_host::Out<GeListNode>(TheNode()), reinterpret_cast<HyperFile*>(&hf)) || hf.Failed())
        std::abort();
    return std::vector<std::uint8_t>(out.Data(), out.Data() + out.Size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TheNode();
    C4dObj_OrbakObj* obj = NewObj();
    if (Read(*obj, data, size)) {
        const std::vector<std::uint8_t> again = Write(*obj);
        C4dObj_OrbakObj* back = NewObj();
        if (!Read(*back, again.data(), again.size()) || Write(*back) != again)
            std::abort();
        delete back;
    }
    delete obj;
    return 0;
}
