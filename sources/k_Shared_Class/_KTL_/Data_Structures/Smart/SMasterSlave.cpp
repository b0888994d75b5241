#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

#include <vector>

namespace {

// The followed records gone, from the entry numbered s_gone_base on. Never
// freed: cells held by other static objects still go after this unit's
// statics at the process's end.
std::vector<const SRefCounter*>& Gone()
{
    static auto* gone = new std::vector<const SRefCounter*>();
    return *gone;
}
std::uint64_t s_gone_base = 0;
// Beyond this many the older half goes: a Synapser that has not looked
// since then walks its list instead.
constexpr std::size_t kGoneKept = std::size_t(1) << 16;

} // namespace

void SRefCounter::NoteGone(const SRefCounter* rec)
{
    std::vector<const SRefCounter*>& gone = Gone();
    if (gone.size() >= kGoneKept) {
        const std::size_t half = kGoneKept / 2;
        gone.erase(gone.begin(), gone.begin() + std::ptrdiff_t(half));
        s_gone_base += half;
    }
    gone.push_back(rec);
}

std::uint64_t SRefCounter::GoneBegin() { return s_gone_base; }
std::uint64_t SRefCounter::GoneEnd() { return s_gone_base + Gone().size(); }
const SRefCounter* SRefCounter::GoneAt(std::uint64_t k) { return Gone()[std::size_t(k - s_gone_base)]; }

void SSlaveBase::FreeRecord(SRefCounter* rec)
{
    if (rec->IsInBlock())
        rec->EndInBlock();
    else
        delete rec;
}
