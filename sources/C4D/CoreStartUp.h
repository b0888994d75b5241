// The core's start-up and shut-down, in their fixed orders. Called once each,
// by PluginStart and PluginEnd.
#pragma once

// The cell and gate tables get their slots (once a process), every cell class
// is registered, the options record and tree are made and loaded (which makes
// the shape-library root), and the toolkit's platform layer starts.
void CoreStartUp();
// Saves the options files, stops the toolkit's platform layer and deletes the
// shape-library root, the option tree and the record. The tables stay.
void CoreShutDown();
