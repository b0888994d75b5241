#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

std::int32_t ButTagInt(const SSlave<Tag>& tag)
{
    const Tag* t = tag.ObjP();
    if (t == nullptr || !t->IsData())
        return 0;
    if (t->IsEnumI())
        return t->CellT<EnumICell>().Get();
    if (t->IsInt())
        return t->CellT<IntCell>().m_value;
    return 0;
}

namespace {

// Cells covered by each size code, width and height.
void SizeCells(int size, int& w, int& h)
{
    switch (size) {
    case 1: w = 2; h = 2; break;
    case 2: w = 3; h = 3; break;
    case 3: w = 2; h = 1; break;
    default: w = 1; h = 1; break;
    }
}

void WriteTagInt(SSlave<Tag>& tag, std::int32_t value)
{
    *tag->IntValueM() = value;
}

} // namespace

But::But(const char* text, int column, int row, int size) : m_text(text)
{
    int w = 1;
    int h = 1;
    SizeCells(size, w, h);
    m_cells.min = Vec2<int>(column, row);
    m_cells.max = Vec2<int>(column + w, row + h);
    m_cells.active = true;
    thisSM.MoveObjM(this);
}

But::~But() = default;

bool But::IsThisSM() const
{
    return true;
}

const SMaster<But>& But::ThisSM() const
{
    return thisSM;
}

SMaster<But>& But::ThisSMM()
{
    return thisSM;
}

const SMaster<But>* But::ThisSMP() const
{
    return &thisSM;
}

SMaster<But>* But::ThisSMMP()
{
    return &thisSM;
}

bool But::CalcBox(BBox2D<double>& box, const BBox2D<double>& group_box, double p) const
{
    if (!m_visible)
        return false;
    ASRT(m_cells.active);
    const GlobalOpt& opt = g_opt->Global();
    const double s = opt.ButtonSizePix().m_value * p;
    const double g = opt.ButtonGapPix().m_value * p;
    const Vec2<double>& o = group_box.min;
    box.min = Vec2<double>((m_cells.min.x - m_c0) * s + o.x + g, (m_cells.min.y - m_r0) * s + o.y + g);
    box.max = Vec2<double>((m_cells.max.x - m_c0) * s + o.x - g, (m_cells.max.y - m_r0) * s + o.y - g);
    box.active = true;
    return true;
}

void But::Draw(Viewport& vp, const BBox2D<double>& group_box)
{
    const double p = vp.PixSize();
    BBox2D<double> box;
    if (!CalcBox(box, group_box, p))
        return;
    if (m_hover)
        box.Expand(Vec2<double>(2.1 * p, 2.1 * p));
    const int colour = State() ? Viewport::kWhite : Viewport::kGrey;
    vp.DrawBoxFrame(box, colour);
    const char* text = m_text.String();
    if (text[0] == '%') {
        vp.DrawGlyph(box, text[1], colour);
        return;
    }
    vp.DrawText2D(vp.ViewToPix(box.CalcCenter()), Text(), colour, 8);
}

bool But::MouseHover(const BEvent& event, const BBox2D<double>& group_box)
{
    ASRT(!IsHover());
    BBox2D<double> box;
    if (!CalcBox(box, group_box, event.ViewportC().PixSize()) || !box.IsPntInside(event.PixPnt()))
        return false;
    m_hover = true;
    return true;
}

bool But::MouseDown(const BEvent& event, const BBox2D<double>& group_box)
{
    BBox2D<double> box;
    if (!CalcBox(box, group_box, event.ViewportC().PixSize()) || !box.IsPntInside(event.DownPnt()))
        return false;
    m_press = true;
    return true;
}

void But::MouseUp()
{
    m_press = false;
}

void But::Hook() {}

const char* But::Text() const
{
    return m_text.String();
}

SSlave<CSYSD_SM> But::ButCSys() const
{
    return SSlave<CSYSD_SM>();
}

BoolBut::BoolBut(const char* text, int column, int row, int size, Tag* tag)
    : But(text, column, row, size), m_tag(tag)
{
}

BoolBut::~BoolBut() = default;

bool BoolBut::State() const
{
    return ButTagInt(m_tag) != 0;
}

bool BoolBut::MouseDown(const BEvent& event, const BBox2D<double>& group_box)
{
    if (!But::MouseDown(event, group_box))
        return false;
    if (m_tag.IsObj())
        WriteTagInt(m_tag, ButTagInt(m_tag) == 0 ? 1 : 0);
    return true;
}

ChoiceBut::ChoiceBut(const char* text, int column, int row, int size, int choice, Tag* tag)
    : But(text, column, row, size), m_choice(choice), m_tag(tag)
{
}

ChoiceBut::~ChoiceBut() = default;

bool ChoiceBut::State() const
{
    return ButTagInt(m_tag) == m_choice;
}

bool ChoiceBut::MouseDown(const BEvent& event, const BBox2D<double>& group_box)
{
    if (!But::MouseDown(event, group_box))
        return false;
    if (m_tag.IsObj() && ButTagInt(m_tag) != m_choice)
        WriteTagInt(m_tag, m_choice);
    return true;
}

PopChoiceBut::PopChoiceBut(const char* text, int column, int row, int size, const char* const* texts, int count,
                           Tag* tag)
    : But(text, column, row, size), m_tag(tag)
{
    ASRT(count>0);
    for (int i = 0; i < count; i++)
        m_texts.AddNew(4).SetString(texts[i]);
}

PopChoiceBut::~PopChoiceBut() = default;

bool PopChoiceBut::State() const
{
    return false;
}

bool PopChoiceBut::MouseDown(const BEvent& event, const BBox2D<double>& group_box)
{
    if (!But::MouseDown(event, group_box))
        return false;
    if (!m_tag.IsObj())
        return true;
    const int n = m_texts.Count();
    // Kept in 0 .. n - 1 even for a negative value, so that the label copy
    // below never reads outside the texts.
    const int next = ((ButTagInt(m_tag) + 1) % n + n) % n;
    WriteTagInt(m_tag, next);
    m_text.SetString(m_texts.Get(next));
    return true;
}

const char* PopChoiceBut::Text() const
{
    const int value = ButTagInt(m_tag);
    ASRT(value>=0 && value<m_texts.Count());
    return m_texts.Get(value).String();
}

IncrBut::IncrBut(const char* text, int column, int row, int size, int limit, Tag* tag)
    : But(text, column, row, size), m_limit(limit), m_tag(tag)
{
}

IncrBut::~IncrBut() = default;

bool IncrBut::State() const
{
    return ButTagInt(m_tag) >= m_limit;
}

bool IncrBut::MouseDown(const BEvent& event, const BBox2D<double>& group_box)
{
    if (!But::MouseDown(event, group_box))
        return false;
    if (!m_tag.IsObj())
        return true;
    const std::int32_t value = ButTagInt(m_tag);
    if (value < m_limit)
        WriteTagInt(m_tag, value + 1);
    return true;
}

DecrBut::DecrBut(const char* text, int column, int row, int size, int limit, Tag* tag, Tag* tag2)
    : But(text, column, row, size), m_limit(limit), m_tag(tag), m_tag2(tag2)
{
}

DecrBut::~DecrBut() = default;

bool DecrBut::State() const
{
    return ButTagInt(m_tag) <= m_limit;
}

bool DecrBut::MouseDown(const BEvent& event, const BBox2D<double>& group_box)
{
    if (!But::MouseDown(event, group_box))
        return false;
    if (!m_tag.IsObj())
        return true;
    const std::int32_t value = ButTagInt(m_tag);
    if (m_tag2.IsObj() && value == m_limit) {
        WriteTagInt(m_tag2, 0);
        return true;
    }
    if (value > m_limit)
        WriteTagInt(m_tag, value - 1);
    return true;
}
