#include "C4D/PlatfC4d/C4dGxCustomGui.h"

#include <cstring>

#include "platform/host/sdk/Registration.h"

namespace {

constexpr Int32 kDataTypeId = 1035305;
constexpr Int32 kCustomGuiId = 1035304;
constexpr Int32 kLibraryVersion = 1000;
constexpr Int32 kLibrarySize = 520;
constexpr Int32 kDataTypeInfo = 133;

// The host keeps the library's table for as long as the module is loaded.
unsigned char s_custom_gui_lib[kLibrarySize];

// The description entries of GetDefaultProperties: the custom GUI to use, and
// whether the parameter can be animated.
constexpr Int32 DESC_CUSTOMGUI = 21;
constexpr Int32 DESC_ANIMATE = 10;

} // namespace

Int32 C4dGxCustomDataTypeClass::GetId()
{
    return kDataTypeId;
}

CustomDataType* C4dGxCustomDataTypeClass::AllocData()
{
    return new C4dGxCustomDataType();
}

void C4dGxCustomDataTypeClass::FreeData(CustomDataType* data)
{
    delete data;
}

Bool C4dGxCustomDataTypeClass::CopyData(const CustomDataType* src, CustomDataType* dst, AliasTrans*)
{
    return src != nullptr && dst != nullptr;
}

Int32 C4dGxCustomDataTypeClass::Compare(const CustomDataType*, const CustomDataType*)
{
    return 0;
}

Bool C4dGxCustomDataTypeClass::WriteData(const CustomDataType*, HyperFile*)
{
    return true;
}

Bool C4dGxCustomDataTypeClass::ReadData(CustomDataType*, HyperFile*, Int32)
{
    return true;
}

const char* C4dGxCustomDataTypeClass::GetResourceSym()
{
    return "C4DGXCUSTOMDATA";
}

void C4dGxCustomDataTypeClass::GetDefaultProperties(BaseContainer& data)
{
    data.SetInt32(DESC_CUSTOMGUI, kCustomGuiId);
    data.SetInt32(DESC_ANIMATE, 0);
}

Int32 C4dGxCustomGuiData::GetId()
{
    return kCustomGuiId;
}

void* C4dGxCustomGuiData::Alloc(const BaseContainer&)
{
    return nullptr;
}

void C4dGxCustomGuiData::Free(void*, void*) {}

const char* C4dGxCustomGuiData::GetResourceSym()
{
    return "C4DGXCUSTOMDATA";
}

Int32 C4dGxCustomGuiData::GetResourceDataType(Int32*& table)
{
    static Int32 s_types[] = {kDataTypeId};
    table = s_types;
    return 1;
}

bool RegisterGxCustomGui()
{
    if (!RegisterCustomDataTypePlugin("C4dGxCustomDataType", kDataTypeInfo, new C4dGxCustomDataTypeClass(), 1))
        return false;
    std::memset(s_custom_gui_lib, 0, sizeof(s_custom_gui_lib));
    FillCustomGuiLib(s_custom_gui_lib, kLibrarySize);
    if (!InstallLibrary(kCustomGuiId, s_custom_gui_lib, kLibraryVersion, kLibrarySize))
        return false;
    return RegisterCustomGuiPlugin("C4dGxCustomData", 0, new C4dGxCustomGuiData());
}
