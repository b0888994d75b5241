// C4dUtilObjOf<X>: the host tool of utility entry X, a C4dPlatfUtilTool that
// holds a fresh X from each InitTool to its FreeTool, so every activation
// works with a new utility. Each utility entry names its instance
// C4dUtilObj_<X>; X holds its panel in its "Pan" tag (TAG_GROUP_OVERRIDE),
// whose Pan and PanM answer for the tool's.
#pragma once

#include "C4D/_UtilityObjects/C4dPlatfUtilTool.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Lang/Asrt.h"

template <class X>
class C4dUtilObjOf : public C4dPlatfUtilTool {
public:
    C4dUtilObjOf() = default;
    // A utility still held goes first.
    ~C4dUtilObjOf() override { m_util.ResetObj(); }

    Bool InitTool(BaseDocument* doc, BaseContainer& data, BaseThread* bt) override
    {
        {
            const bool held = m_util.IsObj();
            ASRT(!held);
        }
        m_util.MoveObj(new X());
        m_util.ObjM().CreateButtons();
        return C4dPlatfUtilTool::InitTool(doc, data, bt);
    }
    void FreeTool(BaseDocument* doc, BaseContainer& data) override
    {
        C4dPlatfUtilTool::FreeTool(doc, data);
        m_util.ResetObj();
    }

    bool IsUtil() const override { return m_util.IsObj(); }
    const NumPanel& Pan() const override
    {
        ASRT(m_util.IsObj());
        return m_util.Obj().Pan();
    }
    NumPanel& PanM() override
    {
        ASRT(m_util.IsObj());
        return m_util.ObjM().PanM();
    }
    const Util& UtilC() const override
    {
        ASRT(m_util.IsObj());
        return m_util.Obj();
    }
    Util& UtilM() override
    {
        ASRT(m_util.IsObj());
        return m_util.ObjM();
    }
    Util* UtilP() override { return m_util.IsObj() ? &m_util.ObjM() : nullptr; }

private:
    SObject<X> m_util;
};
