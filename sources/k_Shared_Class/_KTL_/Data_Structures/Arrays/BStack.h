// BStack<T>: a ring of doubly linked nodes, each carrying a position (the
// index of the item in the sequence the ring was built from) and one value.
//
// Invariants: a node alone links to itself both ways; in a ring, a node's
// next's prev and its prev's next are the node itself. The ring has no head:
// any node is a handle, and destroying a node destroys the rest of its ring.
// A node taken out of a ring has both links cleared before it is deleted, so
// its own destructor finds no ring and deletes nothing more.
#pragma once

#include <cstdint>

template <class T>
class BStack {
public:
    // The first node of a ring, alone.
    BStack(int pos, const T& val) : position(pos), value(val), prev(this), next(this) {}

    // A further node, linked after the previous one; the ring stays closed.
    BStack(BStack* before, int pos, const T& val) : position(pos), value(val), prev(before), next(before->next)
    {
        next->prev = this;
        before->next = this;
    }

    BStack(const BStack&) = delete;
    BStack& operator=(const BStack&) = delete;

    virtual ~BStack()
    {
        BStack* node = next;
        while (node != nullptr && node != this) {
            if (node->prev == node) {
                delete node;
                break;
            }
            BStack* following = node->next;
            node->Unlink();
            delete node;
            node = following;
        }
    }

    // Takes node out of its ring and deletes it; answers the node that
    // followed it, or null when it was alone.
    static BStack* Remove(BStack* node)
    {
        BStack* following = node->next == node ? nullptr : node->next;
        node->Unlink();
        delete node;
        return following;
    }

    std::int32_t position;
    T value;
    BStack* prev;
    BStack* next;

private:
    void Unlink()
    {
        next->prev = prev;
        prev->next = next;
        prev = nullptr;
        next = nullptr;
    }
};
