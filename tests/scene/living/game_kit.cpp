// The test game object of this folder.
#include "scene/living/living_kit_impl.h"
