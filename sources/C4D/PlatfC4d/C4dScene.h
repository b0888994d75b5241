// C4dScene: the scene of one host document, bound to it by a host link that
// every use resolves anew, so a closed document leaves a harmless scene. Every
// scene made lives in s_c4d_scenes, in creation order, until the module's end.
// The scene's event and viewport are host ones, made with the scene: the
// event of no kind yet, following no viewport, the viewport not set up.
//
// SyncAll wraps the document's objects depth first, parents before children;
// a node the host's query 1624 refuses is left out with its subtree. Object
// wraps of plug-in nodes outlive a sync; so does a host-node wrap whose node
// the walk meets again with the same wrap type, taken as a new one would be
// (its buffer freed), else the node gets a new wrap and the old one goes.
#pragma once

#include "C4D/PlatfC4d/C4dUndo.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"

class BaseDocument;
class BaseDraw;
class BaseLink;
class BaseObject;

class C4dScene : public Scene {
public:
    explicit C4dScene(BaseDocument* doc);
    ~C4dScene() override;

    // A new C4dMaterial linked to each of the document's materials; none
    // without a document.
    void ScanMaterials(Container<BMaterial>& out) override;
    // With a focus, the host's default tool 200000083 becomes the document's
    // active tool.
    void ResetPlatfTool() override;
    void SyncAll() override;
    // The selection rebuild: a new slave of every wrap whose node the
    // document has selected, several wraps of one node each; a selected node
    // without a wrap adds none.
    void RefreshWraps() override;
    const BUndo& UndoC() const override { return m_undo; }
    BUndo& UndoM() override { return m_undo; }

    // A hover event (kind 3) at the pixel x, y of bd through Mouse, then the
    // views redrawn; nothing while the cursor stays where it was last hovered
    // (one place for every scene, (0, 0) at the start).
    void MouseHover(BaseDraw* bd, double x, double y);

    // The document, null once it is gone.
    BaseDocument* DocC4() const;

    // The document's scene: the first in the list whose link resolves to it
    // (a closed document's scene never matches),
    // else a new one appended.
    static C4dScene& FindOrCreate(BaseDocument* doc);
    static C4dScene& ActiveScene();
    // Deletes every scene; the list keeps its slots, with count 0.
    static void DeleteAll();

    static Container<C4dScene> s_c4d_scenes;

private:
    BaseLink* m_doc_link;
    C4dUndo m_undo;
};

// The first valid host-node wrap of scene whose node is node; empty when
// none. Plug-in nodes are reached through their objects, not here.
SSlave<Wrap> FindPlatfWrap(C4dScene& scene, BaseObject* node);
