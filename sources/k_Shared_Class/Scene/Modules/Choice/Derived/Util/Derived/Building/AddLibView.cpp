#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddLibView.h"

#include <cstring>

namespace {

const char* const kWallTypes[] = {"Front Wall", "Front-Back Wall"};
const char* const kShingleTypes[] = {"Shingle",   "Left",       "Right",      "Top",
                                     "Top Start", "Top End",    "Slope",      "Slope End",
                                     "Barge Left", "Barge Right", "Connector"};

} // namespace

AddLibView::AddLibView()
{
    AllocTags();
    SetDefault();
    SetPointer(WinOptTagM());
}

void AddLibView::Refresh()
{
    if (!IsDirt())
        return;
    if (!LibITag().IsDirt()) {
        LibView::Refresh();
        return;
    }
    LibIRefr();
    Tag* const opts[] = {&WinOptTagM(), &DoorOptTagM(), &FenOptTagM(),
                         &ColOptTagM(), &ShinOptTagM(), &ElemOptTagM()};
    const int lib_i = LibI().m_value;
    if (lib_i >= 0 && lib_i < 6)
        SetPointer(*opts[lib_i]);
    (void)PointerDirt();
    ShapeTypeIDirt().m_value = 0;
    StringContCell& list = ShapeTypeListDirt();
    list.m_value.DeleteItems();
    const char* const* names = nullptr;
    int count = 0;
    if (lib_i == 0 || lib_i == 1) {
        names = kWallTypes;
        count = 2;
    } else if (lib_i == 4) {
        names = kShingleTypes;
        count = 11;
    }
    for (int i = 0; i < count; i++)
        list.m_value.AddNew(16).SetString(names[i]);
    LibView::Refresh();
}

int AddLibView::TagIndexByName(const char* name, int& item)
{
    struct Entry {
        const char* name;
        int item;
        int index;
    };
    static const Entry kEntries[] = {
        {"DoorOpt", 673, TAGS_BLOCK_INDEX_673},     {"WinOpt", 672, TAGS_BLOCK_INDEX_672},
        {"LibI", 671, TAGS_BLOCK_INDEX_671},        {"ShapeTypeI", 670, TAGS_BLOCK_INDEX_670},
        {"ShapeTypeList", 669, TAGS_BLOCK_INDEX_669}, {"Pointer", 266, TAGS_BLOCK_INDEX_266},
        {"SubType2", 265, TAGS_BLOCK_INDEX_265},    {"SubType", 264, TAGS_BLOCK_INDEX_264},
        {"OptI", 263, TAGS_BLOCK_INDEX_263},
    };
    for (const Entry& e : kEntries) {
        item = e.item;
        if (std::strcmp(name, e.name) == 0)
            return e.index;
    }
    return -1;
}
