#include "Scene/Scene.h"

int Scene::Mouse()
{
    return 0;
}
