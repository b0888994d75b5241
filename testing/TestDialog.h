// A tool dialog whose host handle tests can hand to a control's dialog
// transfers and look up in the stand-in's gadget records.
#pragma once

#include "platform/host/sdk/Dialogs.h"

namespace orbak_testing {

class TestDialog : public GeDialog {
public:
    void* Handle() const { return m_host; }
};

} // namespace orbak_testing
