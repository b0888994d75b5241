#include "Scene/Modules/Opt/Opt.h"

#include <array>
#include <cstring>
#include <string_view>

#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Lang/MemBlock.h"
#include "system/SysIO.h"

SObject<Opt> g_opt;

namespace {

#define OPT_TAG_NAME_(kind, n, prev, Name, ...) #Name,
constexpr std::string_view kNames[] = {OPT_ROOT_TAGS(OPT_TAG_NAME_)};
#undef OPT_TAG_NAME_
static_assert(std::size(kNames) == Opt::kTagCount);

// The names by an open-addressed table over a hash of the length and three
// characters: one or two probes and one comparison, where a chain of string
// comparisons would take 45 on average.
constexpr unsigned kSlots = 256;

constexpr unsigned NameHash(const char* s, std::size_t len)
{
    const unsigned char first = static_cast<unsigned char>(s[0]);
    const unsigned char last = static_cast<unsigned char>(s[len - 1]);
    const unsigned char mid = static_cast<unsigned char>(s[len >> 1]);
    return (static_cast<unsigned>(len) * 37u + first * 11u + last * 5u + mid * 3u) & (kSlots - 1);
}

constexpr std::array<signed char, kSlots> MakeSlots()
{
    std::array<signed char, kSlots> slots{};
    for (signed char& s : slots)
        s = -1;
    for (int i = 0; i < Opt::kTagCount; i++) {
        unsigned h = NameHash(kNames[i].data(), kNames[i].size());
        while (slots[h] >= 0)
            h = (h + 1) & (kSlots - 1);
        slots[h] = static_cast<signed char>(i);
    }
    return slots;
}

constexpr std::array<signed char, kSlots> kSlotTable = MakeSlots();

} // namespace

int Opt::TagIndexByName(const char* name)
{
    const std::size_t len = std::strlen(name);
    if (len == 0)
        return -1;
    for (unsigned h = NameHash(name, len);; h = (h + 1) & (kSlots - 1)) {
        const int i = kSlotTable[h];
        if (i < 0)
            return -1;
        if (kNames[i].size() == len && std::memcmp(kNames[i].data(), name, len) == 0)
            return i;
    }
}

SSlave<Cell> Opt::Processing(const Cell& msg)
{
    const std::uint64_t key = msg.CellSKey();
    if (key == Opt_SetPresetPathUser::CellSKeyStat())
        GlobalM().SelectShapeLibDir();
    else if (key == Opt_SetDefault::CellSKeyStat())
        ResetToDefaults();
    return SSlave<Cell>();
}

// Through the stream, so that every value of the live tree changes in place:
// the root, its groups and the tags that objects are connected to stay.
bool Opt::ResetToDefaults()
{
    MemBlock block(1024);
    {
        const Opt fresh;
        MemBlockWriter writer(block);
        if (!fresh.Export(writer))
            return false;
    }
    MemBlockReader reader(block);
    if (!Import(reader, kCellStreamVersion))
        return false;
    // The built-in values stand: a tag the import marked would otherwise take
    // over the value of an object being edited at its next refresh. That
    // object's edits reach the defaults again when its edit begins anew.
    for (int i = 0; i < Tags().Count(); i++) {
        BTag& tag = TagsM().GetM(i);
        if (tag.IsTag())
            static_cast<Tag&>(tag).DropFocusRecur();
    }
    SetDirt();
    GlobalM().RefreshPresetPath();
    GetSysIO().MessageA("Default options loaded!", nullptr);
    return true;
}
