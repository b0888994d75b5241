#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/UcsBut.h"

#include <cmath>
#include <numbers>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ToolHndDraw.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

bool IsPntInUcsButPolygon(const Vec2<double>& p, const Vec2<double>* corners, int n)
{
    double xmax = corners[0].x;
    for (int i = 1; i < n; i++) {
        if (corners[i].x > xmax)
            xmax = corners[i].x;
    }
    // Slightly rising, so that the ray rarely runs through a corner.
    const Vec2<double> d(xmax + std::fabs(xmax) - p.x, std::fabs(xmax) / std::numbers::pi);
    int count = 0;
    bool prev_end = false;
    for (int i = 0; i < n; i++) {
        const Vec2<double>& a = corners[i];
        const Vec2<double> e = corners[(i + 1) % n] - a;
        const double cross = d.x * e.y - d.y * e.x;
        bool end = false;
        if (std::fabs(cross) > 1e-10) {
            const Vec2<double> ap = a - p;
            const double t = (ap.x * e.y - ap.y * e.x) / cross;
            const double u = (ap.x * d.y - ap.y * d.x) / cross;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1) {
                if (u < 1e-4) {
                    if (!prev_end)
                        count++;
                } else {
                    end = u > 0.9999 && u < 1;
                    count++;
                }
            }
        }
        prev_end = end;
    }
    if ((count & 1) == 0)
        return false;
    for (int i = 0; i < n; i++) {
        if (corners[i].x == p.x && corners[i].y == p.y)
            return false;
    }
    return true;
}

namespace {

void ExtentPix(int size, double& w, double& h)
{
    switch (size) {
    case 0: w = 25; h = 25; break;
    case 1: w = 55; h = 55; break;
    case 2: w = 85; h = 85; break;
    case 3: w = 55; h = 25; break;
    default: w = 0; h = 0; break;
    }
}

// A black shadow one pixel right and down, then the line in its colour.
void DrawShadowed(Viewport& vp, const Vec3<double>& a, const Vec3<double>& b, int colour)
{
    const Vec2<int> pa = vp.WorldToPix(a);
    const Vec2<int> pb = vp.WorldToPix(b);
    vp.DrawLine2D(Vec2<int>(pa.x + 1, pa.y + 1), Vec2<int>(pb.x + 1, pb.y + 1), Viewport::kBlack);
    vp.DrawLine2D(pa, pb, colour);
}

} // namespace

UcsBut::UcsBut(int row, int col, int size, int type, int choice, const char* text, Tag* tag, CsTool* tool)
    : m_type(type), m_choice(choice), m_tag(tag), m_size(size), m_row(row), m_col(col), m_text(text), m_tool(tool)
{
    thisSM.MoveObjM(this);
}

UcsBut::~UcsBut() = default;

bool UcsBut::IsThisSM() const
{
    return true;
}

const SMaster<UcsBut>& UcsBut::ThisSM() const
{
    return thisSM;
}

SMaster<UcsBut>& UcsBut::ThisSMM()
{
    return thisSM;
}

const SMaster<UcsBut>* UcsBut::ThisSMP() const
{
    return &thisSM;
}

SMaster<UcsBut>* UcsBut::ThisSMMP()
{
    return &thisSM;
}

void UcsBut::CalcObButCSys(CSys<double>& cs) const
{
    if (m_csys != nullptr)
        cs = *m_csys;
    else if (m_tool.IsObj())
        cs = m_tool->WorkUcs().CSysC();
    else
        ASRT(false);
    if (m_hnd.IsObj())
        cs.m_o = m_hnd->Pos();
}

bool UcsBut::CalcQuad(Vec3<double>* quad, const Viewport& vp) const
{
    ASRT(m_tool.IsObj());
    const double p = vp.PixSize();
    double w = 0;
    double h = 0;
    ExtentPix(m_size, w, h);
    CSys<double> cs;
    CalcObButCSys(cs);
    const Vec3<double> xu = ToolHndDraw::Unit(cs.m_i);
    const Vec3<double> yu = ToolHndDraw::Unit(cs.m_j);
    const Vec3<double> zu = ToolHndDraw::Unit(cs.m_k);
    if (m_hnd.IsObj() || m_csys != nullptr) {
        quad[0] = cs.m_o + xu * ((m_col * 30 - 13) * p) + yu * ((m_row * 30 - 13) * p) + zu * p;
    } else {
        const BBox2D<double>& box = m_tool->m_hnd_box;
        if (!box.active || box.max.x < box.min.x || box.max.y < box.min.y)
            return false;
        const double x = box.max.x + 25 * p + m_col * 30 * p;
        const double y = box.min.y - 30 * p - m_row * 30 * p;
        quad[0] = cs.m_o + cs.m_i * x + cs.m_j * y + cs.m_k * p;
    }
    quad[1] = quad[0] + xu * (w * p);
    quad[2] = quad[1] + yu * (h * p);
    quad[3] = quad[2] - xu * (w * p);
    quad[4] = (quad[0] + quad[1]) * 0.5 + yu * ((h / 2 - 4) * p);
    return true;
}

void UcsBut::Draw(Viewport& vp) const
{
    if (!m_visible)
        return;
    if (m_tool.IsObj() && vp.PlaneView(m_tool->WorkUcs().CSysC()) == 0)
        return;
    Vec3<double> quad[5];
    if (!CalcQuad(quad, vp))
        return;
    const int colour = IsOn() ? Viewport::kWhite : Viewport::kGrey;
    for (int i = 0; i < 4; i++)
        DrawShadowed(vp, quad[i], quad[(i + 1) % 4], colour);
    const char* text = m_text.String();
    if (text[0] != '%') {
        vp.DrawText(quad[4], text, colour);
        return;
    }
    if (text[1] != 'q' || (text[2] != 's' && text[2] != 'd'))
        return;
    CSys<double> cs;
    CalcObButCSys(cs);
    const Vec3<double> xu = ToolHndDraw::Unit(cs.m_i);
    const Vec3<double> yu = ToolHndDraw::Unit(cs.m_j);
    Vec3<double> corner = cs.m_o;
    Vec3<double> a = xu;
    Vec3<double> b = yu;
    switch (text[3]) {
    case '0': corner = quad[0]; break;
    case '1': corner = quad[1]; a = yu; b = -xu; break;
    case '2': corner = quad[2]; a = -xu; b = -yu; break;
    case '3': corner = quad[3]; a = -yu; b = xu; break;
    default: break;
    }
    const double p = vp.PixSize();
    const auto at = [&](double u, double v) { return corner + a * (u * p) + b * (v * p); };
    const auto chevron = [&](double low, double tip) {
        DrawShadowed(vp, at(7, low), at(13, tip), colour);
        DrawShadowed(vp, at(13, tip), at(19, low), colour);
    };
    if (text[2] == 's') {
        chevron(16, 10);
    } else {
        chevron(18, 12);
        chevron(14, 8);
    }
}

bool UcsBut::ProcessDown(const BEvent& event)
{
    if (!m_visible)
        return false;
    const Viewport& vp = event.ViewportC();
    Vec3<double> quad[5];
    if (!CalcQuad(quad, vp))
        return false;
    CSys<double> cs;
    CalcObButCSys(cs);
    Vec2<double> corners[4];
    for (int i = 0; i < 4; i++) {
        const Vec3<double> d = quad[i] - cs.m_o;
        corners[i] = Vec2<double>(cs.m_i.Dot(d), cs.m_j.Dot(d));
    }
    const Vec2<double> pnt = cs.IntersectOrthoEventCSysCsFast(event.Ray(), vp.Proj());
    if (!IsPntInUcsButPolygon(pnt, corners, 4))
        return false;
    switch (m_type) {
    case 0:
        *m_tag->IntValueM() = IntValue() == 0 ? 1 : 0;
        return true;
    case 1:
        *m_tag->IntValueM() = IntValue() + 1;
        return true;
    case 2: {
        std::int32_t& value = *m_tag->IntValueM();
        value -= 1;
        // Raised back unmarked: the decrement marked the tag already.
        if (value < 1)
            value = 1;
        return true;
    }
    case 3:
        *m_tag->IntValueM() = m_choice;
        return true;
    case 4:
        if (DblValue() != 0)
            m_tag->DblDirt() = 0;
        return true;
    default:
        return false;
    }
}

bool UcsBut::IsOn() const
{
    switch (m_type) {
    case 0: return IntValue() == 1;
    case 1:
    case 2: return true;
    case 3: return IntValue() == m_choice;
    case 4: return DblValue() != 0;
    default: return false;
    }
}

std::int32_t UcsBut::IntValue() const
{
    return ButTagInt(m_tag);
}

double UcsBut::DblValue() const
{
    return m_tag->Dbl();
}
