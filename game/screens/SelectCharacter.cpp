/*
 * Runs the gun and skin choices of the character preview as two separate paths. A gun press swaps
 * the visible model in Guns, stores its number in selectedGun and lets SetAnimator derive the pose
 * from that field. A skin press goes through the DataManager, which holds the coins, the ownership
 * of skin 3 and the current skin, and ends in ApplySkin, which loads the texture for the material
 * and the preview picture. Start brings both paths in line with the scene's settings and the
 * stored purchase.
 */
#include "game/screens/SelectCharacter.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenNavigation.h"
#include "game/shell/DataManager.h"

void SelectCharacter::Start() {
    if (selectedGun >= 0) OnGunButtonClick(selectedGun);
    // OnGunButtonClick sets the pose itself, but it is skipped for -1 and returns early for a
    // number outside the list, so the pose is set here for those cases too.
    SetAnimator();
    TotalGunInList = static_cast<int>(Guns.size());
    DataManager* data = screens::DataOrError();
    // The purchase outlives the screen, so the button has to be put into its bought look again at
    // each start.
    if (data && data->IsCharacterSkinPurchased2 == 1) ShowSkin3Bought();
}

void SelectCharacter::OnGunButtonClick(int selectedCharacter) {
    const int count = static_cast<int>(Guns.size());
    // -1 passes as "no gun"; other numbers outside the list are refused before anything changes.
    // With 6 guns, 0 to 5 pass, while 6 and -2 are logged.
    if (selectedCharacter != -1 && (selectedCharacter < 0 || selectedCharacter >= count)) {
        engine::Log::Error("{}: no gun {} on the hands (there are {})", gameObject().Path(),
                           selectedCharacter, count);
        return;
    }
    // Before the first frame the count is still 0, so the first switch hides nothing.
    for (int i = 0; i < std::min(TotalGunInList, count); ++i) engine::SetActive(Guns[i], false);
    // Showing comes after hiding, so choosing the gun already held leaves it visible.
    if (selectedCharacter >= 0) engine::SetActive(Guns[selectedCharacter], true);
    // Must be stored before SetAnimator, which reads the field and takes no argument.
    selectedGun = selectedCharacter;
    SetAnimator();
    engine::Log::Debug("Selected Gun Is ------------>{}", selectedGun);
}

void SelectCharacter::SetAnimator() {
    engine::Animator* animator = characterAnimator.Get();
    if (!animator) return;
    if (selectedGun == -1) {
        animator->SetBool("isIdle", true);
        return;
    }
    animator->SetBool("isIdle", false);
    // Handguns are held one way, every long gun the other.
    const bool handgun = selectedGun == 0 || selectedGun == 1 || selectedGun == 5;
    // Gun 5 gives GunType 0 and gun 3 gives 1. With empty hands this line is not reached, and
    // GunType keeps its last value.
    animator->SetInteger("GunType", handgun ? 0 : 1);
}

void SelectCharacter::OnCharacterButtonClick(int selectedCharacter) {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    if (selectedCharacter == 1 || selectedCharacter == 2) {
        ApplySkin(selectedCharacter);
        data->CurrentSelectCharacter = selectedCharacter;
        return;
    }
    if (selectedCharacter != 3) {
        engine::Log::Error("{}: no character skin {} (skins are 1 to {})", gameObject().Path(),
                           selectedCharacter, kSkinCount);
        return;
    }
    // Ownership is tested before the price, so a skin already bought is never charged again.
    if (data->IsCharacterSkinPurchased2 == 1) {
        ApplySkin(3);
        data->CurrentSelectCharacter = 3;
        return;
    }
    // Exactly 15 coins are enough and leave 0; with 14 the message appears and nothing is stored.
    if (data->TotalCoin < kSkin3Price) {
        Flicker("No More\n Coins");
        return;
    }
    // Bought, not yet worn: the next press applies it.
    data->IsCharacterSkinPurchased2 = 1;
    data->TotalCoin = data->TotalCoin - kSkin3Price;
    ShowSkin3Bought();
    if (engine::Text* label = totalCoinsText.Get()) label->text = std::to_string(data->TotalCoin.Get());
    Flicker("Unlocked");
}

void SelectCharacter::DisplaySelectedCharacter() {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    ApplySkin(data->CurrentSelectCharacter);
}

void SelectCharacter::ApplySkin(int skin) {
    // A miss (or a file that is no image) leaves the material without a texture, with a warning line.
    std::shared_ptr<engine::Texture> texture =
        engine::Resources::Load<engine::Texture>("Character/CTexture" + std::to_string(skin));
    // Assigned even when the load failed, so the material does not go on showing the previous
    // skin.
    if (characterMat) characterMat->mainTexture = texture;
    if (engine::Image* image = previewImage.Get()) {
        // The sprite covers the whole texture with its pivot in the middle: a 256 by 512 texture
        // gives the rect 0, 0, 256, 512.
        image->sprite = texture
                            ? engine::Sprite::Create(texture,
                                                     engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                                  static_cast<float>(texture->height())),
                                                     {0.5f, 0.5f})
                            : nullptr;
    }
}

// Sets fixed values only, so it can run both from Start and right after the purchase.
void SelectCharacter::ShowSkin3Bought() {
    engine::SetActive(CoinSprite, false);
    if (engine::GameObject* label = buttonText.Get()) {
        label->transform().localPosition = engine::Vector3::Zero();
        // On the canvas a label is placed by its rect, so the rect moves to the button's centre as well.
        if (engine::RectTransform* rect = label->rect()) rect->anchoredPosition = {0, 0};
    }
}

void SelectCharacter::Flicker(const char* message) {
    // StartBlinking ignores a message while another is blinking, so nothing but the display may
    // depend on this call.
    if (TextFlicker* flicker = flickerText.Get()) flicker->StartBlinking(message);
}

void SelectCharacter::Reflect(engine::TypeBuilder<SelectCharacter>& t) {
    t.Field("characterMat", &SelectCharacter::characterMat)
        .Field("selectedGun", &SelectCharacter::selectedGun)
        .Field("Guns", &SelectCharacter::Guns)
        .Field("characterAnimator", &SelectCharacter::characterAnimator)
        .Field("flickerText", &SelectCharacter::flickerText)
        .Field("totalCoinsText", &SelectCharacter::totalCoinsText)
        .Field("CoinSprite", &SelectCharacter::CoinSprite)
        .Field("buttonText", &SelectCharacter::buttonText)
        .Field("previewImage", &SelectCharacter::previewImage)
        .Method("OnGunButtonClick", &SelectCharacter::OnGunButtonClick)
        .Method("OnCharacterButtonClick", &SelectCharacter::OnCharacterButtonClick)
        .Method("DisplaySelectedCharacter", &SelectCharacter::DisplaySelectedCharacter);
}
