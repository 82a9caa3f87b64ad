// Mission 1 with the keyboard and mouse alone, as a person plays it: the arrows and Enter or the mouse
// through the menus, W A S D and Shift along the way, the pointer ahead, E at the cell gate; the first
// level shows the keys' hints, once.
#include "window/play/WindowPlay.h"

#include "engine/store/PrefsStore.h"

namespace app::window::test {
namespace {

class KeyboardPlay : public WindowPlay {};

TEST_F(KeyboardPlay, ClearsTheFirstMission) {
    CloseFullScreenAd();  // the platform's ad answers the mouse only
    // The menus with the arrows and Enter, and with the mouse; the objectives closed with Tab.
    KeyPress("UGUI Root/MAin_Menu_Screen/Play");
    KeyPress("UGUI Root/Level_Screen/Missions/Mission_1/Button");
    ClickButton("UGUI Root/Character_Selection_Screen/Play");
    ASSERT_TRUE(RunUntil([&] { return Pressable("UGUI Root/ObjectivePanel/PlayButton"); }, 40));
    CloseFullScreenAd();
    TapKey(SDL_SCANCODE_TAB);
    ASSERT_TRUE(RunUntil([&] { return !Active("UGUI Root/ObjectivePanel"); }, 1))
        << "Tab did not start the stage";
    Wait(3.5);
    EXPECT_NE(HintText().find("W A S D"), std::string::npos)
        << "the first level shows the keys: " << HintText();
    Screenshot("control_hints");
    auto keys = [this](engine::Vector3 direction, bool run) { SteerWithKeys(direction, run); };
    ASSERT_TRUE(WalkTo("Pickups/CellKeyA/Key", keys));
    Wait(0.1);
    EXPECT_TRUE(Active("UGUI Root/SuccessBanner")) << "the key's objective did not complete";
    ASSERT_TRUE(WalkTo("Doors/CellGate_A/Door", keys));
    // Face the gate with the pointer, then press E.
    MouseTo(GroundToCanvas(host.runtime().Scenes().Find("Doors/CellGate_A/Door")->transform().position()));
    Frame();
    TapKey(SDL_SCANCODE_E);
    Wait(1);
    ASSERT_TRUE(WalkTo("Triggers/Exit_Tunnel/Exit", keys, 90));
    ASSERT_TRUE(RunUntil([&] { return Active("UGUI Root/GameOver_Screen/Next_Mission") != nullptr; }, 60))
        << "the stage clear did not reach the game-over screen";
    EXPECT_EQ(engine::Prefs().GetInt("Level1"), 1) << "the next mission is not unlocked";
    EXPECT_EQ(engine::Prefs().GetInt("ControlHintsShown"), 1) << "the hints would show again";
}

}  // namespace
}  // namespace app::window::test
