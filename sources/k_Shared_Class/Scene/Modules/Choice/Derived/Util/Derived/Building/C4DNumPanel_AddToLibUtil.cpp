#include "Scene/Modules/Choice/Derived/Util/Derived/Building/C4DNumPanel_AddToLibUtil.h"

#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddToLibUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

namespace {

int UtilTagIndex(const char* name)
{
    return std::strcmp(name, "Lib") == 0 ? AddToLibUtil::TAGS_BLOCK_INDEX_1187 : -1;
}

int ViewTagIndex(const char* name)
{
    int item = 0;
    return AddLibView::TagIndexByName(name, item);
}

const PrimRowTag kLib = {"Lib", UtilTagIndex, CellKey::AddLibView};

TagPath LibRowPath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("AddToLibUtil", CellKey::AddToLibUtil, kLib, {tag, ViewTagIndex, value_key});
}

template <class Msg>
void AddButton(C4DNumPanel_AddToLibUtil& pan, s_PanGenHelper& helper, const char* label)
{
    TagPath self;
    self.SetText("AddToLibUtil", CellKey::AddToLibUtil);
    self.AddItem(CellKey::AddToLibUtil, -1, 0, "", 1);
    SObject<Cell> msg;
    msg.MoveObj(new Msg());
    pan.AddBtnControl(helper, self, msg, label, nullptr);
}

} // namespace

C4DNumPanel_AddToLibUtil::C4DNumPanel_AddToLibUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);
    AddGroupControl(helper, TagPath(), 1, "Lib Type", 1);
    AddEnumControl(helper, LibRowPath("LibI", CellKey::ec_AddLibType), 0,
                   PanStrItems(6, "Window", "Door", "Fence", "Column", "Shingle", "Element"), "", nullptr);
    AddComboControl(helper, LibRowPath("ShapeTypeI", CellKey::IntCell),
                    LibRowPath("ShapeTypeList", CellKey::StringContCell), "Shape Type", nullptr);
    AddGroupControl(helper, TagPath(), 0, "Add to Lib", 1);
    AddSeparatorControl(helper);
    const TagPath view = PrimRowPath("AddToLibUtil", CellKey::AddToLibUtil, kLib);
    AddGxControl(helper, view, "Lib", nullptr);
    AddLibViewControl(helper, view, "Lib", nullptr);
    AddButton<AddToLibUtil_SaveShape>(*this, helper, "Save Shape");
    AddButton<AddToLibUtil_DelShape>(*this, helper, "Delete Shape");
    AddButton<AddToLibUtil_AddDir>(*this, helper, "New Dir");
    AddButton<AddToLibUtil_DelDir>(*this, helper, "Delete Dir");
    PreprocessIDs();
}

const C4DNumPanel_AddToLibUtil& C4DNumPanel_AddToLibUtil::Instance()
{
    static const C4DNumPanel_AddToLibUtil s_template(AddToLibUtil::CellSKeyStat());
    return s_template;
}
