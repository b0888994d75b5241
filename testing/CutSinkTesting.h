// A sink for tests of the boolean and curve cuts: the test fills its input
// side directly (every element a polygon), and the sink records what the
// cuts write and delete instead of building faces, so that a test reads
// each written polygon's corners with their point records as they came.
#pragma once

#include <vector>

#include "testing/QuadElemTesting.h"

namespace orbak_testing {

class CutSink : public TestQuadElem {
public:
    // One written polygon: its corners' positions, states and sink points.
    struct Written {
        std::vector<Vec3<double>> pos;
        std::vector<int> state;
        std::vector<int> id;
    };

    int AddPnt(const Vec3<double>& p)
    {
        m_pntpos.AddItemToArray(p, 16);
        m_pnt_elem.AddNew(16);
        return m_pntpos.Count() - 1;
    }
    void AddElem(const std::vector<int>& pnts)
    {
        const int e = m_elem_pnt.Count();
        DynamicArray<int>& list = m_elem_pnt.AddNew(16);
        for (int p : pnts) {
            list.AddItemToArray(p, 4);
            m_pnt_elem.GetM(p).AddItemToArray(e, 4);
        }
    }
    // Elements over new points at the positions: one per face, each a list
    // of positions indexes.
    void AddMesh(const std::vector<Vec3<double>>& pts, const std::vector<std::vector<int>>& faces)
    {
        std::vector<int> ids;
        for (const Vec3<double>& p : pts)
            ids.push_back(AddPnt(p));
        for (const std::vector<int>& f : faces) {
            std::vector<int> loop;
            for (int k : f)
                loop.push_back(ids[k]);
            AddElem(loop);
        }
    }

    void WritePolys(Container<Pol>& polys, const Container<UVMap<Polys, Pol, double>>&,
                    const DynamicArray<int>* polI_ext) override
    {
        m_poly_writes++;
        const int count = polI_ext != nullptr ? polI_ext->Count() : polys.Count();
        for (int k = 0; k < count; k++) {
            const int polI = polI_ext != nullptr ? polI_ext->Get(k) : k;
            if (!polys.IsObj(polI))
                continue;
            const Pol& pol = polys.Get(polI);
            Written w;
            for (int c = 0; c < pol.Count(); c++) {
                const Pnt<double>& rec = pol.Pnts().PntsArray().Get(pol.PntI(c));
                w.pos.push_back(rec.m_pos);
                w.state.push_back(rec.m_state);
                w.id.push_back(rec.m_elempnt);
            }
            m_written.push_back(w);
        }
    }
    void WriteSurfs(Container<Surf>&, Points<double>&) override { m_surf_writes++; }
    void DeleteElem(int elemI) override { m_deleted.push_back(elemI); }
    void DeleteElems(const DynamicArray<int>& elemIs) override
    {
        for (int k = 0; k < elemIs.Count(); k++)
            DeleteElem(elemIs.Get(k));
    }

    std::vector<Written> m_written;
    int m_poly_writes = 0;
    int m_surf_writes = 0;
    std::vector<int> m_deleted;
};

} // namespace orbak_testing
