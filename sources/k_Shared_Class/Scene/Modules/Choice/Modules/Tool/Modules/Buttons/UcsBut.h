// UcsBut: a button of a construction tool's strip, lying in a plane of the
// scene next to the geometry being built: a square (or oblong) quad in the
// tool's work UCS, or in a coordinate system of its own, optionally moved to
// a handle's position. It is drawn as the projected quad and hit where the
// cursor ray meets its plane inside the quad.
//
// Kinds (m_type): 0 toggles its integer tag, 1 adds 1, 2 subtracts 1 but
// never leaves less than 1, 3 writes m_choice, 4 sets a real tag that is
// not 0 to 0. Extents (m_size), in pixels: 0 25 x 25, 1 55 x 55, 2 85 x 85,
// 3 55 x 25, any other none. Rows and columns step by 30 pixels.
//
// A label "%qs<digit>" or "%qd<digit>" draws a single or double chevron at
// the quad's corner of that digit, pointing along -Y, +X, +Y, -X for 0 to 3.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

class BEvent;
class CsTool;
class Hnd;
class Tag;
class Viewport;

// The strip's point-in-quad test: a crossing count along a slightly rising
// ray to the right; a point exactly on a corner is outside.
bool IsPntInUcsButPolygon(const Vec2<double>& p, const Vec2<double>* corners, int n);

class UcsBut {
public:
    UcsBut(int row, int col, int size, int type, int choice, const char* text, Tag* tag, CsTool* tool);
    UcsBut(const UcsBut&) = delete;
    UcsBut& operator=(const UcsBut&) = delete;

    // The virtual operations, in slot order.
    virtual bool IsThisSM() const;
    virtual const SMaster<UcsBut>& ThisSM() const;
    virtual SMaster<UcsBut>& ThisSMM();
    virtual const SMaster<UcsBut>* ThisSMP() const;
    virtual SMaster<UcsBut>* ThisSMMP();
    virtual ~UcsBut();

    // The button's coordinate system: its own, else its tool's work UCS;
    // the origin at the linked handle when there is one.
    void CalcObButCSys(CSys<double>& cs) const;
    // The four corners and the label point into quad; false when the button
    // has no place (beside an empty or inactive handle box).
    bool CalcQuad(Vec3<double>* quad, const Viewport& vp) const;
    void Draw(Viewport& vp) const;
    // Whether the press hit the visible button; its action then ran.
    bool ProcessDown(const BEvent& event);
    bool IsOn() const;

    std::int32_t IntValue() const;
    double DblValue() const;

    SMaster<UcsBut> thisSM;
    bool m_visible = false;
    std::int32_t m_type;
    std::int32_t m_choice;
    SSlave<Tag> m_tag;
    std::int32_t m_size;
    std::int32_t m_row;
    std::int32_t m_col;
    DynamicString<char> m_text;
    SSlave<CsTool> m_tool;
    SSlave<Hnd> m_hnd;
    const CSys<double>* m_csys = nullptr;
};
