// ArcsecObj: the parametric arc section, drawn with its arc tool ("ArcT"):
// the circular sector between the arc's centre (the origin) and the arc of
// the tool's radius from the x axis through its signed sweep about z, or,
// with "Data"'s "Invert", the ring sector between that arc and one "InvRad"
// further out; flat, or extruded to z = depth when the tool is in "3D".
// "Data" follows the option tree's "Arcsec", the tool's mode that group's
// "Mode", its depth the tree's "Prim"; "Pan" is its numeric panel. As a
// boolean object it can also cut its parent's mesh.
//
// Older documents stored "Sides", "Invert", "InvRad" and "PrimDepth" on the
// object: the first three are read into "Data", the last into the tool's
// "Depth"; the old panel and "PolygonsNurbs" are read and dropped. The keys
// and the tag block are the stored format.
//
// AllocArcsecPolys builds the sector: s segments per started quarter turn,
// each face facing out of the solid (face kinds 1 caps, 8 sides, 16 the
// start face, 32 the end face), a flat face facing +z. More than
// GObj::kMaxBuildPnts points (the sweep's quarter turns counted in double)
// or a point that is not finite are refused with the object's build note;
// "Sides" below 1 builds nothing.
//
// Units: ArcsecObj.cpp (tags, links, legacy), ArcsecObjBuild.cpp (the mesh),
// ArcsecObjPanel.cpp (the panel template).
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObjOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"

struct UVParams;

class ArcsecObj : public BoolObj {
    CELL_HEAD_CLASS(ArcsecObj, BoolObj)

    TAGS_BLOCK(BoolObj)
    TAG_GROUP(1186, 954, ArcT, ArcTool)
    TAG_GROUP(1187, 1186, Data, ArcsecObjOpt)
    TAG_GROUP_OVERRIDE(1188, 1187, Pan, NumPanel)
    TAGS_BLOCK_END(1188)

    // The last stored version of the old records and the version their
    // paths into "ArcT" and "Data" are resolved as of.
    static constexpr double kLegacyVersion = 5.5103;
    static constexpr double kLegacyPathVersion = 2018.1;
    // The size threshold: the single-precision 1e-5, compared in double.
    static constexpr double kEps = 9.999999747378752e-06;

    ArcsecObj() { AllocTags(); }
    ~ArcsecObj() override = default;

    // When changed: BoolObj's refresh, then the mesh freed and built anew.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    // GObj's drawing, then the arc with its dimension and angle texts by
    // "Data"'s "ShowDim" and "ShowAng".
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Arc"; }
    const BTool& Tool() const override { return ArcT(); }
    BTool& ToolM() override { return ArcTM(); }
    // BoolObj's, then "Data" following the tree's "Arcsec", "UV" its
    // "PrimUV", the tool's mode "Arcsec"'s "Mode", its depth the tree's
    // "Prim", its "Fix" the tree's, and the panel laid out from
    // C4DNumPanel_ArcsecObj. Once: a connected arc section returns at once.
    void ConnectOpt() override;
    // The mesh only while the tool holds an arc; a mesh left from before is
    // not written.
    void OutElements() override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The tool has begun its construction, and its radius and the size of
    // its sweep are above eps.
    static bool IsArcReady(const ArcTool& tool);
    // The rebuild from the tags and the tool; false, building nothing, while
    // the arc is not ready.
    bool BuildMesh();
    // Nothing for a radius or sweep below eps; the polygons at the tool's
    // depth ("3D") or flat, then every polygon's and surface's second
    // attribute -1.
    void AllocArcsec(std::int32_t sides, const char* uvname, UVParams& uv, double radius, double angle,
                     double invrad);
    // The polygons of the sector (see above) into the empty mesh.
    void AllocArcsecPolys(std::int32_t sides, const char* uvname, UVParams& uv, double radius, double angle,
                          double invrad, double depth);

    // The block index of the tag of that name, the inherited tags counted;
    // -1 for a name the block lacks.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};

// The arc section's panel template: the shared sections, the "Arc Section"
// rows, the arc tool's rows, the switches and the UV rows, one for the
// process.
class C4DNumPanel_ArcsecObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_ArcsecObj(std::uint64_t owner_key);
    ~C4DNumPanel_ArcsecObj() override = default;

    static C4DNumPanel_ArcsecObj& Instance();
};
