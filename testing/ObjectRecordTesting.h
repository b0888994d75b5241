// A plug-in object of one class in a document of its own on the test host,
// and its host record written and read as a loaded document hands it over.
#pragma once

#include <gtest/gtest.h>

#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "platform/host/sim/HyperFileStream.h"
#include "testing/HostModule.h"
#include "testing/StreamBuilder.h"

namespace orbak_testing {

// The node and its object go with the value, so that no object of it
// follows the options afterwards.
template <class T>
struct HostObjDoc {
    explicit HostObjDoc(Int32 id) : node(Insert(H().NewPluginObject(id))) {}
    ~HostObjDoc()
    {
        H().Unlink(node);
        H().FreeNode(node);
    }
    HostObjDoc(const HostObjDoc&) = delete;
    HostObjDoc& operator=(const HostObjDoc&) = delete;

    orbak_host::Node* Insert(orbak_host::Node* n)
    {
        H().InsertObject(doc, n, nullptr, nullptr);
        return n;
    }
    T& Obj() const { return static_cast<C4dObjOf<T>*>(static_cast<C4dObject*>(node->plugin))->ObjM(); }
    C4dObject& Host() const { return *static_cast<C4dObject*>(node->plugin); }
    GeListNode* Gl() const { return orbak_host::Out<GeListNode>(node); }

    Bytes Write() const
    {
        orbak_host::RecordWriter w;
        orbak_host::HyperFileStream hf(w, -1);
        EXPECT_TRUE(Host().Write(Gl(), reinterpret_cast<HyperFile*>(&hf)) && !hf.Failed());
        return Bytes(w.Data(), w.Data() + w.Size());
    }
    bool Read(const Bytes& bytes) const
    {
        orbak_host::RecordReader in(bytes.data(), bytes.size());
        orbak_host::HyperFileStream hf(in, -1);
        return Host().Read(Gl(), reinterpret_cast<HyperFile*>(&hf), 0);
    }

    orbak_host::Document* doc = Module().host.NewDocument("record");
    orbak_host::Node* node;
};

// The host record of an object whose cell stream is stream: its size, the
// stream, then the node's matrix, as the host object frames it.
inline Bytes HostRecord(const Bytes& stream)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    HyperFile* f = reinterpret_cast<HyperFile*>(&hf);
    EXPECT_TRUE(f->WriteInt64(static_cast<Int64>(stream.size())));
    EXPECT_TRUE(f->WriteMemory(stream.data(), static_cast<Int64>(stream.size())));
    Matrix m;
    EXPECT_TRUE(f->WriteMatrix(m));
    return Bytes(w.Data(), w.Data() + w.Size());
}

} // namespace orbak_testing
