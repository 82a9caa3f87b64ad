// Sounds of the shipped level, heard as the pilot plays a stage.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "e2e/support/Playthrough.h"
#include "engine/media/AudioSystem.h"

namespace {

TEST(LevelSounds, ADoorSoundsOnlyWhenThePlayerWalksUp) {
    // Mission 3 leads through the yard door, never to the helipad gate.
    const std::string yard = "Doors/YardDoor/Sensor", helipad = "Doors/HelipadGate/Sensor";
    std::map<std::string, int> doorSounds;  // by the sounding door
    std::size_t heard = 0;
    const auto run =
        e2etest::PlayMission(CELLBLOCK_CONTENT_DIR, 3, {.everyFrame = [&](engine::Runtime& rt) {
                                 const auto& played = rt.Get<engine::AudioSystem>().recorder()->played;
                                 for (; heard < played.size(); ++heard)
                                     if (played[heard].source == yard || played[heard].source == helipad)
                                         ++doorSounds[played[heard].source];
                             }});
    ASSERT_TRUE(run.outcome.cleared) << run.outcome.failure << "\n" << run.Transcript();
    EXPECT_EQ(doorSounds, (std::map<std::string, int>{{yard, 1}})) << "none at the stage's start";
}

}  // namespace
