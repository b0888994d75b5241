#include "Scene/Scene.h"

void Scene::Draw(Viewport&)
{
}
