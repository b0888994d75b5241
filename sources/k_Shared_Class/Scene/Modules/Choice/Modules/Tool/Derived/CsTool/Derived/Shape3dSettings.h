// Shape3dSettings: the reference marks the add-to-library tool gathers on the
// objects being saved as a library shape, which the shape builder reads.
// Levels and ranges are parameters along the tool frame's axes, measured from
// its origin; points are in scene coordinates. Each interval list stays sorted
// by its lower bound, its ranges neither overlapping nor touching.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Range.h"
#include "_KTL_/Geometry/Vec.h"

struct Shape3dSettings {
    virtual ~Shape3dSettings() = default;

    // The base level along the tool Z axis: a one-point pick stores it in
    // both; the two-point wall pick the upper in m_base, the lower in m_base2.
    bool m_is_base = false;
    double m_base = 0;
    double m_base2 = 0;
    // A range along the tool X axis, smaller value first.
    bool m_is_start_end = false;
    double m_start = 0;
    double m_end = 0;
    // A level along the tool Y axis.
    bool m_is_ground = false;
    double m_ground = 0;
    // A range along the tool X axis, smaller value first.
    bool m_is_pattern = false;
    double m_pattern_start = 0;
    double m_pattern_end = 0;
    // Per tool axis X, Y, Z.
    DynamicArray<Range<double>> m_intervals[3];
    VectorArray<Vec3<double>, double> m_pivots;
    VectorArray<Vec3<double>, double> m_hole;
    // No point, or the two diagonal corners.
    VectorArray<Vec3<double>, double> m_tool_rect;
};
