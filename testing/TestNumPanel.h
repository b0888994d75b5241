// The panel that core programs (the core's tests, benchmarks and fuzz
// targets) create by the NumPanel key where the module would make a host
// panel: a NumPanel with nothing of its own. The library of its factory,
// orbak_testing_panel, goes only into programs without the host adapter.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

namespace orbak_testing {

class TestNumPanel : public NumPanel {
public:
    explicit TestNumPanel(std::uint64_t owner_key = 0) : NumPanel(owner_key) {}
};

} // namespace orbak_testing
