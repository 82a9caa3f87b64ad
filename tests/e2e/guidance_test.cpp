// The guidance arrow and map on the shipped level, as a new player meets them in the first mission:
// the arrow leads to the cell key, then to the cell gate once the key is taken, then to the exit;
// the map has marked the cell block seen from the start and the corridor once the player is out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e/support/Playthrough.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/hud/GuidanceArrow.h"
#include "game/hud/LevelMap.h"
#include "packages/character/PlayerCharacter.h"

namespace {

// Plays mission 0 with the pilot while a per-frame callback gathers what the arrow and the map
// show. The callback keeps each change of target with the distance shown at that moment, the rooms
// in the order they are first seen, and a fault for a visible pointer that is misplaced. It
// asserts nothing itself, so a bad frame does not stop the run; the checks after the stage read
// the gathered lists, where order matters.
TEST(Guidance, LeadsMissionOneFromTheCellKeyToTheGateAndOut) {
    std::vector<std::string> targets;
    std::vector<int> firstMetres;
    int shown = 0;
    std::vector<std::string> faults;
    std::vector<std::string> seenRooms;
    const auto run = e2etest::PlayMission(
        CELLBLOCK_CONTENT_DIR, 0, {.everyFrame = [&](engine::Runtime& rt) {
            auto* arrow = rt.Scenes().FindObjectOfType<GuidanceArrow>();
            auto* player = rt.Scenes().FindObjectOfType<pkg::character::PlayerCharacter>();
            if (!arrow || !player) return;
            // Rooms are gathered before the target check below, so a room seen while the arrow has
            // no target still counts.
            if (auto* map = rt.Scenes().FindObjectOfType<LevelMap>()) {
                const SeenRooms& rooms = map->seen();
                for (std::size_t i = 0; i < rooms.rooms().size(); ++i)
                    if (rooms.Seen(i) && std::find(seenRooms.begin(), seenRooms.end(),
                                                   rooms.rooms()[i].name) == seenRooms.end())
                        seenRooms.push_back(rooms.rooms()[i].name);
            }
            if (!arrow->Target()) return;
            const std::string target = arrow->Target()->object ? arrow->Target()->object->Path() : "(gone)";
            // Only the last entry is compared, so targets A, A, B, A are kept as A, B, A. Both
            // lists grow together, which lets one index serve for a target and its first distance.
            if (targets.empty() || targets.back() != target) {
                targets.push_back(target);
                firstMetres.push_back(arrow->ShownMetres());
            }
            const engine::GameObject& pointer = *arrow->pointer;
            if (!pointer.activeInHierarchy()) return;
            ++shown;
            const engine::Vector3 at = player->transform().position();
            const engine::Vector3 offset = pointer.transform().position() - at;
            const engine::Vector3 heading = arrow->Heading() - at;
            const engine::Vector3 facing = pointer.transform().forward();
            // Height is left out, here and below. A length near zero is tested before the division
            // and counts as a fault. With heading (3, 4) and facing (0.6, 0.8) the result is (1.8
            // + 3.2) / 5 = 1; 0.99 allows about 8 degrees of error.
            const float length = std::hypot(heading.x, heading.z);
            if (std::hypot(offset.x, offset.z) > 1.5f || length < 1e-3f ||
                (facing.x * heading.x + facing.z * heading.z) / length < 0.99f)
                faults.push_back(target + ": the arrow is not beside the player pointing along the way");
        }});
    ASSERT_TRUE(run.outcome.cleared) << run.Transcript();
    // Stops the test here when too few targets came up, as the fixed indexes below would run past
    // the end.
    ASSERT_GE(targets.size(), 3u);
    EXPECT_EQ(targets[0], "Pickups/CellKeyA/Key") << "first, the cell key";
    EXPECT_LE(firstMetres[0], 4) << "in the player's own cell";
    EXPECT_EQ(targets[1], "Doors/CellGate_A/Door") << "then the cell gate, the key in hand";
    EXPECT_NE(targets.back().find("Exit"), std::string::npos) << "and last the way out: " << targets.back();
    EXPECT_GT(firstMetres.back(), 20) << "the tunnel is at the far end of the block";
    EXPECT_GT(shown, 60) << "the arrow is seen on the way";
    EXPECT_TRUE(faults.empty()) << faults.front() << " (and " << faults.size() - 1 << " more)";
    ASSERT_GE(seenRooms.size(), 2u);
    EXPECT_EQ(seenRooms[0], "Cells") << "the cell block is on the map from the start";
    EXPECT_EQ(seenRooms[1], "Corridor");
}

}  // namespace
