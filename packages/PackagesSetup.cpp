/*
 * Installs the packages into a runtime in a fixed order, from character to dialogs.
 */
#include "packages/PackagesSetup.h"

#include "engine/core/TypeRegistry.h"
#include "packages/ads_sdk/AdsSdk.h"
#include "packages/analytics/Analytics.h"
#include "packages/audio/AudioManager.h"
#include "packages/character/CharacterTypes.h"
#include "packages/dialogs/NativeDialogs.h"
#include "packages/enemy_ai/EnemyAiTypes.h"

namespace pkg {

void SetupPackages(engine::Runtime& runtime) {
    character::InstallCharacter(runtime);
    enemy_ai::RegisterEnemyAiTypes(runtime.Types());
    audio::RegisterAudioTypes(runtime.Types());
    // Reads the ADS_* settings on the spot and builds its module from them, so they must be in
    // place before this call.
    ads_sdk::InstallAdsSdk(runtime);
    analytics::InstallAnalytics(runtime);
    dialogs::InstallDialogs(runtime);
}

}  // namespace pkg
