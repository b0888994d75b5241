// QuadTool: the construction tool of the quad UV mapping. A click on a
// polygon of an editable mesh makes a grid of one quad over it; eight strip
// buttons, two beside each side of that first quad, grow the grid across
// their side by one line ("s") or as far as the mesh allows ("d"). Each pair
// shows only while its side can grow.
//
// Sides: 0 before the first row (v = 0), 1 after the last column, 2 after
// the last row, 3 before the first column. The buttons lie in four edge
// frames at the middles of the first quad's sides; a side whose frame cannot
// be made (a zero-length or upright edge piece) keeps its buttons hidden.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolEnums.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/Container2D.h"
#include "_KTL_/Geometry/CSYSD_SM.h"

class Polys;
class Pol;

class QuadTool : public CsTool {
    CELL_HEAD_CLASS(QuadTool, CsTool)

    TAGS_BLOCK(CsTool)
    TAG_VALUE(1110, Base, Mode, ec_TQuadMode, 0, 0)
    TAG_VALUE(1111, 1110, butt_s_val0, IntCell, 0, 0)
    TAG_VALUE(1112, 1111, butt_s_val1, IntCell, 0, 0)
    TAG_VALUE(1113, 1112, butt_s_val2, IntCell, 0, 0)
    TAG_VALUE(1114, 1113, butt_s_val3, IntCell, 0, 0)
    TAG_VALUE(1115, 1114, butt_d_val0, IntCell, 0, 0)
    TAG_VALUE(1116, 1115, butt_d_val1, IntCell, 0, 0)
    TAG_VALUE(1117, 1116, butt_d_val2, IntCell, 0, 0)
    TAG_VALUE(1118, 1117, butt_d_val3, IntCell, 0, 0)
    TAGS_BLOCK_END(1118)

    QuadTool();
    ~QuadTool() override;

    // Grows the grid by the pressed buttons' sides (clearing their tags),
    // shows the button pairs of the sides that can grow, the orientation
    // choice and the picked polygon's box; then the construction tool's.
    void Refresh() override;
    // Empty grid, buttons hidden, then the construction tool's reset.
    void Reset() override;
    bool HasBaseHnd() const override { return false; }
    const Hnd& BaseHnd() const override;
    void ProcessFirstDown(BEvent& event, Scene& scene) override;

    // The first click's grid on the polygon the work UCS was placed on:
    // Phase 1, a 1 x 1 grid and the edge frames; a polygon that makes no
    // quad leaves the tool idle again (Phase 0, empty grid).
    void StartGrid();
    // How many lines were added across side (apply) or could be (test);
    // repeat goes on while lines fit.
    int ExtendGrid(int side, bool repeat, bool apply);
    // The picked polygon and the mesh polygons of the grid, in a phase on a
    // polygon pick.
    void DrawPolPick(Viewport& vp) const;

    // The work UCS's polygon pick; each asserts that it exists.
    CSys<double> PickUcsCs() const;
    Polys& PickPolys() const;
    int PickPolI() const;
    const Pol& PickPol() const;

    // The frame of side k at the middle of edge k by length; false, the
    // frame unchanged, when the middle lies on a piece without direction
    // or along up.
    static bool CalcEdgCs(CSys<double>& cs, const QuadPolygon<double>& quad, const Points<double>& pnts,
                          const Vec3<double>& up, int k);

    Container2D<QuadPolygon<double>> m_grid;
    CSYSD_SM m_edge_cs[4];
    // Whether edge frame k was made by the last first click.
    bool m_edge_set[4] = {false, false, false, false};
    // s0..s3, then d0..d3.
    SSlave<UcsBut> m_ucs_but[8];
    SSlave<But> m_but_h;
    SSlave<But> m_but_v;

private:
    void CreateEdgeButtons();
    Tag& ButTagM(int i);
    // count empty quads into quads, spare ones while there are.
    void NewQuads(QuadPolygon<double>** quads, int count);
    // The quads of line (its slots emptied) become spare.
    void SpareQuads(DynamicArray<QuadPolygon<double>*>& line);

    // The quads of grids given up, kept with their lists' memory for the
    // next grid: a large grid made again takes nothing from the allocator.
    Container<QuadPolygon<double>> m_spare;
};
