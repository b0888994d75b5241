// _PrimObj: the legacy primitive base, a GObj whose mesh its creator writes
// in one pass. It takes no mouse input and keeps no coordinate system of its
// own; it has no class key and is never stored or shown. Plain ones hold a
// mesh for one operation of their creator (the cut by curves, the box and
// pyramid shapes of the shape library).
//
// m_flat is true from construction; BuildBoxPrim sets it to whether the box
// it builds is flat, and the cut by curves reads it to choose its path.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

struct UVParams;

// The index grids of a box, G[u][v] (DynamicGrid u, v): F the flat quad, B
// the base, T the top, S the five columns of the side strip. The signs of
// sx and sy reverse F, B and T along u and v; S never.
struct BoxPrimGrids {
    BoxPrimGrids(double sx, double sy);

    DynamicGrid<int> F;
    DynamicGrid<int> B;
    DynamicGrid<int> T;
    DynamicGrid<int> S;
};

// The box (kind 0) or pyramid (kind 1) of |sx| by |sy| on z = 0 up to z = sz
// (a flat quad below the single-precision 1e-5) appended to the empty mesh
// as polygons, every face facing out of the solid (the flat quad +z), with
// the point incidence and, when uv is active, the UV map uvname (null: "1")
// at stretch mode 1, which uv takes; the caches are dropped.
void AddBoxPrimPolys(Polys& mesh, std::int32_t kind, const char* uvname, UVParams& uv, double sx, double sy,
                     double sz);

class _PrimObj : public GObj {
public:
    explicit _PrimObj(Elements* sink) : GObj(sink), m_flat(true) {}
    ~_PrimObj() override = default;

    int Mouse(Scene&) override { return 0; }
    bool CalcObjCSys(CSys<double>&) const override { return false; }
    bool HasOwnGeom() const override { return true; }
    bool IsModifier() const override { return false; }
    bool IsParentDependent() const override { return false; }

    // Builds a box (kind 0) or pyramid (kind 1) of |sx| by |sy| centred on
    // the origin, its base in z = 0 and its top or apex at z = sz, into the
    // empty mesh: polygons (type 0) or NURBS patches (type 1), every one of
    // material mat. A zero sx or sy builds nothing; another type builds
    // nothing but still sets m_flat. uv is read and, when UVs are mapped,
    // written (StretchMode 1); uvname null names the map "1".
    void BuildBoxPrim(std::int32_t type, std::int32_t kind, std::int32_t mat, const char* uvname, UVParams& uv,
                      double sx, double sy, double sz);
    void BuildBoxPolys(std::int32_t kind, std::int32_t mat, const char* uvname, UVParams& uv, double sx, double sy,
                       double sz);
    void BuildBoxNurbs(std::int32_t kind, std::int32_t mat, double sx, double sy, double sz);

    bool m_flat;
};
