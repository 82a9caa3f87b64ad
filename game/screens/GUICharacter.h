#pragma once
// One item (gun) of the character selection screen as the level designer sets it up: its model and
// mystery cover, its buy buttons and labels, its price and how it becomes usable. Several fields are
// kept for the layouts' editor data only and are not read by the logic.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResourceRef.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Vector.h"
#include "engine/media/Material.h"
#include "engine/media/MediaResourceKinds.h"
#include "engine/media/Texture.h"
#include "engine/ui/Text.h"

struct GUICharacter {
    std::string CharacterName;
    // The item's model on the screen.
    engine::Ref<engine::GameObject> charaterGameObject;
    // Shown while the item is locked, and once it is usable.
    engine::Ref<engine::GameObject> firstBuyButton;
    engine::Ref<engine::GameObject> SecondBuyButton;
    // Price in coins, and the number the price label shows.
    int characterPrice = 0;
    int bulletPrice = 0;
    std::vector<std::shared_ptr<engine::Material>> defaultCharaterMaterial;
    // The item uses the first/second buy button pair.
    bool isSecodBuyButton = false;
    // Usable without an unlock flag.
    bool isFree = false;
    bool isMystric = false;
    // A mystery item: while locked its model is replaced by the cover MystryUiSprite.
    bool isMystricDisableItem = false;
    // Refreshed from the item's unlock flag for items that are not free.
    bool isunlock = false;
    bool isBuyBullet = false;
    bool isProgressBars = false;
    bool isSliderMenu = false;
    bool isSliderAdvanveMenu = false;
    bool isButtonSlideMenu = false;
    // Write CharacterName into textItemName, and characterPrice into textItemPrice.
    bool isDisplayName = false;
    bool isDisplayPrice = false;
    std::vector<std::shared_ptr<engine::Texture>> DefaultTexture;
    std::shared_ptr<engine::Texture> MystryTexture;
    engine::Ref<engine::GameObject> MystryUiSprite;
    float demageValue = 0;
    float AccValue = 0;
    float fireRateValue = 0;
    float reloadValue = 0;
    engine::Vector3 characterRotation;
    // Shows the review badge ReviewSprite while locked.
    bool isplaceReview = false;
    engine::Ref<engine::GameObject> ReviewSprite;
    // The coin icon beside the price.
    engine::Ref<engine::GameObject> CoinSprite;
    std::string reviewPlaceId;
    engine::Ref<engine::Text> textItemName;
    engine::Ref<engine::Text> textItemPrice;
    bool isFoldmenu = false;
    // The item has an info label, whose TextFlicker shows the item's messages.
    bool isItemInfo = false;
    engine::Ref<engine::Text> textItemInfo;
    // The item is the stored selection.
    bool isItemSelected = false;

    static void Reflect(engine::TypeBuilder<GUICharacter>& t) {
        t.Field("CharacterName", &GUICharacter::CharacterName)
            .Field("charaterGameObject", &GUICharacter::charaterGameObject)
            .Field("firstBuyButton", &GUICharacter::firstBuyButton)
            .Field("SecondBuyButton", &GUICharacter::SecondBuyButton)
            .Field("characterPrice", &GUICharacter::characterPrice)
            .Field("bulletPrice", &GUICharacter::bulletPrice)
            .Field("defaultCharaterMaterial", &GUICharacter::defaultCharaterMaterial)
            .Field("isSecodBuyButton", &GUICharacter::isSecodBuyButton)
            .Field("isFree", &GUICharacter::isFree)
            .Field("isMystric", &GUICharacter::isMystric)
            .Field("isMystricDisableItem", &GUICharacter::isMystricDisableItem)
            .Field("isunlock", &GUICharacter::isunlock)
            .Field("isBuyBullet", &GUICharacter::isBuyBullet)
            .Field("isProgressBars", &GUICharacter::isProgressBars)
            .Field("isSliderMenu", &GUICharacter::isSliderMenu)
            .Field("isSliderAdvanveMenu", &GUICharacter::isSliderAdvanveMenu)
            .Field("isButtonSlideMenu", &GUICharacter::isButtonSlideMenu)
            .Field("isDisplayName", &GUICharacter::isDisplayName)
            .Field("isDisplayPrice", &GUICharacter::isDisplayPrice)
            .Field("DefaultTexture", &GUICharacter::DefaultTexture)
            .Field("MystryTexture", &GUICharacter::MystryTexture)
            .Field("MystryUiSprite", &GUICharacter::MystryUiSprite)
            .Field("demageValue", &GUICharacter::demageValue)
            .Field("AccValue", &GUICharacter::AccValue)
            .Field("fireRateValue", &GUICharacter::fireRateValue)
            .Field("reloadValue", &GUICharacter::reloadValue)
            .Field("characterRotation", &GUICharacter::characterRotation)
            .Field("isplaceReview", &GUICharacter::isplaceReview)
            .Field("ReviewSprite", &GUICharacter::ReviewSprite)
            .Field("CoinSprite", &GUICharacter::CoinSprite)
            .Field("reviewPlaceId", &GUICharacter::reviewPlaceId)
            .Field("textItemName", &GUICharacter::textItemName)
            .Field("textItemPrice", &GUICharacter::textItemPrice)
            .Field("isFoldmenu", &GUICharacter::isFoldmenu)
            .Field("isItemInfo", &GUICharacter::isItemInfo)
            .Field("textItemInfo", &GUICharacter::textItemInfo)
            .Field("isItemSelected", &GUICharacter::isItemSelected);
    }
};
