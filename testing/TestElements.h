// The host forms that the edit bracket asks for, for programs of the core's
// layers (linked as orbak_testing_elements): new side sinks are test quad
// sinks, and storing an own mesh object's mesh only counts the call, since
// the test objects keep their mesh in their sink.
#pragma once

namespace orbak_testing {

// StoreOrbakObjGeom calls since the program started.
int& StoredOrbakObjGeoms();

} // namespace orbak_testing
