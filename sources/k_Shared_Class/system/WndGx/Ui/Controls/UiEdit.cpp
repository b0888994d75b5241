#include "system/WndGx/Ui/Controls/UiEdit.h"

#include <algorithm>

#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiHelpers.h"

UiEdit::UiEdit() : UiEdit(FltParamCell(100.0f), fc_UiEditStyle(0)) {}

UiEdit::UiEdit(const FltParamCell& layout, const fc_UiEditStyle& style) : UiBox(ec_LayHV(0), layout)
{
    IniEdit(style);
}

UiEdit::~UiEdit()
{
    m_text_mesh.ResetObj();
    m_back_mesh.ResetObj();
    m_text.Reset();
}

void UiEdit::IniEdit(const fc_UiEditStyle& style)
{
    AllocTags();
    EditStyleM().m_flags = style.m_flags;
    CursorPosM().m_value = 0;
    ScrollXM().m_value = 0;
    SelStartM().m_value = -1;
    SelEndM().m_value = -1;
    m_back_mesh.MoveObj(MeshGx::New());
    m_text_mesh.MoveObj(MeshGx::New());
    m_cursor_on = false;
    m_blink_time = 0;
    m_state = normal;
}

void UiEdit::ValueToText(DynamicString<char>& out) const
{
    if (IsStrValue())
        out.SetString(StrValue().m_value);
    else if (IsIntValue())
        out.SetInt(IntValue().m_value);
    else if (IsU64Value())
        out.SetU64(U64Value().m_value);
}

int UiEdit::CharX(const DynamicString<char>& text, int index)
{
    if (text.StrCount() == 0)
        return 0;
    int w = 0, h = 0;
    UiRootM().Font10->CalcTextSize(text.String(), w, h, std::min(index, text.StrCount()));
    return w;
}

void UiEdit::ScrollToCursor(int cursor_x, int cursor_width)
{
    int s = ScrollX().m_value;
    if (cursor_x + s < 0) {
        s = -cursor_x;
    } else {
        const int w = static_cast<int>(Box().max.x - Box().min.x) - cursor_width;
        if (cursor_x + s >= w)
            s = w - cursor_x;
        else if (cursor_x + s < w / 2)
            s = w / 2 - cursor_x;
    }
    ScrollXM().m_value = std::min(s, 0);
}

void UiEdit::RefreshMinSize()
{
    const float line = UiOptions::Get().LineHeight;
    m_min_size = Vec2<float>(line, line);
}

void UiEdit::Refresh()
{
    if (!IsDirt() || (!IsStrValue() && !IsIntValue() && !IsU64Value()))
        return;
    if (m_state == hidden)
        return;
    const bool geometry = BoxTag().IsDirt() || SelStartTag().IsDirt() || SelEndTag().IsDirt();
    if (m_state != focused)
        ValueToText(m_text);
    const int length = m_text.StrCount();
    if (CursorPos().m_value > length)
        CursorPosM().m_value = length;
    if (SelStart().m_value > length || SelEnd().m_value > length) {
        SelStartDirt().m_value = -1;
        SelEndDirt().m_value = -1;
    }
    UiRoot& root = UiRootM();
    if (m_state == focused) {
        if (root.m_focus.ObjP() != this) {
            m_state = normal;
        } else {
            m_blink_time += root.m_timer.m_last_delta;
            bool reset = false;
            if (m_blink_time > 0.5f) {
                m_blink_time -= 0.5f;
                if (m_blink_time > 0.5f) {
                    m_blink_time = 0;
                    m_cursor_on = true;
                    reset = true;
                }
            }
            if (!reset)
                m_cursor_on = m_blink_time <= 0.25f;
        }
    }
    FontGx& font = root.Font10.ObjM();
    const int cursor_x = CharX(m_text, CursorPos().m_value);
    ScrollToCursor(cursor_x, font.Glyph('|').width);
    const int s = ScrollX().m_value;

    const UiOptions& opt = UiOptions::Get();
    std::uint32_t back = opt.Color(19), fore = opt.Color(20);
    if (m_state == focused) {
        back = opt.Color(21);
        fore = opt.Color(22);
    } else if (m_state == third) {
        back = opt.Color(23);
        fore = opt.Color(24);
    }
    const FltBox2& b = Box();
    if (geometry) {
        s_GxVert_PosCol v[2][6];
        BoxQuad(v[0], b, back);
        int count = 6;
        if (m_state == focused && SelStart().m_value != -1 && SelEnd().m_value != -1) {
            FltBox2 sel = b;
            sel.min.x = std::clamp(b.min.x + float(s + CharX(m_text, SelStart().m_value)), b.min.x, b.max.x);
            sel.max.x = std::clamp(b.min.x + float(s + CharX(m_text, SelEnd().m_value + 1)), b.min.x, b.max.x);
            BoxQuad(v[1], sel, opt.Color(25));
            count = 12;
        }
        m_back_mesh->SetTriangles(&v[0][0], count);
        m_back_mesh->material = &root.DefaultMaterial.ObjM();
    }
    font.vertices.SetCount(0);
    font.DrawText(static_cast<int>(b.min.x) + s, static_cast<int>(b.min.y), 0x7fffffff, static_cast<int>(b.max.y),
                  fore, 0.5f, m_text.String(), ec_LRC(0), ec_DUC(2));
    if (m_state == focused && m_cursor_on)
        font.DrawText(static_cast<int>(b.min.x) + s + cursor_x, static_cast<int>(b.min.y), 0x7fffffff,
                      static_cast<int>(b.max.y), fore, 0.5f, "|", ec_LRC(0), ec_DUC(2));
    TakeGlyphs(m_text_mesh.ObjM(), font);
    UiBox::Refresh();
}

void UiEdit::Draw()
{
    if (m_state == hidden)
        return;
    DrawGx& list = UiRootM().DrawList.ObjM();
    list.AddToList(&m_back_mesh.ObjM(), 2);
    list.PushClipIntersect(Box());
    list.AddToList(&m_text_mesh.ObjM(), 1);
    list.PopClip();
    UiBox::Draw();
}

bool UiEdit::ProcessWndEvent(const WndEvent&)
{
    return false;
}
