// The host mesh operations of the node wraps: the polygon object that stands
// for a host object. Host types are only declared, so that the object
// families can include it.
#pragma once

class BaseObject;
class PolygonObject;

// Despite its name it copies nothing: the object itself when it is a polygon
// object or not in a document, else its cache when that is a polygon object
// (command 245 builds a missing cache first); null otherwise. op must not be
// null.
PolygonObject* ClonePolygonObject(BaseObject* op);
