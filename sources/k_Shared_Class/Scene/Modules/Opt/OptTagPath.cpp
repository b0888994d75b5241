#include "Scene/Modules/Opt/OptTagPath.h"

#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Lang/Asrt.h"

TagPath OptTagPath(const char* group, std::uint64_t group_key, const char* name, std::uint64_t value_key,
                   const char* sub, int sub_index, std::uint64_t sub_key)
{
    const int g = Opt::TagIndexByName(group);
    ASRT("Invalid first tag name!" && g >= 0);
    const int t = group_key == CellKey::GlobalOpt ? GlobalOpt::TagIndexByName(name) : SnapOpt::TagIndexByName(name);
    ASRT("Invalid second tag name!" && t >= 0);
    TagPath path;
    path.SetText("Opt", CellKey::Opt, group, group_key, name, value_key, sub, sub_key);
    path.AddItem(CellKey::Opt, g, group_key, group, 2);
    path.AddItem(group_key, t, value_key, name, 2);
    if (sub != nullptr) {
        path.AddItem(value_key, sub_index, sub_key, sub, 2);
        path.SetLastName(sub);
    } else {
        path.SetLastName(name);
    }
    return path;
}
