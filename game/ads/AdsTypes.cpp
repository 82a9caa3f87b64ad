#include "game/ads/AdsTypes.h"

#include "game/ads/AdsManager.h"

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    registry.Component<AdsManager>("AdsManager");
}
