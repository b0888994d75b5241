// RayObj: a ray cast through meshes, collecting its hits with their
// polygons in the order found.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/RayObjCut.h"
#include "_KTL_/Geometry/Vec.h"

class CVolumes;
class Polys;

class RayObj {
public:
    RayObj(const Vec3<double>& pnt, const Vec3<double>& dir) : m_pnt(pnt), m_dir(dir) {}
    RayObj(const RayObj&) = delete;
    RayObj& operator=(const RayObj&) = delete;
    virtual ~RayObj() = default;

    // Appends a hit, tagged id, for every polygon of mesh that the ray meets
    // at a parameter above -tol, within tol of an edge or inside; a polygon
    // parallel to the ray is never hit. The number of hits held.
    int IntersectPols(int id, Polys& mesh, double tol);
    // The same for volume index's mesh.
    int CutVolume(int index, Polys& vol, double tol) { return IntersectPols(index, vol, tol); }
    // How far pnt lies behind the face through which a ray from it along dir
    // leaves the volumes: the nearest hit beyond tol when the ray leaves
    // there (pnt lies inside a solid) through a face parallel to the one a
    // ray the other way leaves through, whose normal is back (the two faces
    // of one segment); 0 when that hit enters, leaves through a face at a
    // slant to that one, there is none, or back is null.
    static double LeaveDist(CVolumes& vols, const Vec3<double>& pnt, const Vec3<double>& dir,
                            const Vec3<double>* back, double tol);
    // Casts the ray through every volume in order and sorts its hits by
    // distance (sorting networks up to 15 hits, smoothsort above).
    void CastSorted(CVolumes& vols, double tol);
    // Rays cast (sorted) from an opening's plane, whose normal is axis, into
    // the wall: pressed on a face at a slant to that plane, the plane passes
    // through the face where it was pressed, and towards the face's nearer
    // end the face stands in front of the plane, so a ray from the plane
    // there starts behind the segment. Each such ray starts on the face
    // instead and is cast again; ahead[k] is how far ray k's start moved
    // along axis (0 where it did not), its hits' distances measured from
    // there.
    static void StartOnPressedFace(RayObj* const* rays, int count, const Vec3<double>& axis, CVolumes& vols,
                                   double tol, double* ahead);

    // The members, in this order.

    Vec3<double> m_pnt;
    Vec3<double> m_dir;
    DynamicArray<RayObjCut> m_cuts;
};
