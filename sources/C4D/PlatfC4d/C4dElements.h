// C4dElements: the mesh sink of every plug-in object on the host side. After
// the quad sink has made its output, BuildEnd writes it into a host polygon
// object that the sink owns (the mesh output): points, polygons, the
// hidden-edge selection and one UVW tag per output map; WriteMat adds a
// texture tag per used material, each restricted to a polygon selection
// "Polygon Selection %i" when more than one material is used or some face has
// none. AddMeshC4d reads a host polygon object back into the build side. The
// sink's materials are C4dMaterial, the only form of BMaterial on the host.
//
// The two sides differ in handedness: every position that crosses has its
// third coordinate negated, every polygon its corner order reversed and every
// UV its second coordinate replaced by one minus itself, in both directions.
// Host types are only declared, so that the object families can include it.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"

class BaseDocument;
class BaseMaterial;
class BaseObject;
class Neighbor;
class PolygonObject;

class C4dElements : public QuadElem {
public:
    C4dElements() = default;
    ~C4dElements() override;

    // Frees the mesh output, then empties the quad sink's output.
    void ResetOut() override;
    // The mesh output is not copied.
    void CopyIn(const Elements& src, bool copy_mats) override;
    void BeginBuild(Wrap& wrap) override;
    // False when no new mesh output was made: the quad sink's output failed
    // (the previous mesh output stays), the host refused its modelling kernel
    // (the same) or the polygon object (no mesh output then), or the commit
    // failed (a mesh output without hidden edges and UVW tags).
    bool BuildEnd() override;
    // The material tags of the mesh output; wrap is a C4dWrap, whose
    // document holds the host materials.
    void WriteMat(Wrap& wrap) override;
    void SinkHookA() override {}
    int SinkHookB() override { return 0; }
    ShpInst* AcquireShpInst(int) override { return nullptr; }
    void SinkHookD() override {}
    bool SinkHookE() override { return false; }
    bool ElemFlag(int) const override { return false; }
    int SinkHookF() override { return 0; }
    bool IsNCurLegacyElem(int) const override { return false; }
    bool IsNCurElem(int) const override { return false; }
    bool IsPolElem(int) const override { return true; }
    int SinkHookG() override { return 0; }
    bool IsSurfElem(int) const override { return false; }
    bool IsShpInstElem(int) const override { return false; }

    bool IsMeshOut() const { return m_mesh_out != nullptr; }
    PolygonObject* MeshOutMP();

    // Appends obj's points and polygons, with their hidden edges, materials
    // (from obj's texture tags, else node's, matched in doc) and UVW tags, to
    // the build side and groups them into elements. Nothing for a null
    // object, one without points or polygons, or one whose polygons name
    // points it does not have. A UVW tag whose entry count is not the
    // polygon count is skipped; selected polygons beyond the count are
    // ignored.
    void AddMeshC4d(BaseDocument* doc, BaseObject* node, PolygonObject* obj);

private:
    void WriteHiddenEdges();
    void WriteUvwTags();
    void AddMeshC4d_AddPoints_Step1(PolygonObject& obj);
    void AddMeshC4d_AddQuads_Step2(PolygonObject& obj, const Neighbor& nb, int pnt_first);
    void AddMeshC4d_AddMats(BaseDocument* doc, BaseObject* node, PolygonObject& obj, int quad_first);
    // The index of the sink's material linked to mat in doc, else of a new
    // one made from mat.
    int FindOrAddPlatfMat(BaseDocument* doc, BaseMaterial* mat);
    void AddMeshC4d_AddUV_Step4(PolygonObject& obj, int quad_first);

    PolygonObject* m_mesh_out = nullptr;
};
