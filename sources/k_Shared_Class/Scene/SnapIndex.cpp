#include "Scene/SnapIndex.h"

#include <algorithm>
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Scene.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// Entries a leaf holds at most.
constexpr int kLeafSize = 4;
// The tail and the dropped entries may each grow to this part of the tree
// (and to kSmallTail at least) before the tree is built anew.
constexpr int kRebuildPart = 4;
constexpr int kSmallTail = 32;
// An enclosing sphere is widened by this part of its radius, so that the
// rounding of its centre never leaves a child's sphere poking out.
constexpr double kSphereSlack = 1e-12;

double Distance(const Vec3<double>& a, const Vec3<double>& b)
{
    const Vec3<double> d = a - b;
    return std::sqrt(d.Dot(d));
}

// Whether the (valid) wrap is the one of its scene's focus object.
bool IsFocusObj(Wrap& wrap)
{
    Scene& scene = wrap.SceneM();
    return wrap.HasGObj() && scene.IsFocusChoice() && wrap.GObjP() == scene.m_focus.Obj().m_choice.ObjP();
}

} // namespace

// What the query tests each node and entry with: the event's box test in
// axis views, the bubble bound in perspective and isometric views.
struct SnapIndex::Probe {
    Probe(const BEvent& event, double radius) : m_radius(radius), m_bubble(event)
    {
        const e_PAxis paxis = event.PAxis();
        m_ortho = paxis.IsOrtho();
        m_persp = paxis.IsPerspIso();
        if (m_ortho)
            m_box.emplace_back(event);
    }
    bool Any() const { return m_ortho || m_persp; }
    bool Test(const BBox<double>& box, const Vec3<double>& center, double sphere) const
    {
        if (m_ortho)
            return m_box.front().IsIntersect(box, m_radius);
        return m_bubble.MayIntersect(center, sphere, m_radius);
    }

    double m_radius;
    bool m_ortho = false, m_persp = false;
    BEvent::BubbleWalk m_bubble;
    // Made only for an axis view, which it asserts.
    std::vector<BEvent::BoxWalk> m_box;
};

SnapIndex::~SnapIndex()
{
    for (Entry& e : m_entry)
        if (e.wrap != nullptr)
            e.wrap->m_snap_slot = -1;
}

void SnapIndex::Add(Wrap& wrap, int pos)
{
    ASRT(wrap.m_snap_slot==-1);
    if (!wrap.Type().IsSnapObj()) {
        wrap.m_snap_slot = -2;
        return;
    }
    int id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
        m_entry[id] = Entry();
    } else {
        id = static_cast<int>(m_entry.size());
        m_entry.emplace_back();
    }
    Entry& e = m_entry[id];
    e.wrap = &wrap;
    e.pos = pos;
    e.at = static_cast<int>(m_tail.size());
    wrap.m_snap_slot = id;
    m_tail.push_back(id);
    // While every box is to be asked again, the query takes them all.
    if (!m_all_dirty)
        m_dirty.push_back(id);
}

void SnapIndex::Drop(Wrap& wrap)
{
    const int id = wrap.m_snap_slot;
    ASRT(id>=0 && id<(int)m_entry.size() && m_entry[id].wrap==&wrap);
    Entry& e = m_entry[id];
    m_may_have_died = true;
    if (!e.finite)
        m_not_finite--;
    e.wrap = nullptr;
    wrap.m_snap_slot = -1;
    // Out of the tree (its leaf's bounds stay, looser) or the tail, the slot
    // is free at once; the dirty list may still name it, which a refresh of
    // the slot's next entry only brings forward.
    if (e.leaf >= 0) {
        m_order[e.at] = -1;
        m_tree_dropped++;
    } else {
        const int last = m_tail.back();
        m_tail[e.at] = last;
        m_entry[last].at = e.at;
        m_tail.pop_back();
    }
    e.leaf = -1;
    m_free.push_back(id);
}

void SnapIndex::ObjLost(const Wrap& wrap)
{
    m_may_have_died = true;
    if (wrap.m_snap_slot < 0) {
        m_lost_unentered++;
        return;
    }
    Entry& e = m_entry[wrap.m_snap_slot];
    if (!e.lost_obj) {
        e.lost_obj = true;
        m_lost_obj.push_back(wrap.m_snap_slot);
    }
}

bool SnapIndex::AnyLostObjInList()
{
    // A slot taken again holds a new entry, not lost.
    int kept = 0;
    for (int id : m_lost_obj)
        if (m_entry[id].wrap != nullptr && m_entry[id].lost_obj && m_entry[id].pos >= 0)
            m_lost_obj[kept++] = id;
        else if (m_entry[id].wrap == nullptr)
            m_entry[id].lost_obj = false;
    m_lost_obj.resize(kept);
    return kept > 0 || m_lost_unentered > 0;
}

void SnapIndex::MarkDirty(Wrap& wrap)
{
    Entry& e = m_entry[wrap.m_snap_slot];
    if (e.dirty)
        return;
    e.dirty = true;
    m_dirty.push_back(wrap.m_snap_slot);
}

void SnapIndex::MarkAllDirty()
{
    m_all_dirty = true;
    m_dirty.clear();
}

void SnapIndex::ForgetPositions()
{
    for (Entry& e : m_entry)
        e.pos = -1;
}

bool SnapIndex::Refresh(int id)
{
    Entry& e = m_entry[id];
    const bool was_dirty = e.dirty;
    const BBox<double> old = e.box;
    e.dirty = false;
    e.box = e.wrap->WorldBox();
    BBubble<double> bubble;
    bubble.SetBoxPersp(e.box);
    e.center = bubble.Center();
    e.radius = bubble.Radius();
    const bool finite = std::isfinite(e.radius) && std::isfinite(e.center.x) && std::isfinite(e.center.y) &&
                        std::isfinite(e.center.z) && std::isfinite(e.box.m_min.x) && std::isfinite(e.box.m_min.y) &&
                        std::isfinite(e.box.m_min.z) && std::isfinite(e.box.m_max.x) &&
                        std::isfinite(e.box.m_max.y) && std::isfinite(e.box.m_max.z);
    m_not_finite += int(e.finite) - int(finite);
    const bool changed = was_dirty || finite != e.finite || !(old.m_min == e.box.m_min) || !(old.m_max == e.box.m_max);
    e.finite = finite;
    return changed;
}

void SnapIndex::Bound(Node& node, const Node& a, const Node& b) const
{
    // A leaf that has held no entry with a box bounds nothing: its node
    // takes the other child's bounds, or none.
    if (!a.box.IsActive() || !b.box.IsActive()) {
        const Node& from = a.box.IsActive() ? a : b;
        node.box = from.box;
        node.center = from.center;
        node.radius = from.radius;
        return;
    }
    node.box = a.box;
    node.box.AddBox(b.box);
    node.center = (node.box.m_min + node.box.m_max) * 0.5;
    const double r = std::max(Distance(a.center, node.center) + a.radius, Distance(b.center, node.center) + b.radius);
    node.radius = r * (1 + kSphereSlack);
}

void SnapIndex::RefitLeaf(int n)
{
    BoundLeaf(n);
    for (int p = m_node[n].parent; p >= 0; p = m_node[p].parent)
        Bound(m_node[p], m_node[m_node[p].left], m_node[m_node[p].right]);
}

void SnapIndex::BoundLeaf(int n)
{
    Node& leaf = m_node[n];
    bool any = false;
    for (int k = leaf.first; k < leaf.first + leaf.count; k++) {
        const int id = m_order[k];
        if (id < 0 || m_entry[id].wrap == nullptr || !m_entry[id].finite || m_entry[id].dirty)
            continue;
        const Entry& e = m_entry[id];
        if (!any)
            leaf.box = e.box;
        else
            leaf.box.AddBox(e.box);
        any = true;
    }
    if (!any) {
        // Keeps its old bounds: a looser bound costs only a visit.
        return;
    }
    leaf.center = (leaf.box.m_min + leaf.box.m_max) * 0.5;
    double r = 0;
    for (int k = leaf.first; k < leaf.first + leaf.count; k++) {
        const int id = m_order[k];
        if (id >= 0 && m_entry[id].wrap != nullptr && m_entry[id].finite && !m_entry[id].dirty)
            r = std::max(r, Distance(m_entry[id].center, leaf.center) + m_entry[id].radius);
    }
    leaf.radius = r * (1 + kSphereSlack);
}

int SnapIndex::BuildNode(int first, int count, int parent)
{
    const int n = static_cast<int>(m_node.size());
    m_node.emplace_back();
    m_node[n].parent = parent;
    if (count <= kLeafSize) {
        m_node[n].first = first;
        m_node[n].count = count;
        for (int k = first; k < first + count; k++) {
            m_entry[m_order[k]].leaf = n;
            m_entry[m_order[k]].at = k;
        }
        BoundLeaf(n);
        return n;
    }
    // Halved at the median of the centres along their widest spread.
    Vec3<double> lo = m_entry[m_order[first]].center, hi = lo;
    for (int k = first + 1; k < first + count; k++) {
        const Vec3<double>& c = m_entry[m_order[k]].center;
        lo = Vec3<double>(std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z));
        hi = Vec3<double>(std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z));
    }
    const Vec3<double> spread = hi - lo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const int half = count / 2;
    std::nth_element(m_order.begin() + first, m_order.begin() + first + half, m_order.begin() + first + count,
                     [&](int a, int b) { return m_entry[a].center[axis] < m_entry[b].center[axis]; });
    const int left = BuildNode(first, half, n);
    const int right = BuildNode(first + half, count - half, n);
    m_node[n].left = left;
    m_node[n].right = right;
    Bound(m_node[n], m_node[left], m_node[right]);
    return n;
}

void SnapIndex::Rebuild()
{
    m_order.clear();
    m_node.clear();
    m_tail.clear();
    m_free.clear();
    for (int id = 0; id < static_cast<int>(m_entry.size()); id++) {
        m_entry[id].leaf = -1;
        if (m_entry[id].wrap != nullptr)
            m_order.push_back(id);
        else
            m_free.push_back(id);
    }
    m_tree_count = static_cast<int>(m_order.size());
    m_tree_dropped = 0;
    if (m_tree_count > 0)
        BuildNode(0, m_tree_count, -1);
}

std::uint32_t SnapIndex::Query(const BEvent& event, double radius)
{
    // Each refresh asks the host for a box, which may build the node there;
    // the focus object, never a candidate, must not be built while it is
    // made: its entry waits, dirty. A box asked for may mark entries again,
    // which the next query takes.
    const bool all = m_all_dirty;
    m_all_dirty = false;
    std::vector<int> dirty;
    dirty.swap(m_dirty);
    bool changed = false;
    const auto refresh = [&](int id) {
        Entry& e = m_entry[id];
        // A wrap whose node is gone has no box; the walk drops it.
        if (!e.wrap->IsValid() || IsFocusObj(*e.wrap)) {
            if (!e.dirty) {
                e.dirty = true;
                changed = true;
            }
            m_dirty.push_back(id);
            return;
        }
        if (Refresh(id) && e.leaf >= 0) {
            changed = true;
            if (!all)
                RefitLeaf(e.leaf);
        }
    };
    if (all) {
        for (int id = 0; id < static_cast<int>(m_entry.size()); id++)
            if (m_entry[id].wrap != nullptr)
                refresh(id);
    } else {
        for (int id : dirty)
            if (m_entry[id].wrap != nullptr && m_entry[id].dirty)
                refresh(id);
    }
    if (all && changed) {
        // Children come after their parent in m_node.
        for (int n = static_cast<int>(m_node.size()) - 1; n >= 0; n--) {
            Node& node = m_node[n];
            if (node.left < 0)
                BoundLeaf(n);
            else
                Bound(node, m_node[node.left], m_node[node.right]);
        }
    }
    const int limit = std::max(kSmallTail, m_tree_count / kRebuildPart);
    if (static_cast<int>(m_tail.size()) > limit || m_tree_dropped > limit)
        Rebuild();
    const std::uint32_t stamp = ++m_stamp;
    m_hits.clear();
    m_marked_all = false;
    const Probe probe(event, radius);
    if (!probe.Any())
        return stamp;
    // Bounds that are not finite bound nothing: the exact test decides.
    if (m_walk_all || m_not_finite > 0) {
        for (Entry& e : m_entry)
            if (e.wrap != nullptr)
                e.mark = stamp;
        m_marked_all = true;
        return stamp;
    }
    const auto test_entry = [&](int id) {
        Entry& e = m_entry[id];
        if (e.wrap != nullptr && (e.dirty || probe.Test(e.box, e.center, e.radius))) {
            e.mark = stamp;
            m_hits.push_back(id);
        }
    };
    for (int id : m_tail)
        test_entry(id);
    if (m_node.empty())
        return stamp;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_node[stack[--top]];
        // A node without bounds holds only entries waiting, dirty, for their
        // box (the focus object, a wrap whose node is gone): never candidates.
        if (!node.box.IsActive() || !probe.Test(node.box, node.center, node.radius))
            continue;
        if (node.left < 0) {
            for (int k = node.first; k < node.first + node.count; k++)
                if (m_order[k] >= 0)
                    test_entry(m_order[k]);
            continue;
        }
        ASRT(top+2<=64);
        stack[top++] = node.right;
        stack[top++] = node.left;
    }
    return stamp;
}

bool SnapIndex::IsMarked(const Wrap& wrap, std::uint32_t stamp) const
{
    if (wrap.m_snap_slot == -1)
        return true;
    return wrap.m_snap_slot >= 0 && m_entry[wrap.m_snap_slot].mark == stamp;
}

bool SnapIndex::MarkedPositions(const Container<SSlave<Wrap> >& list, std::vector<int>& out) const
{
    out.clear();
    for (int id : m_hits) {
        const Entry& e = m_entry[id];
        if (e.pos < 0)
            continue;
        if (e.pos >= list.m_count || list.m_array[e.pos] == nullptr || !list.m_array[e.pos]->IsObj() ||
            &list.m_array[e.pos]->Obj() != e.wrap)
            return false;
        out.push_back(e.pos);
    }
    std::sort(out.begin(), out.end(), [](int a, int b) { return a > b; });
    return true;
}
