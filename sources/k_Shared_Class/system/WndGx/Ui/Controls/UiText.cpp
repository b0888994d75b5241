#include "system/WndGx/Ui/Controls/UiText.h"

#include <string>

#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiHelpers.h"

namespace {

bool Overlap(const FltBox2& a, const FltBox2& b)
{
    return !(a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y || b.min.y > a.max.y);
}

} // namespace

UiText::UiText()
{
    AllocTags();
    IniText(nullptr, ec_LRC(0), ec_DUC(2), false);
}

UiText::UiText(const char* text, const FltParamCell& layout, const ec_LRC& align_x, const ec_DUC& align_y,
               bool is_title)
    : UiBox(ec_LayHV(0), layout)
{
    AllocTags();
    IniText(text, align_x, align_y, is_title);
}

UiText::~UiText()
{
    ReleaseSrcText();
    m_mesh.ResetObj();
}

void UiText::IniText(const char* text, const ec_LRC& align_x, const ec_DUC& align_y, bool is_title)
{
    TextDirt().m_value.SetString(text != nullptr ? text : "");
    TextAlignXM().m_value = align_x.m_value;
    TextAlignYM().m_value = align_y.m_value;
    IsTitleM().m_value = is_title;
    WordWrapEnabledM().m_value = false;
    m_wrap_width = -1;
    m_mesh.MoveObj(MeshGx::New());
}

void UiText::SetSrcText(Tag& source)
{
    ASRT("EX_TAG is initalized with incompatible type!" && source.Get().IsInherited<StringCell>());
    ReleaseSrcText();
    SrcTextTagM().SetTag(source);
}

void UiText::ReleaseSrcText()
{
    if (SrcTextTag().IsData())
        SrcTextTagM().ReleaseTag();
}

std::uint32_t UiText::TypeColor(std::int32_t type)
{
    const UiOptions& opt = UiOptions::Get();
    switch (type) {
    case 1:
        return opt.Color(4);
    case 2:
        return opt.Color(6);
    case 3:
        return opt.Color(8);
    default:
        return opt.Color(2);
    }
}

void UiText::Refresh()
{
    if (!IsDirt())
        return;
    if (!BoxTag().IsDirt() && !TextTag().IsDirt()) {
        UiBox::Refresh();
        return;
    }
    if (TextTag().IsDirt() && IsSrcText())
        TextM().m_value.SetString(SrcText().m_value);
    UiRoot& root = UiRootM();
    const FltBox2& b = Box();
    if (!Overlap(b, root.Box())) {
        m_mesh->ClearTriangles();
        UiBox::Refresh();
        return;
    }
    WrapText(TextM().m_value, TextTag().IsDirt(), static_cast<int>(b.max.x - b.min.x) - 4);
    m_wrap_width = static_cast<int>(b.max.x - b.min.x);
    FontGx& font = IsTitle().m_value ? root.Font12Bold.ObjM() : root.Font10.ObjM();
    font.vertices.SetCount(0);
    font.DrawText(static_cast<int>(b.min.x) + 2, static_cast<int>(b.min.y), static_cast<int>(b.max.x) - 2,
                  static_cast<int>(b.max.y), TypeColor(Type().m_value), 0.5f, Text().m_value.String(), TextAlignX(),
                  TextAlignY());
    TakeGlyphs(m_mesh.ObjM(), font);
    UiBox::Refresh();
}

void UiText::WrapText(DynamicString<char>& text, bool force, int width)
{
    if (!WordWrapEnabled().m_value || (!force && width == m_wrap_width))
        return;
    UiRoot* root = FindRootP();
    if (root == nullptr || !root->Font10.IsObj())
        return;
    const FontGx& font = root->Font10.Obj();
    std::string s = text.String();

    // Undo the last wrap; CR LF and LF CR keep the LF, a lone CR is a space.
    for (size_t i = 0; i < s.size();) {
        if (s[i] == 1) {
            s.erase(i, 1);
        } else if (s[i] == 13) {
            if ((i + 1 < s.size() && s[i + 1] == 10) || (i > 0 && s[i - 1] == 10))
                s.erase(i, 1);
            else
                s[i] = ' ';
            i++;
        } else {
            i++;
        }
    }

    const auto fit_count = [&](size_t from) {
        return font.CalcFitCount(s.c_str() + from, width, 0x7fffffff, -1);
    };
    // The measure of the current line s[L, i), grown one character at a time
    // rather than measured anew at every space.
    FontGx::TextMeter line(font);
    size_t L = 0, C = 0;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c != ' ' && c != 10) {
            line.Add(c);
            i++;
            continue;
        }
        if (line.width <= width) {
            if (c == ' ')
                C = i;
            else
                L = C = i + 1;
        } else if (C != L && i - C < 16) {
            s[C] = 13;
            L = C = C + 1;
            line.Reset();
            for (size_t k = L; k < i; k++)
                line.Add(s[k]);
        } else {
            const int n = fit_count(L);
            if (n >= 1 && L + size_t(n) < s.size()) {
                const size_t w = L + size_t(n);
                s.insert(w, 1, char(1));
                L = C = w + 1;
                i = w + 1;
                line.Reset();
                continue;
            }
            if (c == ' ')
                s[i] = 13;
            L = C = i + 1;
        }
        if (L == i + 1)
            line.Reset();
        else
            line.Add(c);
        i++;
    }
    if (line.width > width) {
        if (C != L) {
            s[C] = 13;
        } else {
            const int n = fit_count(L);
            if (n >= 1 && L + size_t(n) < s.size())
                s.insert(L + size_t(n), 1, char(1));
        }
    }
    text.SetString(s.c_str());
}

void UiText::RefreshMinSize()
{
    const FltBox2& b = Box();
    UiRoot* root = FindRootP();
    if (b.IsActive() && WordWrapEnabled().m_value && root != nullptr && root->Font10.IsObj()) {
        DynamicString<char> copy(Text().m_value);
        const float bw = b.max.x - b.min.x;
        const int width = bw == -1.0f ? 0x7fffffff : static_cast<int>(bw) - 4;
        WrapText(copy, false, width);
        int w = 0, h = 0;
        root->Font10->CalcTextSize(copy.String(), w, h, -1);
        m_min_size = Vec2<float>(static_cast<float>(w), static_cast<float>(h));
        return;
    }
    const float line = UiOptions::Get().LineHeight;
    m_min_size = Vec2<float>(line, line);
}

void UiText::SetBox(const FltBox2& box)
{
    const FltBox2 old = Box().IsActive() ? Box() : FltBox2();
    UiBox::SetBox(box);
    if (m_wrap_width == 0)
        return;
    const FltBox2& now = Box();
    if (old.IsActive() != now.IsActive() || old.min.x != now.min.x || old.max.x != now.max.x)
        SetDirt();
}

void UiText::Draw()
{
    if (Visibility().m_value == 1) {
        DrawGx& list = UiRootM().DrawList.ObjM();
        if (list.m_clips.Count() == 0 || Overlap(Box(), list.m_clips[list.m_clips.Count() - 1]))
            list.AddToList(&m_mesh.ObjM(), 1);
    }
    UiBox::Draw();
}
