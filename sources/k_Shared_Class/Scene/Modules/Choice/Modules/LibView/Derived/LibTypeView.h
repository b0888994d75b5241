// LibTypeView: the library view that owns its LibOpt ("LOpt") and is bound
// to it from construction on; objects keep one as the value of a tag.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"

class LibTypeView : public LibView {
    CELL_HEAD_CLASS(LibTypeView, LibView)

    TAGS_BLOCK(LibView)
    TAG_GROUP(475, Base, LOpt, LibOpt)
    TAGS_BLOCK_END(475)

    LibTypeView()
    {
        AllocTags();
        SetPointer(LOptTagM());
    }

    // The type of the own option and no sub-type filter, unmarked; the names
    // stay, the positions follow at the next refresh.
    bool SetLType(const std::int32_t* lib_type)
    {
        LOptM().LTypeM().m_value = *lib_type;
        SubTypeM().m_value = -1;
        SubType2M().m_value = -1;
        return true;
    }
    // The type (copied into the own option) and both sub-types, unmarked,
    // without a rescan.
    void SetLType(const ec_LibType& lib_type, std::int32_t sub_type, std::int32_t sub_type2)
    {
        LOptM().LTypeM().Copy(lib_type);
        SubTypeM().m_value = sub_type;
        SubType2M().m_value = sub_type2;
    }
};
