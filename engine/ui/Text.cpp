/*
 * Binds the label's fields to the names reflection knows them by, after those ReflectGraphic adds
 * for its base class.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    ReflectGraphic(t);
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("fontStyle", &Text::fontStyle)
        .Field("outline", &Text::outline);
}

}  // namespace engine
