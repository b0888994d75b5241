// The panel that core programs (the core's tests, benchmarks and fuzz
// targets) create by the NumPanel key where the module would make a host
// panel. Its factories add no control: each records its call (the factory,
// the path text, the label and the flags), so that builders and the
// hidden-data pass can be checked. The library of its factory,
// orbak_testing_panel, goes only into programs without the host adapter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"

namespace orbak_testing {

struct PanelFactoryCall {
    std::string factory;
    std::string path;
    std::string label;
    std::vector<std::int32_t> flags;
    // The list's labels, a button's message key, a copy of the condition.
    std::vector<std::string> items = {};
    std::uint64_t msg_key = 0;
    std::shared_ptr<ConditionBase> condition = nullptr;

    friend bool operator==(const PanelFactoryCall& a, const PanelFactoryCall& b)
    {
        return a.factory == b.factory && a.path == b.path && a.label == b.label && a.flags == b.flags && a.items == b.items &&
               a.msg_key == b.msg_key && (a.condition == nullptr) == (b.condition == nullptr);
    }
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
                       const ConditionBase* condition) override
    {
        Record("AddIntControl", &path, name, {}, condition);
    }
    void AddDblControl(s_PanGenHelper&, const TagPath& path, std::int32_t unit, const ParamCell<double>&, const char* name,
                       const ConditionBase* condition) override
    {
        Record("AddDblControl", &path, name, {unit}, condition);
    }
    void AddStringControl(s_PanGenHelper&, const TagPath& path, const char* name, const ConditionBase* condition) override
    {
        Record("AddStringControl", &path, name, {}, condition);
    }
    void AddBoolControl(s_PanGenHelper&, const TagPath& path, const char* name, const ConditionBase* condition) override
    {
        Record("AddBoolControl", &path, name, {}, condition);
    }
    void AddEnumControl(s_PanGenHelper&, const TagPath& path, std::int32_t type, const PanStrItems& items, const char* name,
                        const ConditionBase* condition) override
    {
        Record("AddEnumControl", &path, name, {type}, condition, &items);
    }
    void AddComboControl(s_PanGenHelper&, const TagPath& path, const PanStrItems& items, const char* name,
                         const ConditionBase* condition) override
    {
        Record("AddComboControl", &path, name, {0}, condition, &items);
    }
    void AddComboControl(s_PanGenHelper&, const TagPath& path, const TagPath&, const char* name, const ConditionBase* condition) override
    {
        Record("AddComboControl", &path, name, {1}, condition);
    }
    void AddComboControl(s_PanGenHelper&, const TagPath& path, const char* name, const ConditionBase* condition) override
    {
        Record("AddComboControl", &path, name, {2}, condition);
    }
    void AddLibViewControl(s_PanGenHelper&, const TagPath& path, const char* name, const ConditionBase*) override
    {
        Record("AddLibViewControl", &path, name, {});
    }
    void AddBtnControl(s_PanGenHelper&, const TagPath& path, SObject<Cell>& msg, const char* name,
                       const ConditionBase* condition) override
    {
        Record("AddBtnControl", &path, name, {}, condition);
        calls.back().msg_key = msg.IsObj() ? msg->CellSKey() : 0;
        msg.ResetObj();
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
    void Record(const char* factory, const TagPath* path, const char* label, std::vector<std::int32_t> flags,
                const ConditionBase* condition = nullptr, const PanStrItems* items = nullptr)
    {
        calls.push_back({factory, path != nullptr ? path->Text().String() : "", label != nullptr ? label : "", std::move(flags)});
        if (condition != nullptr)
            calls.back().condition.reset(condition->Clone());
        for (int i = 0; items != nullptr && i < items->Count(); i++)
            calls.back().items.emplace_back(items->Item(i));
    }
};

} // namespace orbak_testing
