// QuadUVUtil: the quad UV utility. Its quad tool lays a grid of cells over
// polygons of an editable mesh, starting at the clicked polygon; every run
// writes one UV map over the grid's polygons, U along the grid's rows and V
// along its columns, measured by the chord lengths between the grid's nodes.
//
// It acts on the object under the picked polygon whatever is selected.
//
// The grid convention: cell (i, j) has corner 0 at node (i, j), 1 at
// (i + 1, j), 2 at (i + 1, j + 1) and 3 at (i, j + 1); a grid of countU x
// countV cells has (countU + 1) x (countV + 1) nodes.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/UVMap.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/QuadTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "_KTL_/Data_Structures/Arrays/Container2D.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

class Elements;
class PopupUvSize;

class QuadUVUtil : public UVUtil {
    CELL_HEAD_CLASS(QuadUVUtil, UVUtil)

    TAGS_BLOCK(UVUtil)
    TAG_GROUP(1195, 1192, QuadT, QuadTool)
    TAG_EX(1196, 1195, Size)
    TAG_GROUP_OVERRIDE(1197, 1196, Pan, NumPanel)
    TAGS_BLOCK_END(1197)

    // The tags, the size linked to the shared UV size, the tool's
    // orientation tied to the option, the flip buttons, the panel.
    QuadUVUtil();
    ~QuadUVUtil() override;

    // The index of the tag of that name: the base's, then the three own.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }

    void Refresh() override;
    bool IsTool() const override { return true; }
    // The base's draw, then the tool's grid on the picked polygon.
    void Draw(Viewport& vp, Scene& scene) override;
    const BTool& Tool() const override { return QuadT(); }
    BTool& ToolM() override { return QuadTM(); }
    void IniPanel() override;
    // The object under the picked polygon, also while others are selected.
    SSlave<Wrap> UcsWrap() override;
    bool MapWrapUV(SSlave<GObj>& copy, Wrap& wrap, const char* name) override;
    EditCopyFlags EditFlags() const override { return 20; }

    // Links "Size" to tag, whose value must be a PopupUvSize, after letting
    // the link before go.
    void SetSize(Tag& tag);
    void ReleaseSize();
    // The linked size cell: "X" along U, "Y" along V.
    const PopupUvSize& Size() const;

    using QuadCells = Container2D<QuadPolygon<double>>;

    // The mesh point of every node. The grid needs a cell.
    static void AllocIndexGrid(DynamicGrid<int>& grid, const QuadCells& cells);
    // Per node the distance travelled from the first node of its column
    // line (U) and of its row line (V), through the nodes' points.
    static void CalcGridParams(DynamicGrid<Vec2<double>>& dist, const QuadCells& cells, const Points<double>& pnts);
    // The corners of the cells' polygons that have no coordinate yet get one
    // interpolated in a triangle of their cell's corners.
    static void MapGridUV(MeshUVMap& map, const QuadCells& cells, const Polys& mesh);
    // The cells turned a quarter (orient), then mirrored along U and V.
    static void ArrangeGrid(QuadCells& cells, bool orient, bool flip_u, bool flip_v);
    // Maps the grid's polygons of mesh into the map named name, rebuilt on
    // a copy of the mesh, and writes them into sink; with a material index
    // they are written as new elements of that material.
    static void MapCellsUV(const Polys& mesh, Elements& sink, const QuadCells& grid, const char* name,
                           const UVParams& params, bool orient, bool flip_u, bool flip_v, int matI);

    SSlave<But> m_but_flip_u;
    SSlave<But> m_but_flip_v;
};
