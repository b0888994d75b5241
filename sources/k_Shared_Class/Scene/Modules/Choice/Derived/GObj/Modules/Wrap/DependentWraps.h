// CollectDependentWraps: the walk from a selection of wraps to every object
// that depends on it, which the commands that collapse or convert objects
// work on. Two lists: geom, the objects with geometry of their own, and
// mods, the modifiers. A selected modifier brings in its parent when that is
// an object with geometry of its own; every object of geom brings in its
// object children, grandchildren included. A wrap enters each list once
// after the first step (entries are told apart by the wrap they reach); the
// first step takes the selection as it comes. Entries that reach no live
// object are passed over.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class Wrap;

void CollectDependentWraps(const Container<SSlave<Wrap>>& wraps, Container<SSlave<Wrap>>& geom,
                           Container<SSlave<Wrap>>& mods);
