// The scene's statistics hook: the scene's viewport drawing calls it last,
// every time. What it could show is open, so it draws nothing.
#pragma once

struct Stats;
class Viewport;
class Scene;

void DrawStats(const Stats& stats, Viewport& viewport, const Scene& scene);
