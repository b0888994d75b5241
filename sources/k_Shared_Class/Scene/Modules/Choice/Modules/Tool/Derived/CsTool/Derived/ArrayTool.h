// ArrayTool: the construction tool of a rectangular frame in the work
// plane: the tool CS's origin and X axis, and the signed extents "SizeX"
// and "SizeY" along its axes. Its handles: the origin (a drag moves the
// whole frame), a size handle on each axis and a direction handle at half
// "SizeX" that turns the frame about the origin; "SizeHnd" off keeps the
// origin alone.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

class ArrayTool : public CsTool {
    CELL_HEAD_CLASS(ArrayTool, CsTool)

    TAGS_BLOCK(CsTool)
    TAG_VALUE(1067, Base, SizeX, DistCell, 0.0, 0.0)
    TAG_VALUE(1068, 1067, SizeY, DistCell, 0.0, 0.0)
    TAG_VALUE(1069, 1068, SizeHnd, BoolCell, true, true)
    TAGS_BLOCK_END(1069)

    ArrayTool() { AllocTags(); }
    ~ArrayTool() override;

    void Refresh() override;
    void Reset() override;
    // 9, whatever the base drag did.
    int ProcessDrag(BEvent& event, Scene& scene) override;
    bool HasBaseHnd() const override { return m_org.IsObj(); }
    void ProcessFirstDown(BEvent& event, Scene& scene) override;
    void ProcessNextDown(BEvent& event, Scene& scene) override;
    const Hnd& BaseHnd() const override;

    const SObject<Hnd>& OriginHnd() const { return m_org; }
    const SObject<Hnd>& SizeXHnd() const { return m_size_x; }
    const SObject<Hnd>& SizeYHnd() const { return m_size_y; }
    const SObject<Hnd>& DirHnd() const { return m_dir; }

private:
    SObject<Hnd> m_org;
    SObject<Hnd> m_size_x;
    SObject<Hnd> m_size_y;
    SObject<Hnd> m_dir;
    // Kept empty by this tool.
    SSlave<But> m_but_a;
    SSlave<But> m_but_b;
    SSlave<But> m_but_c;
    SSlave<But> m_but_d;
};
