// CylObj: the parametric cylinder, cone or tube ("Prim"), drawn with its
// circle tool ("CirT"): the tool's mode and radii give the cross-section,
// its depth (in "3D") the height from z = 0 (negative: down); "Sides" is
// the number of segments per quarter turn, "Offset" the tube's wall. Placed
// by the tool's coordinate system. "Prim", "Sides" and "Offset" follow the
// option tree's "Cyl", the tool's mode that group's "Mode", its depth the
// tree's "Prim"; "ShowDim" is the object's own; "Pan" its numeric panel.
// As a boolean object it can also cut its parent's mesh.
//
// Older documents stored an old panel "Pan" and "PolygonsNurbs"; those are
// read through the legacy tags and dropped. The keys and the tag block are
// the stored format.
//
// AllocCylinderPolys builds the polygons into the object's empty mesh: a
// ring of N = 4 * sides corners at z = 0 (corner 0 on +x, counter-clockwise
// seen from +z), the tube's second ring of radii plus offset, and, when
// |depth| > eps, the apex (cone) or the top rings with the side polygons
// (face kind 8) and the caps (face kind 1). A closed solid faces outward,
// a flat result +z. More than GObj::kMaxBuildPnts points, or a point that
// is not finite, are refused with the object's build note.
//
// Units: CylObj.cpp (tags, links, legacy), CylObjBuild.cpp (the mesh),
// CylObjPanel.cpp (the panel template).
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

struct UVParams;

class CylObj : public BoolObj {
    CELL_HEAD_CLASS(CylObj, BoolObj)

    TAGS_BLOCK(BoolObj)
    TAG_GROUP(1186, 954, CirT, CircTool)
    TAG_VALUE(1187, 1186, Prim, ec_CylPrim, 0, 0)
    TAG_VALUE(1188, 1187, Sides, IntCell, 4, 4)
    TAG_VALUE(1189, 1188, Offset, DistCell, 0.1, 0.1)
    TAG_VALUE(1190, 1189, ShowDim, IntCell, 0, 0)
    TAG_GROUP_OVERRIDE(1191, 1190, Pan, NumPanel)
    TAGS_BLOCK_END(1191)

    // The last stored version of the old records.
    static constexpr double kLegacyVersion = 5.5103;

    CylObj() { AllocTags(); }
    ~CylObj() override = default;

    // When changed: BoolObj's refresh, then the mesh freed and built anew.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    // GObj's drawing, then the circle with its dimensions by "ShowDim".
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Cylinder"; }
    const BTool& Tool() const override { return CirT(); }
    BTool& ToolM() override { return CirTM(); }
    // BoolObj's, then "Prim", "Sides", "Offset" and the tool's mode following
    // the tree's "Cyl", "UV" its "PrimUV", the tool's depth its "Prim" and
    // its "Fix" the tree's, and the panel laid out from C4DNumPanel_CylObj.
    // Once: a connected cylinder returns at once.
    void ConnectOpt() override;
    void OutElements() override { OutMeshElements(); }
    std::int32_t ObjCSysMode() const override { return 0; }

    // The rebuild from the tags and the tool, whatever the tool's phase.
    void BuildMesh();
    // Nothing for radiusA below eps; type 0 the polygons, then every
    // polygon's and surface's second attribute surf_attr.
    void AllocCylinder(std::int32_t type, std::int32_t kind, std::int32_t mode, const double& radiusB,
                       std::int32_t sides, double radiusA, double depth, double offset, std::int32_t surf_attr,
                       const char* uvname, UVParams& uv);

    // The block index of the tag of that name, the inherited tags counted;
    // -1 for a name the block lacks.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

// The polygons of a cylinder (see above) into obj's empty mesh; radiusB is
// read only in mode 3, sides <= 0 or a mode outside 0 to 3 build nothing.
void AllocCylinderPolys(GObj& obj, std::int32_t kind, std::int32_t mode, const double& radiusB, std::int32_t sides,
                        const char* uvname, double radiusA, double depth, double offset, UVParams& uv);

// The cylinder's panel template: the shared sections, the "Cylinder" rows,
// the circle tool's rows and the UV rows, one for the process.
class C4DNumPanel_CylObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_CylObj(std::uint64_t owner_key);
    ~C4DNumPanel_CylObj() override = default;

    static C4DNumPanel_CylObj& Instance();
};
