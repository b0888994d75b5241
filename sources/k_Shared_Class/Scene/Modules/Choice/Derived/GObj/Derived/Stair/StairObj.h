// StairObj: the base of the stair objects. It adds the tag "Steps", the
// stair's step options, follows the option tree's "Steps" once connected,
// points the options at the stair's construction tool (which a concrete
// stair answers through ToolM), draws the curves of its curve set and hands
// the built mesh to the host.
#pragma once

#include <cstdint>
#include <memory>

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"

class Stair;

class StairObj : public C4dGObj {
    CELL_HEAD_CLASS(StairObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_GROUP(1186, 768, Steps, StepsOpt)
    TAGS_BLOCK_END(1186)

    StairObj()
    {
        AllocTags();
        m_stepsTag = m_tag1186;
    }
    ~StairObj() override;

    // Only a changed object refreshes, as GObj does.
    void Refresh() override;
    void Draw(Viewport& vp, Scene& scene) override;
    // "Steps" bound to the tree's "Steps", tag by tag, and its tool
    // reference set to the stair's tool.
    void ConnectOpt() override;
    void OutElements() override;

    // The builder's mesh finished into polygons (flat surfaces first, the
    // rest frozen after "SidesPerSeg", coplanar faces merged with "Reduce"),
    // then its curves and polygons appended to the stair's; a mesh with a
    // point that is not finite is refused.
    void AddBuiltStair(Stair& stair, double tol);

    // A read marks every tag changed, the tool's depth too, though nobody
    // edited it; so the first refresh after a read keeps the "ForceHeight"
    // the record holds, the outcome of the refresh before it was stored: a
    // document saved again stores the same bytes, and the step height does
    // not drift by the rounding of height / steps. A record up to
    // kLegacyVersion held the height on the stair: that read forces it, as
    // an edit of the height would.
    bool Import(MemBlockReader& reader, double version) override;

    // The refresh of a changed stair: "ForceHeight" from the mark of its
    // tool's depth (or as read, see Import), the base's refresh, the mesh
    // built anew, and the base's refresh again to clear the mark the build
    // leaves on the depth it writes back.
    template <class Build>
    void RefreshStair(Tag& force_height_tag, const CsTool& tool, Build build)
    {
        if (!IsDirt())
            return;
        BoolCell& force_height = force_height_tag.CellTM<BoolCell>();
        const bool was = force_height.m_value;
        if (!m_forceHeightAsRead)
            force_height.m_value = tool.DepthTag().IsDirt();
        m_forceHeightAsRead = false;
        // The host holds the value among the object's hidden parameters:
        // a change reaches them as an edit's would, or the host's copy, its
        // undo and its files keep the value before.
        if (force_height.m_value != was)
            force_height_tag.SetDirt();
        StairObj::Refresh();
        FreeMesh();
        build();
        StairObj::Refresh();
    }

    // The tolerance of a stair swept about its centre: that of the box of
    // the places its stored radii and sweep give the centre, start and end
    // handles, not of the handles themselves, which a read does not make
    // again and whose depth handle moves with the height the build writes.
    static double SweepTol(double radius, double radius2, double angle);

    // Runs build(depth) with the value of depthTag (the tool's depth), once
    // more with the value the build's height rule wrote back when the path
    // hangs on it (a negative depth lowers the run, its sign turns it), so
    // that the stair shown is the one its stored values give; at most three
    // runs.
    template <class Build>
    void BuildOnDepth(Tag& depthTag, Build build)
    {
        for (int pass = 0; pass < 3; pass++) {
            if (pass > 0)
                FreeMesh();
            const double depth = depthTag.CellT<DblCell>().m_value;
            build(depth);
            const double kept = depthTag.CellT<DblCell>().m_value;
            if ((depth < 0) == (kept < 0) && (!(kept < 0) || kept == depth))
                return;
        }
    }

    // The last version whose stairs stored their height on the stair.
    static constexpr double kLegacyVersion = 5.5103;
    // The legacy rows of the stairs drawn along a path (row i is legacy
    // index i, row 0 Choice's; row 2 the old height).
    static const CsToolParts::LegacyRow kPathStairRows[];
    static constexpr int kPathStairRowCount = 3;

    // The legacy tag of rows[index] (row 0 is Choice's): rows[height_row]
    // the old "Height", read into the tool's "Depth" through class_name ->
    // tool_tag -> "Depth" by names as of 2018.1; every other row read and
    // dropped; nothing for an index beyond the rows.
    void AllocStairLegacyTag(const CsToolParts::LegacyRow* rows, int count, int height_row, const char* class_name,
                             std::uint64_t class_key, const char* tool_tag, int index, SObject<LegacyTag>& holder);

    // The stair's builder, lent to one rebuild at a time and bound to
    // "Steps" only while lent. Making and unmaking one costs a small stair
    // about as much as its build, so it is kept from one rebuild to the next
    // while it gives back everything it built; one left holding curves goes
    // with its rebuild.
    class LentStair {
    public:
        explicit LentStair(StairObj& owner);
        ~LentStair();
        LentStair(const LentStair&) = delete;
        LentStair& operator=(const LentStair&) = delete;

        Stair& operator*() const { return *m_stair; }
        Stair* operator->() const { return m_stair; }

    private:
        StairObj& m_owner;
        Stair* m_stair;
    };

    // The tag, null until the block is made (the block owns it).
    Tag* m_stepsTag = nullptr;

private:
    // Set by a read of a current record until the next refresh.
    bool m_forceHeightAsRead = false;
    // Out of line, where the builder is a complete type.
    struct DeleteBuilder {
        void operator()(Stair* stair) const;
    };
    // Declared last: it goes before the tag it links to.
    std::unique_ptr<Stair, DeleteBuilder> m_builder;
};
