// A mesh surface for tests: one loop of control points that are points of a
// store, given by index, with copies of their positions; its box is theirs
// and its bubble the perspective one of that box. It has no edge segments.
#pragma once

#include <initializer_list>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace orbak_testing {

class TestSurf final : public Surf {
public:
    TestSurf(Points<double>& pnts, std::initializer_list<int> pntI) : m_pnts(&pnts)
    {
        for (int i : pntI)
            m_pntI.AddItemToArray(i, 4);
        RefreshPnts();
        RefreshBox();
    }

    Surf* Clone(Points<double>& pnts) const override
    {
        TestSurf* s = new TestSurf(pnts, {});
        s->m_pntI.AddArrayToArray(m_pntI.m_array, m_pntI.Count(), m_pntI.CountMem());
        s->m_pos.AddArrayToArray(m_pos.m_array, m_pos.Count(), m_pos.CountMem());
        s->m_box = m_box;
        s->m_flips = m_flips;
        s->CopyAttrs(*this);
        return s;
    }
    void RefreshPnts() override
    {
        m_pos.Reset();
        for (int k = 0; k < m_pntI.Count(); k++)
            m_pos.AddItemToArray(m_pnts->PntsArray().Get(m_pntI.Get(k)).m_pos, 4);
    }
    void RefreshBox() override
    {
        if (m_pos.Count() > 0)
            m_box.Set(m_pos);
    }
    void OffsetPntRefs(int offset) override
    {
        for (int k = 0; k < m_pntI.Count(); k++)
            m_pntI.GetM(k) += offset;
    }
    void FlipNorm() override { m_flips++; }
    void ExportPos(DynamicArray<Vec3<double>>& out) const override
    {
        for (int k = 0; k < m_pos.Count(); k++)
            out.AddItemToArray(m_pos.Get(k), m_pos.Count());
    }
    bool IsEdgOuterNotSing(int, int) const override { return true; }
    bool IsFSurf() const override { return true; }
    bool IsNSurf() const override { return false; }
    int PickPntI(const GeomPick<double>&) const override { return m_pntI.Count() > 0 ? m_pntI.Get(0) : -1; }
    int IhCount() const override { return 1; }
    int EdgCount(int) const override { return 0; }
    const Container<BaseSegment<double>>& Edgs(int) const override { return m_edgs; }
    const BBox<double>& Box() const override { return m_box; }
    const BBubble<double>& Bubble(e_PAxis axis) const override
    {
        ASRT(m_bubble.PAxis()==axis);
        return m_bubble;
    }
    const BBubble<double>& CalcBubble(e_PAxis axis) const override
    {
        m_bubble.SetBox(m_box, axis);
        return m_bubble;
    }

    Points<double>* m_pnts;
    DynamicArray<int> m_pntI;
    DynamicArray<Vec3<double>> m_pos;
    Container<BaseSegment<double>> m_edgs;
    BBox<double> m_box;
    mutable BBubble<double> m_bubble;
    int m_flips = 0;
};

}  // namespace orbak_testing
