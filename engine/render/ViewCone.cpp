/*
 * Lists the cone's settings by name for reflection; the component has no per-frame code, so
 * `alerted` changes only when something outside it sets it.
 */
#include "engine/render/ViewCone.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void ViewCone::Reflect(TypeBuilder<ViewCone>& t) {
    t.Field("range", &ViewCone::range)
        .Field("fieldOfView", &ViewCone::fieldOfView)
        .Field("eyeHeight", &ViewCone::eyeHeight)
        .Field("colour", &ViewCone::colour)
        .Field("alertColour", &ViewCone::alertColour)
        .Field("alerted", &ViewCone::alerted)
        .Field("visible", &ViewCone::visible)
        .Field("revealsSight", &ViewCone::revealsSight);
}

}  // namespace engine
