// The registrations of every entry of the description table, in its order.
#pragma once

// Registers each entry whose host classes exist; the answers are ignored.
bool RegisterPlugins();
