// The panel that core programs (the core's tests, benchmarks and fuzz
// targets) create by the NumPanel key where the module would make a host
// panel. Its factories add no control: each records its call (the factory,
// the path text, the label and the flags), so that builders and the
// hidden-data pass can be checked. The library of its factory,
// orbak_testing_panel, goes only into programs without the host adapter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

namespace orbak_testing {

struct PanelFactoryCall {
    std::string factory;
    std::string path;
    std::string label;
    std::vector<std::int32_t> flags;

    friend bool operator==(const PanelFactoryCall&, const PanelFactoryCall&) = default;
};

class TestNumPanel : public NumPanel {
public:
    explicit TestNumPanel(std::uint64_t owner_key = 0) : NumPanel(owner_key) {}

    void AddGroupControl(s_PanGenHelper&, const TagPath& path, std::int32_t always_enabled, const char* title,
                         std::int32_t open) override
    {
        Record("AddGroupControl", &path, title, {always_enabled, open});
    }
    void AddSeparatorControl(s_PanGenHelper&) override { Record("AddSeparatorControl", nullptr, nullptr, {}); }
    void AddIntControl(s_PanGenHelper&, const TagPath& path, const ParamCell<int>&, const char* name,
                       const ConditionBase*) override
    {
        Record("AddIntControl", &path, name, {});
    }
    void AddDblControl(s_PanGenHelper&, const TagPath& path, std::int32_t unit, const ParamCell<double>&, const char* name,
                       const ConditionBase*) override
    {
        Record("AddDblControl", &path, name, {unit});
    }
    void AddStringControl(s_PanGenHelper&, const TagPath& path, const char* name, const ConditionBase*) override
    {
        Record("AddStringControl", &path, name, {});
    }
    void AddBoolControl(s_PanGenHelper&, const TagPath& path, const char* name, const ConditionBase*) override
    {
        Record("AddBoolControl", &path, name, {});
    }
    void AddEnumControl(s_PanGenHelper&, const TagPath& path, std::int32_t type, const PanStrItems&, const char* name,
                        const ConditionBase*) override
    {
        Record("AddEnumControl", &path, name, {type});
    }
    void AddComboControl(s_PanGenHelper&, const TagPath& path, const PanStrItems&, const char* name,
                         const ConditionBase*) override
    {
        Record("AddComboControl", &path, name, {0});
    }
    void AddComboControl(s_PanGenHelper&, const TagPath& path, const TagPath&, const char* name, const ConditionBase*) override
    {
        Record("AddComboControl", &path, name, {1});
    }
    void AddComboControl(s_PanGenHelper&, const TagPath& path, const char* name, const ConditionBase*) override
    {
        Record("AddComboControl", &path, name, {2});
    }
    void AddLibViewControl(s_PanGenHelper&, const TagPath& path, const char* name, const ConditionBase*) override
    {
        Record("AddLibViewControl", &path, name, {});
    }
    void AddBtnControl(s_PanGenHelper&, const TagPath& path, SObject<Cell>& msg, const char* name, const ConditionBase*) override
    {
        msg.ResetObj();
        Record("AddBtnControl", &path, name, {});
    }
    void AddGxControl(s_PanGenHelper&, const TagPath& path, const char* name, const ConditionBase*) override
    {
        Record("AddGxControl", &path, name, {});
    }
    void AddHiddenDataControl(s_PanGenHelper&, const TagPath& path) override { Record("AddHiddenDataControl", &path, nullptr, {}); }
    void AddStaticTextControl(s_PanGenHelper&, const char* text, const ConditionBase*) override
    {
        Record("AddStaticTextControl", nullptr, text, {});
    }
    void BeginHGroup(s_PanGenHelper&) override { Record("BeginHGroup", nullptr, nullptr, {}); }
    void EndHGroup(s_PanGenHelper&) override { Record("EndHGroup", nullptr, nullptr, {}); }
    void CountHiddenDataIds() override {}
    bool IsPanelQuery() const override { return true; }
    void ForceExportToParamMap() override {}

    std::vector<PanelFactoryCall> calls;

private:
    void Record(const char* factory, const TagPath* path, const char* label, std::vector<std::int32_t> flags)
    {
        calls.push_back({factory, path != nullptr ? path->Text().String() : "", label != nullptr ? label : "", std::move(flags)});
    }
};

} // namespace orbak_testing
