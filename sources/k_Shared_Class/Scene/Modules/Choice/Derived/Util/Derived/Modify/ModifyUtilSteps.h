// ModifyUtilSteps: the parts that the scale, rotate and mirror utilities
// share in their step on one object: the message for an object that Mesh
// mode cannot edit, the tool frame taken into the object's frame, and the
// mesh of an edit copy dropped from, marked for and written into its sink.
//
// A step that would leave a coordinate that is not finite (a factor of
// 1e308) writes nothing: the object keeps its snapshot and its mesh.
#pragma once

#include "_KTL_/Geometry/CSys.h"

class GObj;
class Polys;

// "Mesh is not editable!" once between two focus changes of the scene.
void ShowMeshNotEditable();

// The frame t in the frame of the snapshot s: its origin as a point and its
// axes as directions, through the inverse of s's 3 x 3 part (so that a
// scaled object is placed right), made unit again, as the mesh's turns,
// scales and mirrors take them. False, out unchanged, for a degenerate s.
bool ToolCsInObj(const CSys<double>& s, const CSys<double>& t, CSys<double>& out);

// The output element of every polygon, with surfs also of every surface,
// dropped from the object's sink; elements of index -1 are skipped.
void DropMeshElems(GObj& obj, bool surfs);
// Every point becomes new (state 2, no host point, no output point), so that
// the next write adds it as a point of its own.
void MarkMeshPntsNew(Polys& polys);
// The polygons with their UV maps, then the surfaces with the points, into
// the object's sink.
void WriteMeshElems(GObj& obj);
// Every point position finite.
bool IsMeshFinite(const Polys& polys);
