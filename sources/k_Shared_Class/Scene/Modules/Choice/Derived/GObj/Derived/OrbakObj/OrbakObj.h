// OrbakObj: the own editable mesh object. Where every other object rebuilds
// its mesh from parameters, this one keeps the mesh in four tags, "Points"
// (the positions), "Polys" (each polygon's point indices, material index and
// smoothing flag), "UVMaps" (named maps: coordinates and per-polygon index
// lists) and "Materials", so the mesh travels in the object's cell stream.
// "Pan" holds its numeric panel. Tags 0 and 1 are Choice's and GObj's.
//
// AllocGeom builds the mesh from the tags, StoreGeom writes the mesh back.
// The tags come from outside (documents), so AllocGeom checks every index
// first: a point index outside "Points", a UV index outside its map's
// coordinates, more UV index lists than polygons, or a material index other
// than -1 outside "Materials" builds nothing and answers false, leaving the
// tags as read so that saving again loses nothing.
//
// The object's host mesh sink is its host form's (C4dGObj).
#pragma once

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/MaterialsCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/PolysCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/UVMapsCell.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/DAV3DCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class OrbakObj : public C4dGObj {
    CELL_HEAD_CLASS(OrbakObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_VALUE(957, 768, Points, DAV3DCell, NoPoints(), NoPoints())
    TAG_VALUE(958, 957, Polys, PolysCell, NoPolys(), NoPolys())
    TAG_VALUE(959, 958, UVMaps, UVMapsCell, NoUVMaps(), NoUVMaps())
    TAG_VALUE(960, 959, Materials, MaterialsCell, NoMaterials(), NoMaterials())
    TAG_GROUP_OVERRIDE(961, 960, Pan, NumPanel)
    TAGS_BLOCK_END(961)

    OrbakObj() { AllocTags(); }
    OrbakObj(const OrbakObj&) = delete;
    OrbakObj& operator=(const OrbakObj&) = delete;

    // When changed: the base's refresh, then the mesh rebuilt from the tags.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;

    // Connected, with itself (level 0) and the option tree (level 1) as the
    // panel's roots and the class's template panel.
    void ConnectOpt() override;
    // The wrap's matrix; the identity and false without a wrap.
    bool CalcObjCSys(CSys<double>& out) const override;
    bool HasOwnGeom() const override { return true; }
    bool IsModifier() const override { return false; }
    bool IsParentDependent() const override { return false; }
    // The polygons with their UV maps into the sink; every point then is
    // unwritten again (index -1, state 2).
    void OutElements() override;

    // Tags to mesh: false, building nothing, when an index is out of range.
    // The mesh must be empty.
    bool AllocGeom();
    // Mesh to tags, each tag marked changed.
    void StoreGeom();
    // Whether the tags hold what StoreGeom would write.
    bool IsGeomStored() const;

private:
    static const VectorArray<Vec3<double>, double>& NoPoints();
    static const Container<PolygonRawData>& NoPolys();
    static const Container<UVMapRawData>& NoUVMaps();
    static const Container<BMaterial>& NoMaterials();

    bool IsGeomValid() const;
    // The values StoreGeom writes, each container emptied first.
    void GeomValues(VectorArray<Vec3<double>, double>& pos, Container<PolygonRawData>& pols,
                    Container<UVMapRawData>& maps) const;
};
