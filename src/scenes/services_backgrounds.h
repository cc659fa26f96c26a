#pragma once
// Soft patterned pictures behind the service panels (shop, rating), one drawn at random
// each time a scene is built.
#include <vector>

#include "platform/render/texture.h"

const std::vector<tp::TexturePtr>& serviceBackgrounds();
