// The commands that replace selected objects in the document: by own mesh
// objects (collapse), by host polygon objects (convert), or that remove
// leftover objects without geometry of their own (cleanup). Each takes the
// scene's selected wraps inside the undo step its command opens.
//
// Collapse and convert bake an object's dependants into its copy: the
// objects it depends on and its modifiers go with it. A source whose copy
// the host could not make stays in place, and so do the modifiers then,
// whose effect no copy holds.
#pragma once

#include "Scene/Modules/Cmd/ScnCmd.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class Wrap;

// Own mesh objects keep their place and store their last built mesh; other
// objects and host meshes (polygon objects, generators with a polygon
// cache) become own mesh objects. The last copy is selected.
void CollapseWraps(const Container<SSlave<Wrap>>& sel);
// Objects, own mesh objects too, become host polygon objects; the last copy
// is selected.
void ConvertWraps(const Container<SSlave<Wrap>>& sel);
// Frees the top-level objects that have no geometry of their own.
void CleanupWraps(const Container<SSlave<Wrap>>& sel);

class ConvertCmd : public ScnCmd {
    CELL_HEAD_CLASS(ConvertCmd, ScnCmd)

    bool IsEnabled() const override { return true; }
    bool IsChecked() const override { return false; }
    const char* Apply(Scene& scene) override;
};

class CollapseCmd : public ScnCmd {
    CELL_HEAD_CLASS(CollapseCmd, ScnCmd)

    bool IsEnabled() const override { return true; }
    bool IsChecked() const override { return false; }
    const char* Apply(Scene& scene) override;
};

class CleanupCmd : public ScnCmd {
    CELL_HEAD_CLASS(CleanupCmd, ScnCmd)

    bool IsEnabled() const override { return true; }
    bool IsChecked() const override { return false; }
    const char* Apply(Scene& scene) override;
};
