// WinDoor: the legacy builder of a library window-door, made on the owner's
// stack for one rebuild. It probes the wall behind the opening with rays from
// the outline points (the face it sits on, the face the rays leave by, the
// depth between), builds the drill body the owner cuts out of the wall, and
// places up to three opening shapes into its own mesh, moved by their
// offsets, shortened at wall corners and turned in quarter turns.
//
// The placement frame's X and Y span the opening rectangle with its width and
// height as their lengths, its Z points out of the wall (any length) and its
// origin is the rectangle's corner: unit point (u, v, w) lies at
// origin + u X + v Y + w Z.
//
// Everything borrowed (wall holder, shape list, offsets, turns) is the
// owner's and outlives the builder; the corner module is shared.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/Modules/RectCorn.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

class Shape3D;
struct WallChain;

class WinDoor : public _PrimObj {
public:
    explicit WinDoor(Elements* sink);
    ~WinDoor() override;

    // Probes, drills and places with the first shape of the list; false, and
    // nothing done, when every entry is null. Only that shape's outline
    // drills the wall.
    bool DrillWall(SObject<Polys>& drill, const CSys<double>& frame, double tol);
    // The probes of shape's outline turned rot times (frame with unit Z):
    // m_drillPnts, m_unitPnts, m_depth and the front and back polygons.
    // Under a wall's chain the automatic depth goes through the segment the
    // opening stands on, as a window's does, and no further.
    void ProbeWall(const CSys<double>& frame, Shape3D& shape, int rot, double tol);
    // The corner angles and found flags of both sides, and the drill body
    // into drill (made on this builder's sink when empty).
    void CalculateWallDrillCorners(SObject<Polys>& drill, const CSys<double>& frame, double offset, double tol);
    // Every non-null shape into this builder's mesh.
    void AddOpeningShapes(const CSys<double>& frame, double tol);
    // shape's opening outline stretched to size, in unit-frame coordinates,
    // appended to out.
    static void FitShapeOutline(Shape3D& shape, DynamicArray<Vec3<double>>& out, const Vec3<double>& size);
    // The smallest fold angle between the front polygon and a polygon across
    // one of its edges on the line a-b; 0 and neighbour -1 when none.
    double CalcCornerAngle(int& neighbour, const Vec3<double>& a, const Vec3<double>& b, double tol);
    // The mitre of the front polygon's and the neighbour's unit normals, one
    // unit along each.
    void CornerMiterDir(Vec3<double>& out, int neighbour);

    bool IsLeftCornActive() const { return m_corn.Obj().IsLeftCorn(); }
    bool IsRightCornActive() const { return m_corn.Obj().IsRightCorn(); }

    // The members, in this order.

    ec_PolInst m_polInst;
    std::int32_t m_drillMode = 0;
    double m_drillDepth = 0;
    UVParams m_uv;
    GObj* m_wall = nullptr;
    SSlave<RectCorn> m_corn;
    DynamicArray<Shape3D*>* m_shapes = nullptr;
    double* m_offsets = nullptr;
    std::int32_t* m_rots = nullptr;
    double m_depth = 0;
    std::int32_t m_frontPol = -1;
    std::int32_t m_frontVol = -1;
    std::int32_t m_backPol = -1;
    std::int32_t m_backVol = -1;
    DynamicArray<Vec3<double>> m_drillPnts;
    DynamicArray<Vec3<double>> m_unitPnts;
    double m_leftAngle = 0;
    double m_rightAngle = 0;
    // How far in front of the opening's plane the wall's face stands where
    // the plane lies inside the wall (its width typed wider on this side):
    // the automatic drill begins there, so that it goes through.
    double m_ahead = 0;
    // Under a wall: its chain, the chain's node frame in the frame the
    // builder drills in, and the tolerance the wall's cut rounds to, by
    // which a jamb a rounding off another segment's corner stands on it.
    const WallChain* m_chain = nullptr;
    CSys<double> m_chainNode;
    double m_cutTol = 0;

private:
    // The front polygon of the wall's volumes, null when unknown.
    const Pol* FrontPolP() const;
};
