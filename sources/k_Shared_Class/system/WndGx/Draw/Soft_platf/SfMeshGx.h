// SfMeshGx: the software mesh. Each of its two vertex sets holds a list per
// layout; setting a list fills only the list of its own layout and sets the
// set's vertex kind, and clearing empties all of them but keeps the kind.
// A render draws only the edge set's PosCol list, as one-pixel segments.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "system/WndGx/Draw/MeshGx.h"

class SfDrawGx;

class SfMeshGx : public MeshGx {
public:
    struct s_VertSet {
        DynamicArray<s_GxVert_PosNormCol> pos_norm_col;
        DynamicArray<s_GxVert_PosColUV> pos_col_uv;
        DynamicArray<s_GxVert_PosCol> pos_col;
        DynamicArray<int> indices;  // nothing fills it
        int kind = 0;

        bool IsCount() const { return pos_norm_col.IsCount() || pos_col_uv.IsCount() || pos_col.IsCount(); }
        void Clear();
    };

    ~SfMeshGx() override {}

    bool SetTriangles(const s_GxVert_PosNormCol* vertices, int count) override;
    bool SetTriangles(const s_GxVert_PosColUV* vertices, int count) override;
    bool SetTriangles(const s_GxVert_PosCol* vertices, int count) override;
    bool SetEdges(const s_GxVert_PosCol* vertices, int count) override;
    void ClearTriangles() override { m_tri.Clear(); }
    void ClearEdges() override { m_edg.Clear(); }
    bool HasTriangles() const override { return m_tri.IsCount(); }
    bool HasEdges() const override { return m_edg.IsCount(); }

    // The per-mesh calls of a render pass. Triangles are not filled.
    void DrawTriangles(SfDrawGx& draw);
    void DrawEdges(SfDrawGx& draw);

    const s_VertSet& Triangles() const { return m_tri; }
    const s_VertSet& Edges() const { return m_edg; }

private:
    s_VertSet m_tri;
    s_VertSet m_edg;
};
