// ShpInst: one library shape placed into a mesh: where it was placed (frame
// and size along the frame's axes from its origin), the points the placement
// handed over, the opening values that only windows (library type 3) and
// doors (4) carry, the shape's library type and two names, its world box, a
// collision type and a scale. No base class, no virtual operations; the mesh
// owns its instances, the record its strings, points and enum cell.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

class ShpInst {
public:
    // Points and opening values may be null; the values are kept only for a
    // window or a door, every other instance holding zeros. Names given as
    // null stay empty. The box follows from frame and size.
    ShpInst(const CSys<double>& frame, const Vec3<double>& size, const DynamicArray<Vec3<double>>* pnts,
            const double* opening, int libtype, const char* name1, const char* name2);
    ShpInst(const ShpInst& src);
    ShpInst& operator=(const ShpInst&) = delete;

    // The active box over the eight corners o + a sx X + b sy Y + c sz Z.
    void RefreshBox();
    // Frame, points and the eight corners of the current box mapped by cs;
    // the box becomes the box of the mapped corners, not one recomputed from
    // frame and size.
    void Transform(const CSys<double>& cs);

    std::int32_t m_index = -1;
    CSys<double> m_frame;
    Vec3<double> m_size;
    VectorArray<Vec3<double>, double> m_pnts;
    double m_opening[4] = {0, 0, 0, 0};
    std::int32_t m_libtype = -1;
    DynamicString<char> m_name1;
    DynamicString<char> m_name2;
    BBox<double> m_box;
    ec_CollType m_colltype{0};
    double m_scale = 1.0;
};
