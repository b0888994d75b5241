// The own mesh object's side of the wraps: the copies that turn a wrapped
// object into an own mesh object or into a host polygon object, and the
// store of an own mesh object's sink input into its tags.
//
// A copy is made through the host side (C4dWrap), which records it on the
// scene's undo, so these run inside an open undo step. A copy the host
// cannot make answers an empty slave, and nothing was inserted.
#pragma once

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class Wrap;

// A new own mesh object in the source's place in the world, with its name,
// texture tags and mesh (the source's host mesh or built mesh). The source
// must not be an own mesh object.
SSlave<Wrap> CloneOrbakObj(Wrap& src);
// A new host polygon object of the mesh the source object's sink last
// produced, with its name, matrix and texture tags. The source must carry
// an object.
SSlave<Wrap> ClonePlatfMesh(Wrap& src);
// The own mesh object's mesh rebuilt from its sink's input, its identities
// reset (polygons and surfaces without element index, every point unwritten
// and moved), the input cleared, and the mesh stored into the tags.
void AllocOrbakObjMeshFromInElem(Wrap& wrap);
