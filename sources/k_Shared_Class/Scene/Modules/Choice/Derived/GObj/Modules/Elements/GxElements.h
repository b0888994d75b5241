// GxElements: the sink that turns written polygons and curves into the two
// flat vertex lists the toolkit draws for a preview: filled triangles with a
// flat normal and the material's colour, and line segments in the colour of
// the polygon's or curve's colour index. One record per written polygon or
// curve keeps its vertices; AllocBuffers concatenates them in record order.
// Nothing is read back from this sink and it keeps no output mesh.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "system/WndGx/Draw/VertexGx.h"

// The drawn form of one polygon (material and colour index, its outline and
// hole loops) or of one curve (material -1, no loops).
struct EPolDat {
    int m_matI = -1;
    int m_colorI = -1;
    Container<DynamicArray<int>> m_loops;
    DynamicArray<s_GxVert_PosNormCol> m_tris;
    DynamicArray<s_GxVert_PosCol> m_lines;
};

class GxElements : public Elements {
public:
    // The fallback colour of an unknown material or colour index.
    static constexpr std::uint32_t GreyColor = 0xff777777u;

    GxElements() = default;
    ~GxElements() override = default;

    void ResetIn() override { m_recs.DeleteItems(); }
    void ResetOut() override;
    void BeginBuild(Wrap&) override {}
    bool BuildEnd() override { return true; }
    // One record per curve: its iso-division points (16 per control
    // interval) joined by lines. No polygon list is taken.
    void WriteCurs(Container<Cur>& curs, Points<double>& pnts, const DynamicArray<int>* polI_ext) override;
    // One record per polygon: its triangles facing as its projection turns,
    // and the edges of its loops. The UV maps are not drawn.
    void WritePolys(Container<Pol>& polys, const Container<UVMap<Polys, Pol, double>>& uv_maps,
                    const DynamicArray<int>* polI_ext) override;
    void WriteMat(Wrap&) override {}
    void SinkHookA() override {}
    void ReadUv(Polys&) override {}
    void ReadElemAttrs(DynamicArray<int>&, DynamicArray<int>&) override {}
    void DeleteElem(int) override {}
    void DeleteElems(const DynamicArray<int>&) override {}
    void DeleteAllElems() override {}
    const BBox<double>& OutBox() const override;
    int ElemColorI(int) const override { return -1; }
    int ElemMatI(int) const override { return -1; }
    int SinkHookB() override { return -1; }
    ShpInst* AcquireShpInst(int) override { return nullptr; }
    void SinkHookD() override {}
    bool SinkHookE() override { return true; }
    bool ElemFlag(int) const override { return true; }
    int SinkHookF() override { return 0; }
    bool IsNCurLegacyElem(int) const override { return false; }
    bool IsNCurElem(int) const override { return false; }
    bool IsPolElem(int) const override { return false; }
    int SinkHookG() override { return 0; }
    bool IsSurfElem(int) const override { return false; }
    bool IsShpInstElem(int) const override { return false; }
    bool HasOutBox() const override { return false; }

    // The two buffers become every record's triangles and lines, in record order.
    void AllocBuffers();

    // 0xFF000000 | R << 16 | G << 8 | B of components in 0..1, each times
    // 255 cut to its integer part.
    static std::uint32_t PackColor(const Vec3<double>& rgb);
    // The palette colour of colour index i (0 to 12), grey for any other.
    static std::uint32_t IndexColor(int i);

    // The members, in this order.

    Container<EPolDat> m_recs;
    DynamicArray<s_GxVert_PosNormCol> m_tri_buf;
    DynamicArray<s_GxVert_PosCol> m_line_buf;
};
