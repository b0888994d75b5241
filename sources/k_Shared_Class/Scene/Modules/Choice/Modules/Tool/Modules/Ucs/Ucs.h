// Ucs: the work coordinate system, the plane in which construction tools
// work. Each construction tool keeps one in its "WorkUcs" tag; the scene keeps
// the fixed one and the one under the cursor.
//
// A new Ucs is not placed yet: inactive, view kind -1, its frame unset. Only
// the tags are part of the cell stream; the pick, frame, view kind and active
// flag travel by Copy and CopyFrom.
//
// The pick is the surface the UCS was taken from, kept only while the UCS
// lies on it: a corner change moves the origin to another vertex of that
// polygon, and the snapping recognises points on the same polygon.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class BEvent;
class CsTool;
class NumPanel;
class Pol;
class Scene;
class Viewport;
class WrapPick;
template <class T>
class DynamicArray;
struct s_PanGenHelper;

class Ucs : public HCell {
    CELL_HEAD_CLASS(Ucs, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(792, Base, UcsPol, IntCell, 0, 0)
    TAG_VALUE(793, 792, Corner, ec_Corn4, 0, 0)
    TAGS_BLOCK_END(793)

    Ucs();
    ~Ucs() override;

    // From a Ucs only.
    void Copy(const Cell& src) override;
    void CopyValue(const Cell& src) override;

    // Everything of src: the tags by position, view kind, frame, active flag.
    void CopyFrom(const Ucs& src);
    // Places an unplaced UCS on cs, as seen in perspective.
    void Alloc(const CSys<double>& cs);
    // Places an unplaced UCS as a copy of src.
    void Alloc(const Ucs& src);

    // The UCS and snapping section of a numeric panel, bound to the SnapData
    // options; group_default goes to both groups. corner_on_ucs binds the
    // corner to a Ucs among the panel's roots instead of the options.
    static void AddSnapPanel(NumPanel& panel, s_PanGenHelper& helper, bool group_default, bool corner_on_ucs);

    // Places the UCS for the event by the SnapData Mode, the automatic
    // placement keeping the result as the scene's fixed UCS; always active
    // afterwards.
    void CalcFromEvent(BEvent& event, Scene& scene, int corner);
    // p becomes the vertex of the picked polygon nearest the given corner
    // (ec_Corn4, -4 to 3) of the vertices' box as seen in proj; false, p
    // untouched, without a valid polygon pick.
    bool ChooseCorner(Vec3<double>& p, int corner, const CSys<double>& proj) const;
    bool IsOnPolPick() const;
    // When the Corner tag changed: clears its mark and, on a placed UCS
    // over a polygon pick, moves the origin to the new corner's vertex,
    // shifting tool's ray back so that its CS stays where it was.
    void UpdateCorner(CsTool& tool);
    // The event pick lies on the object and polygon the UCS was taken from.
    bool IsSamePolPick(const EventPick<double>& pick) const;
    // The picked polygon's box in plane coordinates; inactive without a
    // valid polygon pick.
    BBox2D<double> PolPickBox() const;
    // The plane coordinates of the ray, rounded to GridUnit (Grid must be
    // on); answers the node's indices. The fast axis-view form only for the
    // view the UCS was placed in.
    Vec2<int> ProjectEventToGridCS(Vec2<double>& out, const BRay<double>& ray, e_PAxis kind) const;
    // The same node as a scene point.
    Vec2<int> ProjectPnt(Vec3<double>& out, const BRay<double>& ray, e_PAxis kind) const;
    // Outline, axes, grid and ruler.
    void Draw(Viewport& vp, const BEvent& event, int colour) const;
    // The picked polygon; the UCS must hold a pick.
    const Pol& PickPol() const;
    const WrapPick* PickP() const { return m_pick.IsObj() ? &m_pick.Obj() : nullptr; }
    // Takes pick over (null: none).
    void MovePick(WrapPick* pick);

    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    std::int32_t ViewKind() const { return m_view_kind; }
    void SetViewKind(std::int32_t kind) { m_view_kind = kind; }
    const CSys<double>& CSysC() const { return m_csys; }
    CSys<double>& CSysM() { return m_csys; }

private:
    // A point on the picked polygon and its direction (the surface normal).
    void PlaceOnPick(const EventPick<double>& pick, const CSys<double>& view);

    SObject<WrapPick> m_pick;
    std::int32_t m_view_kind = -1;
    CSys<double> m_csys;
    bool m_active = false;
};

// The ray on the UCS plane: in the axis view the UCS was placed in, the ray
// origin with its depth taken from the UCS origin; else the ray's hit on the
// plane, or its origin moved onto a plane it runs along.
void ProjectOnViewAxis(const Ucs& ucs, Vec3<double>& out, const BRay<double>& ray, e_PAxis kind);
// The index of the point nearest corner c (0 to 3) of the points' box, the
// first of equals; another c takes the first point as target; -1 for none.
int NearestToBoxCorner(const DynamicArray<Vec2<double>>& pnts, int c);
