// GObj: the base of every parametric object, a Choice that the host shows
// through the node its wrap names. The wrap link is empty until the host
// adapter binds the object, and empty again once the wrap is gone.
//
// GObj is never created by key; concrete objects register their own Create.
#pragma once

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"

class GObj : public Choice {
    CELL_HEAD_CLASS_ABSTRACT(GObj, Choice)

    GObj() = default;

    const SSlave<Wrap>& WrapSL() const { return m_wrap; }
    SSlave<Wrap>& WrapSLM() { return m_wrap; }

protected:
    SSlave<Wrap> m_wrap;
};
