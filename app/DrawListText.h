#pragma once
// The frame's draw list as text a test can read: the camera on the first line, then one JSON object
// per item, back to front, naming its layer, object path, picture and place on the ground.
#include <ostream>

#include "engine/render/DrawList.h"

namespace app {

void WriteDrawList(const engine::DrawList& world, std::ostream& out);

}  // namespace app
