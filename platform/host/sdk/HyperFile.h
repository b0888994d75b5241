// The host's stored-data stream: what a node writes into a document file and
// reads back. Each operation answers whether it succeeded; after a failed read
// the stream stays failed.
#pragma once

#include "platform/host/sdk/HostTable.h"

class HyperFile {
public:
    HyperFile() = delete;
    ~HyperFile() = delete;
    HyperFile(const HyperFile&) = delete;
    HyperFile& operator=(const HyperFile&) = delete;

    Bool WriteInt32(Int32 v) { return OrbakHost().HfWriteInt32(this, v); }
    Bool WriteInt64(Int64 v) { return OrbakHost().HfWriteInt64(this, v); }
    Bool WriteFloat64(Float v) { return OrbakHost().HfWriteFloat64(this, v); }
    Bool WriteBool(Bool v) { return OrbakHost().HfWriteBool(this, v); }
    Bool WriteString(const String& v) { return OrbakHost().HfWriteString(this, &v); }
    // One memory record of size bytes.
    Bool WriteMemory(const void* data, Int64 size) { return OrbakHost().HfWriteMemory(this, data, size); }
    Bool WriteVector(const Vector& v) { return OrbakHost().HfWriteVector(this, &v); }
    Bool WriteMatrix(const Matrix& v) { return OrbakHost().HfWriteMatrix(this, &v); }

    Bool ReadInt32(Int32* v) { return OrbakHost().HfReadInt32(this, v); }
    Bool ReadInt64(Int64* v) { return OrbakHost().HfReadInt64(this, v); }
    Bool ReadFloat64(Float* v) { return OrbakHost().HfReadFloat64(this, v); }
    Bool ReadBool(Bool* v) { return OrbakHost().HfReadBool(this, v); }
    Bool ReadString(String* v) { return OrbakHost().HfReadString(this, v); }
    // The next memory record: a copy from the host's allocator (DeleteMem
    // frees it) and its size.
    Bool ReadMemory(void** data, Int64* size) { return OrbakHost().HfReadMemory(this, data, size); }
    Bool ReadVector(Vector* v) { return OrbakHost().HfReadVector(this, v); }
    Bool ReadMatrix(Matrix* v) { return OrbakHost().HfReadMatrix(this, v); }
};
