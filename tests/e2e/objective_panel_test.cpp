// The objective panel of the shipped level at a stage's start: the longest list (mission 6).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/Playthrough.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionInitiator.h"
#include "game/missions/MissionList.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/ObjectiveDisplay.h"

namespace {

using Quellmar::MissionSystem::MissionInitiator;
using Quellmar::MissionSystem::MissionManager;

// Plays mission 6 for at most 10 s and takes two pictures of the objective panel: one when the
// list is first set up, one when a mission first counts as active. Each picture is a list of rows
// holding their own texts and rectangle, so it can be checked after the game that drew it is gone.
// The checks then compare the first picture with the mission's own objective list and the second
// with the count expected once started.
struct Row {
    std::string title, count;
    engine::Rect rect;
};

// The rows of the objective list as the panel shows them, in the list's child order.
std::vector<Row> Rows(const engine::GameObject& list) {
    std::vector<Row> rows;
    for (const auto& child : list.children()) {
        // Children without a display, and those switched off, are no rows and would upset the
        // comparison by index.
        const auto* display = child->GetComponent<ObjectiveDisplay>();
        if (!display || !child->activeSelf()) continue;
        rows.push_back(
            {display->TitleText->text, display->textEventCount->text, engine::RectLayout::Compute(*child)});
    }
    return rows;
}

TEST(ObjectivePanel, ListsTheStagesObjectivesFromTheFirstFrameOneUnderTheOther) {
    std::vector<std::string> expected;
    std::vector<Row> first, started;
    engine::Rect listRect;
    const auto run = e2etest::PlayMission(
        CELLBLOCK_CONTENT_DIR, 6,
        {.stageSeconds = 10, .everyFrame = [&](engine::Runtime&) {
             MissionManager* manager = MissionManager::instance.Get();
             // From the frame the stage is set up (its first frame).
             if (!manager || !manager->objectiveUITextTransform || manager->GetMissions().empty()) return;
             const engine::GameObject& list = *manager->objectiveUITextTransform;
             // An empty list doubles as the mark that nothing was captured yet, so later frames
             // leave the first picture alone.
             if (expected.empty()) {
                 for (const auto& objective :
                      MissionInitiator::instance->missionList[6]->addMissionsObjective)
                     expected.push_back(objective->descriptionVerb);
                 first = Rows(list);
                 listRect = engine::RectLayout::Compute(list);
             }
             // Tested on its own each frame, so it can fill in the same frame as the first picture
             // or a later one.
             if (started.empty() && manager->ActiveMissionCount() > 0) started = Rows(list);
         }});
    // The stage need not be cleared within its 10 s, so the outcome is not checked; these sizes
    // prove that the callback captured something.
    ASSERT_EQ(expected.size(), 10u);
    ASSERT_EQ(first.size(), expected.size()) << "every objective is listed at the first frame";
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(first[i].title, expected[i]) << "in list order";
        EXPECT_EQ(first[i].count, "soon") << "marked as not started yet";
        EXPECT_GE(first[i].rect.y, listRect.y) << "inside the list";
        EXPECT_LE(first[i].rect.y + first[i].rect.height, listRect.y + listRect.height);
        // Here y grows upwards: with the row before at y 100, a row 20 high must have y 80 or
        // less.
        if (i > 0) {
            EXPECT_LE(first[i].rect.y + first[i].rect.height, first[i - 1].rect.y) << "under the one before";
        }
    }
    ASSERT_EQ(started.size(), expected.size());
    EXPECT_EQ(started.front().count, "0/1") << "counting once started";
}

}  // namespace
