// RandUVUtil: the random UV utility. Every run moves, turns and scales the
// coordinates of one UV map of each selected editable mesh, by amounts drawn
// anew per polygon group (the polygons that hang together through shared
// points) within limits the user sets.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Util.h"

class CVolumes;
class Elements;

class RandUVUtil : public Util {
    CELL_HEAD_CLASS_ABSTRACT(RandUVUtil, Util)

    // The random source, 0 to 2147483647: the C library's rand(), never
    // seeded here; tests put a scripted one in its place.
    static int (*s_rand)();
    // One draw as a fraction of 0..1.
    static double DrawUnit();

    // Per volume the coordinates of the map named name (added when the
    // volume lacks it) moved by du, dv, turned by a and scaled by s about
    // the UV origin, each drawn within its limit; the volume's polygons are
    // then written into sink again. Four draws per volume, whatever it holds.
    static void MapVolumesUV(CVolumes& volumes, Elements& sink, const char* name, double pos_u, double pos_v,
                             double rotate, double scale);
};
