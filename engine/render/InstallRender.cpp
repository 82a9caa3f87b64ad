/*
 * Puts the visual component types into the runtime's type registry under their string names, along
 * with the SpriteLook record that SpriteRenderer's `looks` list is made of.
 */
#include "engine/render/InstallRender.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tracer.h"
#include "engine/render/ViewCone.h"

namespace engine {

void InstallRender(Runtime& runtime) {
    TypeRegistry& types = runtime.Types();
    types.Record<SpriteLook>("SpriteLook");
    types.Component<SpriteRenderer>("SpriteRenderer");
    types.Component<ViewCone>("ViewCone");
    types.Component<Tracer>("Tracer");
    types.Component<Camera>("Camera");
}

}  // namespace engine
