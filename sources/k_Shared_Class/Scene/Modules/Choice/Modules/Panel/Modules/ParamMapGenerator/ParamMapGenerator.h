// ParamMapGenerator: the process-wide map from a panel parameter to its host
// description id. Only its shut-down and its highest id so far: the map is
// empty until the generator fills it.
#pragma once

#include <cstdint>

class ParamMapGenerator {
public:
    // Ends the map at the module's end; always true.
    static bool ShutDown() { return true; }
    // The highest id the map has handed out; 0 while it holds none.
    static std::int32_t MaxId() { return 0; }
};
