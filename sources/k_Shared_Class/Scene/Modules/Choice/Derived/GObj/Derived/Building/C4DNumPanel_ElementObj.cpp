#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_ElementObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/ElementObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace ElementRows {

using BuildingPanel::FillPath;

// The view's position is fixed: the element's block places it at 3.
void FillLib(TagPath& path) { FillPath(path, "ElementObj", {{CellKey::ElementObj, 3, CellKey::LibTypeView, "Lib"}}); }
void FillLibView(TagPath& path) { FillLib(path); }

} // namespace ElementRows

using BuildingPanel::RowPath;

static_assert(ElementObj::TAGS_BLOCK_INDEX_1187 == 3);

C4DNumPanel_ElementObj::C4DNumPanel_ElementObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);

    AddGroupControl(helper, TagPath(), 0, "Element", 1);
    const TagPath lib = RowPath(ElementRows::FillLib);
    AddGxControl(helper, lib, lib.LastName(), nullptr);
    const TagPath view = RowPath(ElementRows::FillLibView);
    AddLibViewControl(helper, view, view.LastName(), nullptr);
    PreprocessIDs();
}
