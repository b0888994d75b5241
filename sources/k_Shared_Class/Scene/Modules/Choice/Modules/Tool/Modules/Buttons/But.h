// But: one flat button of a tool's button set, drawn in a corner of the
// view and bound to a tag of the tool or of its object. A button covers a
// rectangle of square cells of its group's grid (columns to the right, rows
// upwards; only differences matter) and fills it less a gap on every side.
//
// A button keeps no value: it shows its tag's value at each draw and writes
// the tag on a press. A tag is read as its enum value or its IntCell value,
// 0 for any other cell; writes go through Tag::IntValueM, which marks it.
//
// The kinds: BoolBut toggles, ChoiceBut selects one value, PopChoiceBut
// cycles through its texts, IncrBut and DecrBut step towards a limit.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "_KTL_/Geometry/CSYSD_SM.h"

class BEvent;
class Tag;
class Viewport;

// The integer a button reads from its tag: 0 for an empty reference or a
// tag of another value class.
std::int32_t ButTagInt(const SSlave<Tag>& tag);

class But {
public:
    // The label and the cells from (column, row): size 0 one cell, 1 two by
    // two, 2 three by three, 3 two wide and one high; any other one cell.
    But(const char* text, int column, int row, int size);
    But(const But&) = delete;
    But& operator=(const But&) = delete;

    // The virtual operations, in slot order.
    virtual bool IsThisSM() const;
    virtual const SMaster<But>& ThisSM() const;
    virtual SMaster<But>& ThisSMM();
    virtual const SMaster<But>* ThisSMP() const;
    virtual SMaster<But>* ThisSMMP();
    virtual ~But();
    // Whether the button shows as on.
    virtual bool State() const = 0;
    virtual void Draw(Viewport& vp, const BBox2D<double>& group_box);
    // Whether the cursor point lies in the button's box; sets the hovered
    // flag when it does. The button must not be flagged hovered already.
    virtual bool MouseHover(const BEvent& event, const BBox2D<double>& group_box);
    // The hit test on the down point; a hit sets the pressed flag and the
    // kind carries out its action.
    virtual bool MouseDown(const BEvent& event, const BBox2D<double>& group_box);
    virtual void MouseUp();
    virtual void Hook();
    virtual const char* Text() const;
    virtual SSlave<CSYSD_SM> ButCSys() const;

    // The view-plane box of the button in a group laid out at group_box;
    // false for a hidden one. p is the viewport's pixel size.
    bool CalcBox(BBox2D<double>& box, const BBox2D<double>& group_box, double p) const;
    bool IsHover() const { return m_hover; }
    bool IsPress() const { return m_press; }
    void SetHover(bool on) { m_hover = on; }
    void SetPress(bool on) { m_press = on; }

    SMaster<But> thisSM;
    DynamicString<char> m_text;
    BBox2D<int> m_cells;
    bool m_visible = true;
    bool m_hover = false;
    bool m_press = false;
    // The group's smallest column and row over its visible buttons, as the
    // last layout found them.
    int m_c0 = 0;
    int m_r0 = 0;
};

class BoolBut : public But {
public:
    BoolBut(const char* text, int column, int row, int size, Tag* tag);
    ~BoolBut() override;
    bool State() const override;
    bool MouseDown(const BEvent& event, const BBox2D<double>& group_box) override;

    SSlave<Tag> m_tag;
};

class ChoiceBut : public But {
public:
    ChoiceBut(const char* text, int column, int row, int size, int choice, Tag* tag);
    ~ChoiceBut() override;
    bool State() const override;
    bool MouseDown(const BEvent& event, const BBox2D<double>& group_box) override;

    std::int32_t m_choice;
    SSlave<Tag> m_tag;
};

class PopChoiceBut : public But {
public:
    // At least one text: a press divides by their number.
    PopChoiceBut(const char* text, int column, int row, int size, const char* const* texts, int count,
                 Tag* tag);
    ~PopChoiceBut() override;
    bool State() const override;
    bool MouseDown(const BEvent& event, const BBox2D<double>& group_box) override;
    // The text of the tag's current value, which must be one of the texts.
    const char* Text() const override;

    Container<DynamicString<char>> m_texts;
    SSlave<Tag> m_tag;
};

class IncrBut : public But {
public:
    IncrBut(const char* text, int column, int row, int size, int limit, Tag* tag);
    ~IncrBut() override;
    bool State() const override;
    bool MouseDown(const BEvent& event, const BBox2D<double>& group_box) override;

    std::int32_t m_limit;
    SSlave<Tag> m_tag;
};

class DecrBut : public But {
public:
    // tag2, optional, is the switch a press at the limit turns off.
    DecrBut(const char* text, int column, int row, int size, int limit, Tag* tag, Tag* tag2);
    ~DecrBut() override;
    bool State() const override;
    bool MouseDown(const BEvent& event, const BBox2D<double>& group_box) override;

    std::int32_t m_limit;
    SSlave<Tag> m_tag;
    SSlave<Tag> m_tag2;
};
