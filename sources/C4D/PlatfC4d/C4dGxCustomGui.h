// The custom data type, its function library and the custom GUI through
// which toolkit windows appear in host dialogs and attribute panels.
#pragma once

#include "platform/host/sdk/PluginData.h"

// The data type's value: it carries nothing.
class C4dGxCustomDataType : public CustomDataType {};

// The host's handler of the data type 1035305.
class C4dGxCustomDataTypeClass : public CustomDataTypeClass {
public:
    Int32 GetId() override;
    CustomDataType* AllocData() override;
    void FreeData(CustomDataType* data) override;
    Bool CopyData(const CustomDataType* src, CustomDataType* dst, AliasTrans* trans) override;
    Int32 Compare(const CustomDataType* a, const CustomDataType* b) override;
    Bool WriteData(const CustomDataType* data, HyperFile* hf) override;
    Bool ReadData(CustomDataType* data, HyperFile* hf, Int32 level) override;
    const char* GetResourceSym() override;
    void GetDefaultProperties(BaseContainer& data) override;
};

// The host's factory of the custom GUI 1035304. It makes no GUI until the
// toolkit's windows land.
class C4dGxCustomGuiData : public CustomGuiData {
public:
    Int32 GetId() override;
    void* Alloc(const BaseContainer& settings) override;
    void Free(void* dialog, void* gui) override;
    const char* GetResourceSym() override;
    Int32 GetResourceDataType(Int32*& table) override;
};

// Registers the data type, installs the library and registers the custom GUI,
// each only when the step before succeeded; false at the first refusal.
bool RegisterGxCustomGui();
