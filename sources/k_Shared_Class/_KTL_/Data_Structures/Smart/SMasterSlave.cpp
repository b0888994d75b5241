#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

#include <cstring>

namespace {

// Beyond this many the older half goes: a Synapser that has not looked
// since then walks its list instead.
constexpr std::size_t kGoneKept = std::size_t(1) << 16;
// The followed records gone, from the entry numbered s_gone_base on. Plain
// static storage, never destroyed and holding nothing on the heap: cells held
// by other static objects still go after this unit's statics at the
// process's end, and the module may be unloaded before the process ends.
const SRefCounter* s_gone[kGoneKept];
std::size_t s_gone_count = 0;
std::uint64_t s_gone_base = 0;

} // namespace

void SRefCounter::NoteGone(const SRefCounter* rec)
{
    if (s_gone_count >= kGoneKept) {
        const std::size_t half = kGoneKept / 2;
        std::memmove(s_gone, s_gone + half, (kGoneKept - half) * sizeof s_gone[0]);
        s_gone_count -= half;
        s_gone_base += half;
    }
    s_gone[s_gone_count++] = rec;
}

std::uint64_t SRefCounter::GoneBegin() { return s_gone_base; }
std::uint64_t SRefCounter::GoneEnd() { return s_gone_base + s_gone_count; }
const SRefCounter* SRefCounter::GoneAt(std::uint64_t k) { return s_gone[std::size_t(k - s_gone_base)]; }

void SSlaveBase::FreeRecord(SRefCounter* rec)
{
    if (rec->IsInBlock())
        rec->EndInBlock();
    else
        delete rec;
}
