// C4dObjOf<X>: the host object of entry X, a C4dObject holding its core
// object by value, so both are one allocation with one life and the core
// object never moves. Each object entry names its instance C4dObj_<X>.
//
// Alloc is the allocator the object registration hands to the host: the
// host's allocator refusing answers null and constructs nothing. X's
// constructor builds every tag, the "Pan" tag's panel among them.
#pragma once

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"

template <class X>
class C4dObjOf : public C4dObject {
public:
    static NodeData* Alloc() { return new C4dObjOf(); }

    // The panel in the "Pan" tag is the host's form: the cell table makes
    // panels through the host's factory.
    const C4dNumPanel& Pan() const override { return static_cast<const C4dNumPanel&>(m_obj.Pan()); }
    C4dNumPanel& PanM() override { return static_cast<C4dNumPanel&>(m_obj.PanM()); }
    const GObj& GObjC() const override { return m_obj; }
    GObj& GObjM() override { return m_obj; }
    GObj* GObjP() override { return &m_obj; }

    const X& ObjC() const { return m_obj; }
    X& ObjM() { return m_obj; }

private:
    X m_obj;
};
