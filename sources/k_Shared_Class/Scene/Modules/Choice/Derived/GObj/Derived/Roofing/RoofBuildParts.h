// What the roof builders share: the tolerance of a build from a construction
// tool, the finiteness check of the points a build would write, the output
// of the mesh into the sink, and the
// notes of why a roof was left without a mesh where the input could not
// give one (too many sides, a coordinate that would not be finite). Builders
// report nothing to the user; the notes of the thread's last builds stay
// here for whoever wants to show or check them, the oldest dropped beyond 64.
#pragma once

#include <string>
#include <vector>

#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/Vec.h"

class CsTool;
class GObj;

// max(1e-10, the diagonal of box / 10000); 1e-10 for an empty box.
double ToolTolOfBox(const BBox<double>& box);
// ToolTolOfBox of the box of the tool's handles.
double RoofToolTol(const CsTool& tool);
// Every coordinate of the count points finite; otherwise false and a note
// naming what.
bool RoofPntsFinite(const Vec3<double>* pnts, int count, const char* what);

// The mesh's polygons with their UV maps, then its surfaces, into the
// object's sink; every point is then new again, so that a later output
// writes it anew.
void OutRoofElements(GObj& obj);

void RoofNote(const std::string& text);
const std::vector<std::string>& RoofNotes();
void ClearRoofNotes();
