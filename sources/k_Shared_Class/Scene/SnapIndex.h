// SnapIndex: the scene's bounding-volume tree over the world boxes of its
// wraps, so that a snap or pick meets only the wraps whose bounds lie near the
// cursor's ray instead of asking the host for every wrap's box.
//
// Invariants: every wrap the scene adds has an entry (its slot is kept in the
// wrap), which knows where the wrap's slave stands in the scene's list (-1
// when it left it); an entry's box is the wrap's WorldBox as it was when the
// entry was last refreshed, and an entry whose wrap may have changed since is
// marked dirty until the next query refreshes it. The tree covers the entries
// that were live at its last build, its bounds refitted as entries change;
// entries added since wait in a tail that every query tests one by one, and
// the tree is built anew once the tail or the entries dropped from it outgrow
// a quarter of it. A dropped entry leaves the tree and the tail at once, so
// that its slot is free for the next wrap: a sync drops and adds the
// host-node wraps of every node gone, new or changed in type.
//
// A query is a filter: it marks every entry whose cached bounds could pass the
// event's box test (axis views) or bubble test (perspective, isometric) at
// the radius; the caller repeats the exact test on the wraps marked. Bounds
// and tests that cannot be bounded (a view without depth, a ray without
// direction) mark every entry, and so does every query while an entry's box
// is not finite.
#pragma once

#include <cstdint>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/Vec.h"

class BEvent;

class SnapIndex {
public:
    SnapIndex() = default;
    SnapIndex(const SnapIndex&) = delete;
    SnapIndex& operator=(const SnapIndex&) = delete;
    // Unhooks the wraps still entered.
    ~SnapIndex();

    // A new entry for a wrap the scene took, its slave at pos of the scene's
    // list, dirty; a wrap that offers no geometry to snap to is marked as
    // never a candidate instead.
    void Add(Wrap& wrap, int pos);
    // The wrap's entry goes (the wrap is being destroyed).
    void Drop(Wrap& wrap);
    // The wrap's box may have changed: refreshed at the next query.
    void MarkDirty(Wrap& wrap);
    // Every entry's box may have changed (the host's document was followed
    // anew): the next query asks each box again, and the tree stays as it is
    // where none changed.
    void MarkAllDirty();
    // The wrap's slave now stands at pos of the scene's list (-1: it left).
    void SetPos(const Wrap& wrap, int pos)
    {
        if (wrap.m_snap_slot >= 0)
            m_entry[wrap.m_snap_slot].pos = pos;
    }
    // Every entry as out of the list, ahead of a walk that places them all.
    void ForgetPositions();

    // Refreshes the dirty entries, then marks the entries whose bounds could
    // pass the event's test at radius; answers the stamp that IsMarked
    // compares with.
    std::uint32_t Query(const BEvent& event, double radius);
    // Whether the wrap's entry was marked by the query of stamp; a wrap that
    // was never entered answers true, so that the caller tests it fully.
    bool IsMarked(const Wrap& wrap, std::uint32_t stamp) const;
    // Whether the last query marked every entry, unfiltered.
    bool MarkedAll() const { return m_marked_all; }
    // The list positions of the wraps the last query marked, from the last
    // to the first, into out (cleared first); false when an entry's position
    // does not hold its wrap, so that only a whole walk of the list tells.
    bool MarkedPositions(const Container<SSlave<Wrap> >& list, std::vector<int>& out) const;

    int EntryCount() const { return static_cast<int>(m_entry.size() - m_free.size()); }
    // Every query marks every entry while on: the whole walk that tests
    // compare the index with.
    void WalkAll(bool on) { m_walk_all = on; }
    // A wrap may have lost its node since the last whole walk of the list:
    // destroyed, its node freed by the module, its object gone, or the
    // host's document followed anew.
    void MayHaveDied() { m_may_have_died = true; }
    // The wrap's object is gone while the wrap stays (its node's link may
    // lead to a node another wrap stands for), until the wrap's entry goes
    // or its slave leaves the list; one without an entry counts for good.
    void ObjLost(const Wrap& wrap);
    // Whether a wrap whose object is gone may still stand in the list.
    bool AnyLostObjInList();
    // Where the wrap's slave stands in the scene's list: -1 out of it, -2
    // for a wrap without an entry, which only the list tells.
    int Pos(const Wrap& wrap) const { return wrap.m_snap_slot >= 0 ? m_entry[wrap.m_snap_slot].pos : -2; }
    // Whether one may have since the last call.
    bool TakeMayHaveDied()
    {
        const bool out = m_may_have_died;
        m_may_have_died = false;
        return out;
    }

private:
    struct Entry {
        Wrap* wrap = nullptr;
        BBox<double> box;
        Vec3<double> center;
        double radius = 0;
        // The tree's leaf holding the entry, -1 while in the tail; its place
        // in m_order or in m_tail.
        int leaf = -1;
        int at = -1;
        // Where the wrap's slave stands in the scene's list, -1 out of it.
        int pos = -1;
        bool dirty = true;
        // Whether the box and its sphere are finite; the tree's bounds
        // leave out those that are not.
        bool finite = true;
        // Whether the wrap's object is gone.
        bool lost_obj = false;
        std::uint32_t mark = 0;
    };
    struct Node {
        BBox<double> box;
        Vec3<double> center;
        double radius = 0;
        int parent = -1;
        // Inner node: its two children; leaf: first and count in m_order.
        int left = -1, right = -1;
        int first = 0, count = 0;
    };
    struct Probe;

    // Whether the box or its finiteness changed.
    bool Refresh(int e);
    void Rebuild();
    int BuildNode(int first, int count, int parent);
    // The leaf's bounds from its entries (kept when none is left), then,
    // for RefitLeaf, those of the nodes above it.
    void BoundLeaf(int node);
    void RefitLeaf(int node);
    void Bound(Node& node, const Node& a, const Node& b) const;

    std::vector<Entry> m_entry;
    std::vector<int> m_free;
    std::vector<int> m_dirty;
    // Entries in tree order: each leaf a run of them; -1 for one dropped.
    std::vector<int> m_order;
    std::vector<Node> m_node;
    std::vector<int> m_tail;
    // The entries the last query marked, unless it marked them all.
    std::vector<int> m_hits;
    bool m_marked_all = false;
    int m_tree_count = 0;
    int m_tree_dropped = 0;
    bool m_all_dirty = false;
    bool m_walk_all = false;
    bool m_may_have_died = true;
    // Live entries whose box is not finite.
    int m_not_finite = 0;
    // The entries whose wrap's object is gone, some since dropped or out of
    // the list; and the wraps without an entry that lost theirs.
    std::vector<int> m_lost_obj;
    int m_lost_unentered = 0;
    std::uint32_t m_stamp = 0;
};
