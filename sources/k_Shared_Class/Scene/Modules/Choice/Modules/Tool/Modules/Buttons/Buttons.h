// Buttons: a tool's button set, groups of flat buttons hung on a corner of a
// reference box in the view plane. It takes the tool's events before the
// tool does: hover answers 5 over a button, a press on one 2, the release
// after it 3, drags in between 4; anything else, and every event while the
// global option ButtonsEnabled is off, 0.
//
// ButGroup: the buttons of one grid, owned in creation order. Its box lies on
// the anchor point of its reference box (0 the view box, 1 the tool's view
// box, 2 its choice's), shifted by the offset in pixels, with the group's
// own pivot point (ec_Cage9 codes both) on it; the grid's cell is
// ButtonSizePix pixels.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/BBox2D.h"

class BEvent;
class BTool;
class Viewport;

class ButGroup : public Container<But> {
public:
    ButGroup(int anchor, int anchor_pnt, int pivot, int off_x, int off_y);
    ButGroup(const ButGroup&) = delete;
    ButGroup& operator=(const ButGroup&) = delete;

    // The virtual operations, in slot order (the container's destructors
    // first, which delete the buttons).
    ~ButGroup() override;
    virtual bool IsThisSM() const;
    virtual const SMaster<ButGroup>& ThisSM() const;
    virtual SMaster<ButGroup>& ThisSMM();
    virtual const SMaster<ButGroup>* ThisSMP() const;
    virtual SMaster<ButGroup>* ThisSMMP();

    // Appends but, which the group owns from now on.
    But& AddBut(But* but);
    // The group's view-plane box for the tool, false when it has none (no
    // visible button, or no reference box). Each visible button keeps the
    // grid's smallest column and row.
    bool CalcBox(BBox2D<double>& box, const Viewport& vp, const BTool* tool);
    void Draw(Viewport& vp, const BTool* tool);

    SMaster<ButGroup> thisSM;
    int m_anchor;
    int m_anchor_pnt;
    int m_pivot;
    int m_off_x;
    int m_off_y;
    bool m_hover = false;
    bool m_press = false;
};

class Buttons {
public:
    // One group on the view box's lower right corner, growing to the left
    // and upwards, shifted by the corner offset options: the current group.
    explicit Buttons(BTool* tool);
    Buttons(const Buttons&) = delete;
    Buttons& operator=(const Buttons&) = delete;

    // The virtual operations, in slot order.
    virtual bool IsThisSM() const;
    virtual const SMaster<Buttons>& ThisSM() const;
    virtual SMaster<Buttons>& ThisSMM();
    virtual const SMaster<Buttons>* ThisSMP() const;
    virtual SMaster<Buttons>* ThisSMMP();
    virtual ~Buttons();

    // Appends a group, flags clear; the current group stays.
    ButGroup& AddGroup(int anchor, int anchor_pnt, int pivot, int off_x, int off_y);
    void Draw(Viewport& vp);
    int ProcessHover(BEvent& event);
    int ProcessDown(BEvent& event);
    int ProcessUp();
    int ProcessDrag();

    SMaster<Buttons> thisSM;
    SSlave<BTool> m_tool;
    Container<ButGroup> m_groups;
    SSlave<ButGroup> m_cur;
    bool m_hover = false;
    bool m_press = false;
};
