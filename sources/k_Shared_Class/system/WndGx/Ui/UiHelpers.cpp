#include "system/WndGx/Ui/UiHelpers.h"

#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"

uint32_t AddColorSat(uint32_t a, uint32_t b)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((a >> shift) & 0xff) + ((b >> shift) & 0xff);
        out |= (sum > 255 ? 255 : sum) << shift;
    }
    return out;
}

uint32_t HoverColor()
{
    const UiOptions& opt = UiOptions::Get();
    return AddColorSat(opt.Color(28), opt.Color(30));
}

Pair<uint32_t, uint32_t>& AddColorPairSat(Pair<uint32_t, uint32_t>& out, const Pair<uint32_t, uint32_t>& a,
                                          const Pair<uint32_t, uint32_t>& b)
{
    out.m_first = AddColorSat(a.m_first, b.m_first);
    out.m_second = AddColorSat(a.m_second, b.m_second);
    return out;
}

void BoxQuad(s_GxVert_PosCol (&out)[6], const FltBox2& box, uint32_t c)
{
    const float x0 = box.min.x, y0 = box.min.y, x1 = box.max.x, y1 = box.max.y;
    out[0] = {x0, y0, 0, c};
    out[1] = {x1, y0, 0, c};
    out[2] = {x1, y1, 0, c};
    out[3] = {x0, y0, 0, c};
    out[4] = {x1, y1, 0, c};
    out[5] = {x0, y1, 0, c};
}

void TakeGlyphs(MeshGx& mesh, FontGx& font)
{
    if (font.vertices.Count() == 0) {
        mesh.ClearTriangles();
        return;
    }
    mesh.SetTriangles(font.vertices.m_array, font.vertices.Count());
    mesh.material = &font.material.ObjM();
}

void LayCaption(MeshGx& mesh, FontGx& font, const FltBox2& box, uint32_t colour, const char* text,
                const ec_LRC& align_x, const ec_DUC& align_y)
{
    font.vertices.SetCount(0);
    font.DrawText(static_cast<int>(box.min.x), static_cast<int>(box.max.y), static_cast<int>(box.max.x),
                  static_cast<int>(box.min.y), colour, 0.5f, text, align_x, align_y);
    TakeGlyphs(mesh, font);
}
