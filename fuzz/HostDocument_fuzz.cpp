// The stand-in host's document reader and its stored-data stream: no crash,
// and a refused document leaves its target as it was. A registered plug-in
// object reads its own data through the stream, as a module's would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/host/sdk/PluginData.h"
#include "platform/host/sdk/Registration.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/HyperFileStream.h"

namespace {

// Reads a count and that many strings, vectors and memory records.
class Reader : public ObjectData {
public:
    static NodeData* Alloc() { return new Reader; }
    Bool Read(GeListNode*, HyperFile* hf, Int32) override
    {
        Int32 n = 0;
        if (!hf->ReadInt32(&n) || n < 0 || n > 64)
            return false;
        for (Int32 i = 0; i < n; i++) {
            String s;
            Vector v;
            void* data = nullptr;
            Int64 size = 0;
            if (!hf->ReadString(&s) || !hf->ReadVector(&v) || !hf->ReadMemory(&data, &size))
                return false;
            OrbakHost().Free(data);
        }
        Matrix m;
        return hf->ReadMatrix(&m);
    }
    Bool Write(const GeListNode*, HyperFile* hf) const override
    {
        return hf->WriteInt32(1) && hf->WriteString("text") && hf->WriteVector(Vector(1, 2, 3)) && hf->WriteMemory("abc", 3) &&
               hf->WriteMatrix(Matrix());
    }
};

orbak_host::Host& TheFuzzHost()
{
    static orbak_host::Host* host = [] {
        auto* h = new orbak_host::Host;
        RegisterObjectPlugin(1000200, "Reader", 0, Reader::Alloc, "", nullptr, 0);
        return h;
    }();
    return *host;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orbak_host::Host& host = TheFuzzHost();
    orbak_host::Document* doc = host.NewDocument("T");
    host.InsertObject(doc, host.NewObject(Onull, "Kept"), nullptr, nullptr);
    const std::string before = host.Summary();
    if (!host.DecodeDocument(data, size, doc) && host.Summary() != before)
        std::abort();
    host.FreeNode(doc);

    // The stream alone: every read fails cleanly or yields a value.
    orbak_host::RecordReader r(data, size);
    orbak_host::HyperFileStream in(r, -1);
    Reader reader;
    (void)reader.Read(nullptr, reinterpret_cast<HyperFile*>(&in), 0);
    return 0;
}
