#pragma once
// The preview on the character selection screen: the player model holding the chosen gun, its animator
// pose for that gun, and the three character skins (skin 3 bought once for 15 coins).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/media/Animator.h"
#include "engine/media/Material.h"
#include "game/screens/TextFlicker.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SelectCharacter : public engine::Component {
  public:
    // The material whose main texture is the character skin.
    std::shared_ptr<engine::Material> characterMat;
    // The gun on the hands; -1 means none.
    int selectedGun = 0;
    // One gun model per item number.
    std::vector<engine::Ref<engine::GameObject>> Guns;
    engine::Ref<engine::Animator> characterAnimator;
    // Shows the skin messages.
    engine::Ref<TextFlicker> flickerText;
    engine::Ref<engine::Text> totalCoinsText;
    // The coin icon and the label of the skin-3 button.
    engine::Ref<engine::GameObject> CoinSprite;
    engine::Ref<engine::GameObject> buttonText;
    // Optional: the preview picture, which shows the applied skin on screens that draw no model.
    engine::Ref<engine::Image> previewImage;

    static constexpr int kSkinCount = 3;
    static constexpr int kSkin3Price = 15;

    // Shows gun `selectedCharacter` on the hands (-1: none) and sets the animator's pose for it.
    void OnGunButtonClick(int selectedCharacter);
    // The skin buttons 1, 2 and 3.
    void OnCharacterButtonClick(int selectedCharacter);
    // Applies the stored skin.
    void DisplaySelectedCharacter();

    // The guns a switch hides: 0 until the preview's first frame, then every gun.
    int GetTotalGunInList() const { return TotalGunInList; }

    void Start() override;

    static void Reflect(engine::TypeBuilder<SelectCharacter>& t);

  private:
    void SetAnimator();
    void ApplySkin(int skin);
    void ShowSkin3Bought();
    void Flicker(const char* message);

    int TotalGunInList = 0;
};
