// Bound tags and boxes for the tests of the tool buttons: an unowned tag
// holding an IntCell or a DistCell of a value, its change mark cleared, and
// an active 2D box.
#pragma once

#include <memory>

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/BBox2D.h"

namespace orbak_testing {

template <class C, class V>
std::unique_ptr<Tag> UnmarkedTag(const char* name, V value)
{
    C* cell = new C;
    cell->m_value = value;
    std::unique_ptr<Tag> tag(new Tag(name, nullptr, cell));
    tag->Refresh();
    return tag;
}

inline std::unique_ptr<Tag> IntTag(int value)
{
    return UnmarkedTag<IntCell>("V", value);
}

inline std::unique_ptr<Tag> DistTag(double value)
{
    return UnmarkedTag<DistCell>("D", value);
}

inline BBox2D<double> ActiveBox(double x0, double y0, double x1, double y1)
{
    BBox2D<double> box;
    box.min = Vec2<double>(x0, y0);
    box.max = Vec2<double>(x1, y1);
    box.active = true;
    return box;
}

} // namespace orbak_testing
