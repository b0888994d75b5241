// C4dGxControl: the library preview's host form: a description element of
// the custom data type 1035305, whose custom GUI shows the toolkit window,
// or in a tool dialog an empty label cell and a 120 x 120 user area of its
// own (deleted before the items).
//
// Every control has a token in a process-wide registry of live preview
// controls; the element's settings carry the token, which the custom GUI
// looks up when the host builds it, so that a control deleted in between
// (a panel rebuilt, an object freed) is never reached.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/C4dGxCustomGui.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanGxControl.h"

class C4dGxControl : public PanGxControl {
    CELL_HEAD_CLASS(C4dGxControl, PanGxControl)

    C4dGxControl();
    C4dGxControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition);
    ~C4dGxControl() override;

    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;

    // The token the element's settings carry.
    void* Token() const { return reinterpret_cast<void*>(m_token); }
    // The live control of a token; null for an unknown one.
    static PanGxControl* FindByToken(void* token);

    SObject<C4dGxUserArea> m_area;

private:
    std::uintptr_t m_token;
};

// The custom data type of the preview's element.
constexpr std::int32_t c_DescTypeGx = 1035305;
