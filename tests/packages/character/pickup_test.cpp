// Item pickups and the inventory they fill: taken once however often they are entered, a derived
// pickup step that calls through, and what each kind of item becomes in the inventory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "packages/character/Inventory.h"
#include "packages/character/ItemPickup.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/support/PackageFixture.h"

namespace {

using pkg::character::Inventory;
using pkg::character::ItemEntry;
using pkg::character::ItemPickup;

class PickupTest : public pkgtest::PackageFixture {
  protected:
    // The template parameter lets a test put a derived pickup on the same object. The box is a
    // trigger, so the player walks into it instead of being stopped, and it reaches 0.5 to each
    // side of `at`. Items are filled in before the object is activated.
    template <class T = ItemPickup>
    T& Pickup(engine::Vector3 at, std::vector<ItemEntry> items) {
        engine::GameObject& object = Build("Pickup", at);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {1, 2, 1};
        box.center = {0, 1, 0};
        T& pickup = object.AddComponent<T>();
        pickup.items = std::move(items);
        object.SetActive(true);
        return pickup;
    }
};

// A pickup that acts between giving and finishing, as the game's weapon pickup does.
class CountingPickup : public ItemPickup {
  public:
    int steps = 0;

  protected:
    // The guard comes first because a second collider can bring a second call. Finishing comes
    // last because it may destroy or deactivate this object, so giving the items and counting the
    // step have to be done by then.
    void OnPickUp(Inventory& inventory) override {
        if (IsUsedUp()) return;
        GiveItems(inventory);
        ++steps;
        FinishPickUp();
    }
};

TEST_F(PickupTest, WalkingInTakesThePickupOnceEvenWithTwoCollidersEnteringInOneStep) {
    // Both endings have to stop a second take, but by different means: a destroyed pickup is gone,
    // while a deactivated one stays and has to remember that it was used.
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed when taken" : "deactivated when taken");
        auto& player = Player({0, 0, 0});
        // A second, trigger collider on a child: both enter the pickup in the same step.
        auto child = std::make_unique<engine::GameObject>("Reach");
        // Its radius of 0.6 is wider than the player's own capsule. If both entries were honoured,
        // the inventory would hold 4 keys instead of 2.
        auto& reach = child->AddComponent<engine::CapsuleCollider>();
        reach.isTrigger = true;
        reach.radius = 0.6f;
        player.gameObject().AddChild(std::move(child));
        auto& pickup = Pickup<CountingPickup>({0, 0, 3}, {{"Key", 2, false}});
        pickup.destroyOnPickUp = destroy;
        // Taken before the walk, because `pickup` dangles once the object is destroyed. The Ref
        // turns false instead, and `pickup` is used again only in the branch where the object
        // survives.
        engine::Ref<engine::GameObject> pickupObject = &pickup.gameObject();

        player.input.moveZ = 1;
        Seconds(1.5);
        Inventory& inventory = *player.inventory();
        EXPECT_EQ(inventory.Count("Key"), 2);
        if (destroy) {
            EXPECT_FALSE(pickupObject) << "the pickup's object is gone";
        } else {
            ASSERT_TRUE(pickupObject);
            EXPECT_FALSE(pickupObject->activeSelf());
            EXPECT_TRUE(pickup.IsUsedUp());
            EXPECT_EQ(pickup.steps, 1);
            // Called directly on the inactive object, so no collision is involved: the used-up
            // check alone has to keep the step count at 1 and the keys at 2.
            pickup.PickUp(inventory);
            EXPECT_EQ(pickup.steps, 1) << "a used-up pickup gives nothing";
            EXPECT_EQ(inventory.Count("Key"), 2);
        }
        // Both rounds share one runtime, so the old player has to go before the next is made. In
        // the destroy round the pickup is already gone, hence the check before its removal.
        rt().Destroy(&player.gameObject());
        if (pickupObject) rt().Destroy(pickupObject.Get());
        Frames(1);
    }
}

TEST_F(PickupTest, WithoutPickUpOnEnterOnlyAnExplicitPickUpTakesIt) {
    auto& player = Player({0, 0, 0});
    auto& pickup = Pickup({0, 0, 2}, {{"Letter", 1, false}});
    // Switched off after activation but before any frame runs, so no entry can have been handled
    // yet.
    pickup.pickUpOnEnter = false;
    player.input.moveZ = 1;
    Seconds(1);
    EXPECT_EQ(player.inventory()->Count("Letter"), 0);
    EXPECT_FALSE(pickup.IsUsedUp());

    pickup.PickUp(*player.inventory());
    EXPECT_EQ(player.inventory()->Count("Letter"), 1);
    EXPECT_TRUE(pickup.IsUsedUp());
}

TEST_F(PickupTest, InventoryReadsItemNamesAgainstTheWeaponCatalogue) {
    auto& player = Player({0, 0, 0});
    Inventory& inv = *player.inventory();
    EXPECT_EQ(inv.equippedWeapon(), -1);

    EXPECT_TRUE(inv.Add("PistolAmmo", 10));  // rounds before the gun: kept as an item
    EXPECT_EQ(inv.Count("PistolAmmo"), 10);
    // The last argument is false, yet the gun is equipped because nothing was in hand, which is
    // what -1 stood for above. Slot numbers follow the catalogue: 3 for this gun, 0 for the
    // pistol.
    EXPECT_TRUE(inv.Add("Shotgun", 1, false));
    EXPECT_EQ(inv.equippedWeapon(), 3) << "empty hands take the first gun";
    EXPECT_EQ(inv.Ammo(3), 36);
    EXPECT_EQ(inv.Slot(3)->magazine, 6);

    // Here true makes the new gun replace the one in hand. The 10 loose rounds move over to it, 60
    // + 10 = 70, and their item count falls to 0 so that they are not counted twice.
    EXPECT_TRUE(inv.Add("Pistol", 1, true));
    EXPECT_EQ(inv.equippedWeapon(), 0);
    EXPECT_EQ(inv.Ammo(0), 60 + 10) << "rounds picked up earlier join the gun";
    EXPECT_EQ(inv.Count("PistolAmmo"), 0);
    EXPECT_EQ(inv.Count("Pistol"), 1);

    // The gun is already owned, so the rounds go straight to it, 36 + 5 = 41, and are not kept as
    // an item as the early pistol rounds were.
    EXPECT_TRUE(inv.Add("ShotgunAmmo", 5));
    EXPECT_EQ(inv.Ammo(3), 41);
    EXPECT_FALSE(inv.EquipWeapon(7)) << "a gun not owned cannot be taken in hand";
    // Removing an item that is not held and adding one with an empty name are both refused with
    // false.
    EXPECT_FALSE(inv.Remove("Key"));
    EXPECT_FALSE(inv.Add(""));
}

}  // namespace
