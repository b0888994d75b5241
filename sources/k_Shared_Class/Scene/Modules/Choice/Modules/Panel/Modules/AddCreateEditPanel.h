// AddCreateEditPanel: the first section of every parametric object's panel,
// an untitled open group with the button "Edit", which sends the host choice
// tool's options cell (a level-1 root of every host panel) its edit request
// while the tool is not editing already. The request's class lives with the
// host adapter: it is made by its key.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

void AddCreateEditPanel(NumPanel& panel, s_PanGenHelper& helper);
