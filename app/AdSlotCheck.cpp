// The slots are placed on the 1280 by 720 reference canvas at 16:9. Letterboxing keeps the canvas at
// 16:9 in every window: the window host draws the banners at the canvas's corners, where they meet the
// same widgets at any size, and a phone anchors them to its screen's corners, which at any other aspect
// ratio lie on the bars outside the canvas, so they cover less of it. 16:9 is the placement to check.
#include "app/AdSlotCheck.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "game/ads/AdsManager.h"

namespace app {

namespace {

using engine::RectLayout;

engine::Rect SlotRect(const AdsManager::BannerSlot& slot) {
    const auto at =
        pkg::ads_sdk::PlaceBanner(slot.position, slot.size, static_cast<int>(RectLayout::kCanvasWidth),
                                  static_cast<int>(RectLayout::kCanvasHeight));
    const float w = static_cast<float>(slot.size.width), h = static_cast<float>(slot.size.height);
    // The SDK measures from the top; the canvas counts up from the bottom.
    return {static_cast<float>(at.x), RectLayout::kCanvasHeight - static_cast<float>(at.y) - h, w, h};
}

// Overlapping by some area; sharing an edge is clear.
bool Meets(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const engine::Rect& r) {
    return fmt::format("x {:.0f} to {:.0f}, y {:.0f} to {:.0f}", r.x, r.xMax(), r.y, r.yMax());
}

void CheckObject(const engine::GameObject& object, const std::string& file,
                 std::vector<engine::ContentError>& errors) {
    if (!object.GetComponents<engine::Selectable>().empty() && object.rect()) {
        const engine::Rect rect = RectLayout::Compute(object);
        for (const AdsManager::BannerSlot& slot : {AdsManager::kBannerSlot, AdsManager::kBigBannerSlot}) {
            const engine::Rect ad = SlotRect(slot);
            if (!Meets(rect, ad)) continue;
            errors.push_back({file, object.Path(), "rect",
                              fmt::format("this control ({}) lies under the {} slot ({}x{} {}: {}); a press "
                                          "there would open the ad",
                                          Describe(rect), slot.name, slot.size.width, slot.size.height,
                                          pkg::ads_sdk::PositionName(slot.position), Describe(ad))});
        }
    }
    for (const auto& child : object.children()) CheckObject(*child, file, errors);
}

}  // namespace

std::vector<engine::ContentError> CheckAdSlots(const engine::Scene& scene, const std::string& sceneFile) {
    std::vector<engine::ContentError> errors;
    for (const auto& root : scene.rootObjects())
        if (root) CheckObject(*root, sceneFile, errors);
    return errors;
}

}  // namespace app
