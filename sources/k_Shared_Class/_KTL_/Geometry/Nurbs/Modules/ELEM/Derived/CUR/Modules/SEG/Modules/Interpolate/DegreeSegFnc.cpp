#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/DegreeSegFnc.h"

#include <algorithm>

namespace {

using V4 = Vec4<double>;

V4 RowPos(const ObjectArray<PntPw<double>>& row, int i)
{
    return row.Get(i).m_posw;
}
V4 RowPos(const DynamicArray<V4>& row, int i)
{
    return row.Get(i);
}

// Item i of a value array, the array grown by mem_plus at a time when i is
// its next item.
template <class V>
void SetAt(DynamicArray<V>& arr, int i, const V& v, int mem_plus)
{
    if (i < arr.Count()) {
        arr.GetM(i) = v;
        return;
    }
    ASRT(i==arr.Count());
    arr.AddItemToArray(v, mem_plus);
}

// A computed point: free in a row of references.
void SetRowPos(ObjectArray<PntPw<double>>& row, int i, const V4& v, int mem_plus)
{
    PntPw<double> q;
    q.m_posw = v;
    row.EnlargeSet(i, q, mem_plus);
}
void SetRowPos(DynamicArray<V4>& row, int i, const V4& v, int mem_plus)
{
    SetAt(row, i, v, mem_plus);
}

// The first point keeps its whole record.
void SetRowFirst(ObjectArray<PntPw<double>>& row, const ObjectArray<PntPw<double>>& src, int mem_plus)
{
    row.EnlargeSet(0, src.Get(0), mem_plus);
}
void SetRowFirst(DynamicArray<V4>& row, const DynamicArray<V4>& src, int mem_plus)
{
    SetAt(row, 0, src.Get(0), mem_plus);
}

// The binomial coefficients up to degree 3.
constexpr int kBin[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};

// The coefficients that raise a Bezier piece from degree p to ph, row i
// column j, as A5.9 computes them: a row of the second half mirrors one of
// the first.
struct BezAlfs {
    double a[4][4] = {};
};

constexpr BezAlfs MakeBezAlfs(int p, int ph)
{
    BezAlfs b;
    if (ph <= p)
        return b;
    const int t = ph - p;
    const int ph2 = ph / 2;
    b.a[0][0] = 1.0;
    b.a[ph][p] = 1.0;
    for (int i = 1; i <= ph2; i++) {
        const double inv = 1.0 / kBin[ph][i];
        for (int j = std::max(0, i - t); j <= std::min(p, i); j++)
            b.a[i][j] = kBin[t][i - j] * inv * kBin[p][j];
    }
    for (int i = ph2 + 1; i <= ph - 1; i++)
        for (int j = std::max(0, i - t); j <= std::min(p, i); j++)
            b.a[i][j] = b.a[ph - i][p - j];
    return b;
}

// Every line of a net raises by the same degrees: the coefficients once, by
// [p][ph].
constexpr BezAlfs kBezAlfs[3][4] = {
    {MakeBezAlfs(0, 0), MakeBezAlfs(0, 1), MakeBezAlfs(0, 2), MakeBezAlfs(0, 3)},
    {MakeBezAlfs(1, 0), MakeBezAlfs(1, 1), MakeBezAlfs(1, 2), MakeBezAlfs(1, 3)},
    {MakeBezAlfs(2, 0), MakeBezAlfs(2, 1), MakeBezAlfs(2, 2), MakeBezAlfs(2, 3)},
};

} // namespace

template <class Row>
void DegreeElevateSeg(Row& Qw, BKnot<double>& Uh, const Row& Pw, const BKnot<double>& U, int p_new)
{
    ASRT(p_new<=3 && p_new>U.Degree());
    const int mem_plus = Pw.Count();
    ASRT(mem_plus>0);
    const int knot_plus = U.Count();
    const int p = U.Degree();
    const int t = p_new - p;
    const int ph = p_new;
    const int m = U.Count() - 1;
    Uh.m_p = ph;

    const double (&bezalfs)[4][4] = kBezAlfs[p][ph].a;

    V4 bpts[4];
    V4 Nextbpts[4];
    V4 ebpts[4];
    double alfs[4] = {};
    int kind = ph + 1;
    int r = -1;
    int a = p;
    int b = p + 1;
    int cind = 1;
    double ua = U.Get(0);
    SetRowFirst(Qw, Pw, mem_plus);
    for (int i = 0; i <= ph; i++)
        SetAt<double>(Uh, i, ua, knot_plus);
    for (int i = 0; i <= p; i++)
        bpts[i] = RowPos(Pw, i);
    while (b < m) {
        const int i0 = b;
        while (b < m && U.Get(b) == U.Get(b + 1))
            b = b + 1;
        const int mul = b - i0 + 1;
        const double ub = U.Get(b);
        const int oldr = r;
        r = p - mul;
        const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
        const int rbz = r > 0 ? ph - (r + 1) / 2 : ph;
        // Knot ub inserted r times: the Bezier piece of the span.
        if (r > 0) {
            const double numer = ub - ua;
            for (int k = p; k > mul; k--)
                alfs[k - mul - 1] = numer / (U.Get(a + k) - ua);
            for (int j = 1; j <= r; j++) {
                const int s = mul + j;
                for (int k = p; k >= s; k--)
                    bpts[k] = bpts[k] * alfs[k - s] + bpts[k - 1] * (1.0 - alfs[k - s]);
                Nextbpts[r - j] = bpts[p];
            }
        }
        // The piece raised in degree.
        for (int i = lbz; i <= ph; i++) {
            ebpts[i] = V4();
            for (int j = std::max(0, i - t); j <= std::min(p, i); j++)
                ebpts[i] = ebpts[i] + bpts[j] * bezalfs[i][j];
        }
        // Knot ua removed oldr - 1 times.
        if (oldr > 1) {
            int first = kind - 2;
            int last = kind;
            const double den = ub - ua;
            const double bet = (ub - Uh.Get(kind - 1)) / den;
            for (int tr = 1; tr < oldr; tr++) {
                int i = first;
                int j = last;
                int kj = j - kind + 1;
                while (j - i > tr) {
                    if (i < cind) {
                        const double alf = (ub - Uh.Get(i)) / (ua - Uh.Get(i));
                        SetRowPos(Qw, i, RowPos(Qw, i) * alf + RowPos(Qw, i - 1) * (1.0 - alf), mem_plus);
                    }
                    if (j >= lbz) {
                        if (j - tr <= kind - ph + oldr) {
                            const double gam = (ub - Uh.Get(j - tr)) / den;
                            ebpts[kj] = ebpts[kj] * gam + ebpts[kj + 1] * (1.0 - gam);
                        } else {
                            ebpts[kj] = ebpts[kj] * bet + ebpts[kj + 1] * (1.0 - bet);
                        }
                    }
                    i = i + 1;
                    j = j - 1;
                    kj = kj - 1;
                }
                first = first - 1;
                last = last + 1;
            }
        }
        if (a != p) {
            for (int i = 0; i < ph - oldr; i++) {
                SetAt<double>(Uh, kind, ua, knot_plus);
                kind = kind + 1;
            }
        }
        for (int j = lbz; j <= rbz; j++) {
            SetRowPos(Qw, cind, ebpts[j], mem_plus);
            cind = cind + 1;
        }
        if (b < m) {
            for (int j = 0; j < r; j++)
                bpts[j] = Nextbpts[j];
            for (int j = r; j <= p; j++)
                bpts[j] = RowPos(Pw, b - p + j);
            a = b;
            b = b + 1;
            ua = ub;
        } else {
            for (int i = 0; i <= ph; i++)
                SetAt<double>(Uh, kind + i, ub, knot_plus);
        }
    }
}

template void DegreeElevateSeg(ObjectArray<PntPw<double>>&, BKnot<double>&, const ObjectArray<PntPw<double>>&,
                               const BKnot<double>&, int);
template void DegreeElevateSeg(DynamicArray<V4>&, BKnot<double>&, const DynamicArray<V4>&, const BKnot<double>&, int);
