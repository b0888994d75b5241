// The steps the host tools share: the remembered selection, the drag loop of
// a left press and the reading of the host's tool messages.
#pragma once

#include "platform/host/sdk/BaseList2D.h"
#include "platform/host/sdk/EditorWindow.h"

class BaseDocument;

// The host's comparison of two atom arrays: the same atoms in the same order.
inline bool SameAtoms(const AtomArray& a, const AtomArray& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (Int32 i = 0; i < a.GetCount(); i++)
        if (a.GetIndex(i) != b.GetIndex(i))
            return false;
    return true;
}

inline void CopyAtoms(AtomArray& to, const AtomArray& from)
{
    to.Flush();
    for (Int32 i = 0; i < from.GetCount(); i++)
        to.Append(from.GetIndex(i));
}

// Starts the host drag at (x, y) and hands every step that moved to move
// with the new position; steps without motion send nothing (an unordered
// value counts as motion). Returns at the first answer other than continue,
// x and y at the last position.
template <class Move>
void RunDragSteps(EditorWindow* win, Float& x, Float& y, Move move)
{
    constexpr Int32 kDragFlags = 3;
    BaseContainer channels;
    win->MouseDragStart(KEY_MLEFT, x, y, kDragFlags);
    Float dx = 0;
    Float dy = 0;
    while (win->MouseDrag(&dx, &dy, &channels) == MOUSEDRAGRESULT_CONTINUE) {
        if (dx == 0.0 && dy == 0.0)
            continue;
        x += dx;
        y += dy;
        move(x, y);
    }
}

// Message 1001078: the 32-bit kind at the start of the data, and the
// document the data carries at byte 8.
inline Int32 DocumentMessageKind(const void* data)
{
    return data != nullptr ? *static_cast<const Int32*>(data) : 0;
}
inline BaseDocument* DocumentMessageDoc(const void* data)
{
    return *reinterpret_cast<BaseDocument* const*>(static_cast<const unsigned char*>(data) + 8);
}

// Message 200000285: the answer the host tools give in its data.
inline void SetToolStateAnswer(void* data)
{
    auto* bytes = static_cast<unsigned char*>(data);
    bytes[65] = 1;
    bytes[57] = 0;
}
