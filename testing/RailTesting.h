// Path curves for the rail tests: a curve of lines through points on a store
// of its own, closed when the last point is the first.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "testing/CurveTesting.h"

namespace orbak_testing {

class RailPath {
public:
    // close joins the last point back to the first with a line.
    RailPath(std::initializer_list<Vec3<double>> pnts, bool close)
    {
        std::vector<int> ids;
        for (const Vec3<double>& p : pnts)
            ids.push_back(m_store.AddPnt(p));
        if (close)
            ids.push_back(ids.front());
        m_cur = std::make_unique<Cur>(m_store, -1, -1);
        for (std::size_t i = 0; i + 1 < ids.size(); i++)
            m_cur->AddSeg(NewLine(m_store, ids[i], ids[i + 1]), 4);
        m_cur->RefreshClosed();
    }
    RailPath(const RailPath&) = delete;
    RailPath& operator=(const RailPath&) = delete;
    const Cur& Get() const { return *m_cur; }

private:
    Points<double> m_store;
    std::unique_ptr<Cur> m_cur;
};

} // namespace orbak_testing
