// SphObj: the parametric sphere or ellipsoid, drawn with its circle tool
// ("CirT"): the circle's centre and plane place it, its radius A gives the
// x semi-axis, radius A (elliptic mode: |radius B|) the y semi-axis, and the
// tool's depth when not 0 (else the y radius' value) the z semi-axis.
// "Sides" is the number of segments per quarter circle. "Sides" and
// "ShowRad" follow the option tree's "Sph", the tool's mode that group's
// "Mode"; the tool's depth follows nothing. "Pan" is its numeric panel. As
// a boolean object it can also cut its parent's mesh, whatever its tool's
// depth type.
//
// Older documents stored an old panel "Pan" and "PolygonsNurbs"; those are
// read through the legacy tags and dropped. The keys and the tag block are
// the stored format.
//
// AllocSphPolys lays a latitude-longitude grid over the ellipsoid: the
// south pole (point 0), the north pole (point 1), then meridian by meridian
// from south to north the inner points; triangles at the poles, quads
// between, each facing out (face kind 1 in the fourth attribute). More than
// GObj::kMaxBuildPnts points, a point that is not finite, or a "Sides"
// below 0 are refused with the object's build note.
//
// Units: SphObj.cpp (tags, links, legacy), SphObjBuild.cpp (the mesh),
// SphObjPanel.cpp (the panel template).
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObjOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

struct UVParams;

class SphObj : public BoolObj {
    CELL_HEAD_CLASS(SphObj, BoolObj)

    TAGS_BLOCK(BoolObj)
    TAG_GROUP(1186, 954, CirT, CircTool)
    TAG_VALUE(1187, 1186, Sides, IntCell, 4, 4)
    TAG_VALUE(1188, 1187, ShowRad, IntCell, 0, 0)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    // The last stored version of the old records.
    static constexpr double kLegacyVersion = 5.5103;

    SphObj() { AllocTags(); }
    ~SphObj() override = default;

    // When changed: BoolObj's refresh, then the mesh freed and built anew.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    // GObj's drawing, then the circle with its dimensions by "ShowRad".
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Sphere"; }
    const BTool& Tool() const override { return CirT(); }
    BTool& ToolM() override { return CirTM(); }
    // BoolObj's, then "Sides", "ShowRad" and the tool's mode following the
    // tree's "Sph", "UV" its "PrimUV", the tool's "Fix" the tree's, and the
    // panel laid out from C4DNumPanel_SphObj. Once: a connected sphere
    // returns at once.
    void ConnectOpt() override;
    // A solid whatever its tool's depth type.
    bool IsToolDepthOff() const override { return false; }
    void OutElements() override { OutMeshElements(); }
    std::int32_t ObjCSysMode() const override { return 0; }

    // The rebuild from the tags and the tool; false, building nothing,
    // while the tool has not begun its construction.
    bool BuildMesh();
    // Nothing for radiusA below eps; type 0 the polygons, then every
    // polygon's and surface's second attribute surf_attr. A "Sides" below 0
    // builds nothing, with the build note.
    void AllocSph(std::int32_t type, std::int32_t mode, const double& radiusB, std::int32_t sides,
                  std::int32_t surf_attr, double radiusA, double depth, const char* uvname, UVParams& uv);

    // The block index of the tag of that name, the inherited tags counted;
    // -1 for a name the block lacks.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

// The polygons of a sphere (see above) into obj's empty mesh; radiusB is
// read only in mode 3 (elliptic); sides 0 gives the two poles alone.
void AllocSphPolys(GObj& obj, std::int32_t mode, const double& radiusB, std::int32_t sides, const char* uvname,
                   UVParams& uv, double radiusA, double depth);

// The sphere's panel template: the shared sections, the "Sphere" rows and
// the circle tool's rows with the sphere's own depth row, one for the
// process; no UV rows.
class C4DNumPanel_SphObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_SphObj(std::uint64_t owner_key);
    ~C4DNumPanel_SphObj() override = default;

    static C4DNumPanel_SphObj& Instance();
};
