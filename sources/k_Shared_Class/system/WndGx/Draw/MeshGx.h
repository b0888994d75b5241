// MeshGx: a triangle list (every three vertices one triangle) and an edge
// list (every two one segment), each in one of the vertex layouts, and the
// material it is drawn with, which the mesh does not own. Abstract.
#pragma once

#include "system/WndGx/Draw/SelfMasterGx.h"
#include "system/WndGx/Draw/VertexGx.h"

class MaterialGx;

class MeshGx {
    GX_SELF_MASTER(MeshGx)

    MeshGx() { GX_ATTACH_SELF_MASTER(); }
    MeshGx(const MeshGx&) = delete;
    MeshGx& operator=(const MeshGx&) = delete;
    virtual ~MeshGx() = 0;

    static MeshGx* New();

    // Each replaces its list by a copy of count > 0 vertices.
    virtual bool SetTriangles(const s_GxVert_PosNormCol* vertices, int count) = 0;
    virtual bool SetTriangles(const s_GxVert_PosColUV* vertices, int count) = 0;
    virtual bool SetTriangles(const s_GxVert_PosCol* vertices, int count) = 0;
    virtual bool SetEdges(const s_GxVert_PosCol* vertices, int count) = 0;
    // Empty the list; its memory and vertex kind stay.
    virtual void ClearTriangles() = 0;
    virtual void ClearEdges() = 0;
    virtual bool HasTriangles() const = 0;
    virtual bool HasEdges() const = 0;

    MaterialGx* material = nullptr;
};

// Pure, yet defined: every derived destructor runs it.
inline MeshGx::~MeshGx() {}
