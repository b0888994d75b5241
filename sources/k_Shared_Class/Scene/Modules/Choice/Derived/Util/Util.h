// Util: the base of every utility, a Choice that lives while its host tool
// is active. On each mouse event the scene asks it to modify the objects
// selected in the document (Modify), one at a time (ModifyWrap); with nothing
// selected, the object under the work UCS (UcsWrap), when there is one.
//
// m_clone_wraps holds one list per entry of the scene's selection: the host
// clones the utility made of that object. The lists own their references, not
// the clones: deleting a list leaves its clones in the document.
#pragma once

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"

class CsTool;
class NumPanel;

class Util : public Choice {
    CELL_HEAD_CLASS_ABSTRACT(Util, Choice)

    // The most copies a utility makes of one object in one step, host
    // clones or mesh copies: a typed count of two thousand million would
    // otherwise build that many on every drag step. The count stays as typed.
    static constexpr int kMaxClones = 1000;
    // The copies a count asks for: none for a count below 1, at most
    // kMaxClones.
    static int CappedCloneCount(int count) { return count < 0 ? 0 : (count > kMaxClones ? kMaxClones : count); }

    Util();
    ~Util() override;

    // Refreshes the marked tags and children, when the cell is marked.
    void Refresh() override;
    // The tool's reset, then the clone lists go (their clones stay).
    bool ResetTool() override;
    // The tool, then a cross at the origin of each valid selected object.
    void Draw(Viewport& vp, Scene& scene) override;

    // The on-screen buttons, made once when the host tool has made the
    // utility; the base has none.
    virtual void CreateButtons() {}
    // The panel's root cells and its controls from the utility's template;
    // each utility knows its own.
    virtual void IniPanel() = 0;
    // Takes the scene to work in. The scene held already changes nothing;
    // another while a live one is held is a programming error.
    virtual void IniScene(const SSlave<Scene>& scene);
    // The action on one object: wrap, its index in the scene's selection
    // (-1 for the object under the work UCS) and the scene.
    virtual void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene);
    // The object under the work UCS when nothing is selected and the work
    // UCS lies on one of its polygons (IsWorkUcsOnPolPick); else none.
    virtual SSlave<Wrap> UcsWrap();
    // The utility mode of the options ("Node" 0, "Mesh" 1).
    virtual ec_UtilMode UtilMode() const;
    // Whether the tool's handles give the action yet. The presses before
    // (a vector's start, an angle's centre and start ray) change nothing, so
    // that what one gesture copies and moves is one undo step.
    virtual bool HasAction() const { return true; }

    // The refusal of an object whose mesh cannot be edited, "Mesh is not
    // editable!" over detail, shown at most once between two focus changes
    // (the system-I/O service's latch, which a new focus choice clears).
    static void ShowNotEditable(const char* detail = "Mesh mode works only with Editable Mesh or ORBAK Objects!");

    // The mesh edits inside a bracket on the edit object: the sink told
    // that the output of every polygon and surface changes (by each one's
    // sink element; none for -1); every point, polygon and surface made new
    // (point state 2, every id -1), so that the next write adds a copy; the
    // polygons and surfaces written into the sink.
    static void DropMeshOutput(GObj& edit);
    static void MarkMeshNew(GObj& edit);
    static void WriteMeshOutput(GObj& edit);

    // A modifier whose node the step moved from before cuts its parent at
    // its old place, and the modifiers under a moved node hold their tools'
    // frames where it was: each is marked changed, so that it builds again
    // where it stands. So is a moved object whose tool follows its node's
    // frame (GObj::FollowsNodeFrame): its mesh is the one it builds in the
    // new frame, as when it is read back there.
    static void TellMovedModifier(SSlave<Wrap>& wrap, const CSys<double>& before);
    // Lets the scene go (the host tool ends).
    void ReleaseScene();
    // Snapping Auto or Fix, a tool, and its work UCS on a valid polygon pick.
    bool IsWorkUcsOnPolPick() const;
    // Makes the clone list of index hold CappedCloneCount(count) clones of
    // source: an unchanged number keeps the clones there, any other removes
    // them from the document and makes the new number at the source's place.
    // The index must have a list.
    void SetWrapCloneCount(Wrap& source, int index, int count);

    // One modification step: refreshes, drops the last pass's data, sizes
    // the clone lists to the selection and runs the action on each selected
    // object in selection order, or on the object under the work UCS. Without
    // a live scene or before the tool gives the action only the first two.
    void Modify();

    int CloneListCount() const { return m_clone_wraps.Count(); }
    const Container<SSlave<Wrap> >& CloneList(int index) const { return m_clone_wraps.Get(index); }
    // The scene the utility works in; empty until IniScene.
    const SSlave<Scene>& SceneSL() const { return ex_scene; }

protected:
    // The panel of a utility driven by one construction tool: the utility,
    // the tool and its work UCS as roots, then the option tree when there is
    // one, filled from templ.
    void IniToolPanel(CsTool& tool, const NumPanel& templ);

    SSlave<Scene> ex_scene;
    Container<Container<SSlave<Wrap> > > m_clone_wraps;
};
