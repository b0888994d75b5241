// C4dElements: the mesh sink of every plug-in object on the host side. After
// the quad sink has made its output, BuildEnd writes it into a host polygon
// object that the sink owns (the mesh output): points, polygons and the
// hidden-edge selection. AddMeshC4d reads a host polygon object back into the
// build side.
//
// The two sides differ in handedness: every position that crosses has its
// third coordinate negated and every polygon its corner order reversed, in
// both directions. Host types are only declared, so that the object families
// can include it.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"

class BaseDocument;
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
    // failed (a mesh output without hidden edges).
    bool BuildEnd() override;
    void WriteMat(Wrap&) override {}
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

    // Appends obj's points and polygons, with their hidden edges, to the
    // build side and groups them into elements. Nothing for a null object,
    // one without points or polygons, or one whose polygons name points it
    // does not have.
    void AddMeshC4d(BaseDocument* doc, BaseObject* node, PolygonObject* obj);

private:
    void WriteHiddenEdges();
    void AddMeshC4d_AddPoints_Step1(PolygonObject& obj);
    void AddMeshC4d_AddQuads_Step2(PolygonObject& obj, const Neighbor& nb, int pnt_first);

    PolygonObject* m_mesh_out = nullptr;
};
