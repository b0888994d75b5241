#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"

#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/Asrt.h"

namespace BuildingPanel {

void FillPath(TagPath& path, const char* root_name, std::initializer_list<Step> steps)
{
    ASRT(steps.size() >= 1 && steps.size() <= 4);
    const Step* s = steps.begin();
    const int n = static_cast<int>(steps.size());
    ASRT("Invalid first tag name!" && s[0].index != -1);
    if (n > 1)
        ASRT("Invalid second tag name!" && s[1].index != -1);
    for (int i = 0; i < n; i++)
        path.AddItem(s[i].owner_key, s[i].index, s[i].value_key, s[i].name, n);
    path.SetLastName(s[n - 1].name);
    const auto name = [&](int i) { return i < n ? s[i].name : nullptr; };
    const auto key = [&](int i) { return i < n ? s[i].value_key : 0; };
    path.SetText(root_name, s[0].owner_key, name(0), key(0), name(1), key(1), name(2), key(2), name(3), key(3));
}

TagPath RowPath(void (*fill)(TagPath& path))
{
    TagPath path;
    fill(path);
    return path;
}

} // namespace BuildingPanel

bool EnableIf::IsTrue(NumPanel& panel) const
{
    const Cell& cell = panel.TagPathToCell(m_fill);
    if (cell.IsInherited<BoolCell>())
        return static_cast<const BoolCell&>(cell).m_value == (m_expected != 0);
    if (cell.IsInherited<EnumICell>())
        return static_cast<const EnumICell&>(cell).m_value == m_expected;
    ASRT(cell.IsInherited<IntCell>());
    return static_cast<const IntCell&>(cell).m_value == m_expected;
}
