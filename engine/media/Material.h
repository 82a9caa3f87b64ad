#pragma once
// How a model is drawn: its main texture and tint. A content asset ({"type": "Material", ...}) shared
// by every object that names it, so changing the main texture (a character skin) shows on all of them.
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Color.h"
#include "engine/media/Texture.h"

namespace engine {

class Material : public Asset {
  public:
    std::shared_ptr<Texture> mainTexture;
    Color color = Color::White();

    static void Reflect(TypeBuilder<Material>& t) {
        t.Field("mainTexture", &Material::mainTexture).Field("color", &Material::color);
    }
};

}  // namespace engine
