/*
 * Runs single missions through their whole life on the fixture's stage and checks what a success,
 * a failure or a wait leaves behind in the mission, the manager, the score listener, the objective
 * row, the banner and the sound recorder. Tests get a mission either through the manager's
 * InitialiseMission, which starts it after three seconds, or through StartNow, which starts it at
 * once. Values in the manager's objective data have to be changed before the mission is made,
 * because they are copied at that moment. Events then raise the mission's count, and success or
 * failure is settled when the mission is asked.
 */
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <ostream>

#include "engine/media/AudioSystem.h"
#include "engine/media/Tweens.h"
#include "engine/ui/Text.h"
#include "game/missions/Mission.h"
#include "game/missions/ObjectiveDisplay.h"
#include "game/missions/ObjectiveKinds.h"
#include "game/support/LevelFixture.h"

namespace {

using Quellmar::MissionSystem::Mission;
using Kind = ObjectiveTypes;

// An unset reference yields a marker text, so a comparison fails with a readable message instead
// of dereferencing nothing.
std::string TextOf(const engine::Ref<engine::Text>& text) {
    return text ? text->text : "<missing>";
}

class MissionTest : public gametest::LevelFixture {
  protected:
    MissionTest() {
        // Recording begins before a test body runs, so the size of Played() counts the clips of
        // the whole test.
        rt().Get<engine::AudioSystem>().recorder()->StartRecording();
        Frames(1);  // the manager's first-frame step: panel closed, time scale 1
        // The tests here add missions one by one without CreateStartupMissions, so the total is
        // set by hand. It stays above the one success that a test reaches at most.
        manager->totalMissions = 3;
    }

    // A mission of `kind` made from the manager's data, wired to the stage and started now.
    std::shared_ptr<Mission> StartNow(Kind kind) {
        // Going around InitialiseMission avoids its three-second wait. The kind's data is copied
        // here, so a test that needs other values sets them through Data() before calling
        // StartNow.
        std::shared_ptr<Mission> mission = MakeObjectiveKind(kind);
        mission->SetEventManager(events);
        mission->SetScoreListener(&score);
        // The manager has to hold the mission, or its CheckForMissionComplete would not reach it.
        manager->AddMission(mission);
        mission->StartMission();
        return mission;
    }

    ObjectiveDisplay& Row(const Mission& mission) {
        EXPECT_TRUE(mission.objectiveDisplay) << "the first start makes the objective row";
        return *mission.objectiveDisplay.Get();
    }

    // The reference is to the recorder's live list, so a later call also shows clips played since
    // the previous one.
    const std::vector<engine::NullAudioBackend::Played>& Played() {
        return rt().Get<engine::AudioSystem>().recorder()->played;
    }
};

TEST_F(MissionTest, SucceedsOnceScoringOnceAndCountingOneObjective) {
    auto mission = MakeObjectiveKind(Kind::PICKUP_KEY);
    manager->InitialiseMission(mission, 0);
    // Three seconds is the wait between InitialiseMission and the start; the mission is not active
    // before that.
    Seconds(3);
    ASSERT_TRUE(mission->active);

    ObjectiveDisplay& row = Row(*mission);
    EXPECT_EQ(row.gameObject().parent(), rows);
    EXPECT_EQ(TextOf(row.textEventCount), "0/1");
    EXPECT_EQ(TextOf(row.TitleText), "Do PICKUP_KEY");
    EXPECT_EQ(TextOf(row.disscriptionText), "the PICKUP_KEY thing");
    EXPECT_EQ(TextOf(row.RewardText), "100");
    EXPECT_FALSE(row.CheckBox->activeSelf());

    Report(Kind::PICKUP_KEY);
    EXPECT_TRUE(mission->succeeded);
    EXPECT_EQ(score.total, 100);
    EXPECT_EQ(manager->completeMissionCounter, 1);
    EXPECT_TRUE(row.CheckBox->activeSelf());
    EXPECT_TRUE(mission->iscompleteObjective);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(TextOf(banner->textEventCount), "1/1");
    EXPECT_EQ(TextOf(banner->TextTitle), "Do PICKUP_KEY");
    EXPECT_TRUE(banner->tweener->enabled()) << "the banner's show animation runs";
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "success-PICKUP_KEY");
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.5f) << "at the stored sound volume";

    // HasFinished and Success are asked again after the success was handled. Scoring, counting and
    // the sound hang on the change to succeeded, so a repeated question must leave all three at
    // one.
    EXPECT_TRUE(mission->HasFinished());
    EXPECT_TRUE(mission->Success());
    EXPECT_EQ(score.calls, 1) << "asking again changes nothing";
    EXPECT_EQ(manager->completeMissionCounter, 1);
    EXPECT_EQ(Played().size(), 1u);
    EXPECT_EQ(Values("mission", "status"), (std::vector<std::string>{"created", "started", "succeeded"}));
}

TEST_F(MissionTest, TwoEventsBeforeTheManagerAsksGiveOneSuccessReadingTwoOfOne) {
    auto mission = StartNow(Kind::OPEN_GATE);
    // Both events arrive before the check, so the count passes the required number. It is not
    // capped: the row and the banner read 2/1, while the success is still handled once.
    events->LogEvent(EventOf(Kind::OPEN_GATE));
    events->LogEvent(EventOf(Kind::OPEN_GATE));
    manager->CheckForMissionComplete();
    EXPECT_TRUE(mission->succeeded);
    EXPECT_EQ(score.calls, 1);
    EXPECT_EQ(manager->completeMissionCounter, 1);
    EXPECT_EQ(TextOf(Row(*mission).textEventCount), "2/1");
    EXPECT_EQ(TextOf(banner->textEventCount), "2/1");
}

// A timed mission with 10 seconds started at game time 5, with its event in, asked at `askAt`.
struct TimedCase {
    double askAt;
    bool succeeds;
    // GoogleTest prints a failing parameter through this operator; without it the message would
    // show the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& os, const TimedCase& c) {
        return os << "asked at " << c.askAt;
    }
};

class TimedMissionTest : public MissionTest, public ::testing::WithParamInterface<TimedCase> {};

// The end time is 5 + 10 = 15. Asked at 15.0 the mission still succeeds, so the limit is
// inclusive; asked at 15.1 it fails, although its event came in at 5. What decides is the time of
// asking, not the time of the event, and the failed text still shows the count 1/1.
TEST_P(TimedMissionTest, CanSucceedUpToItsEndTimeAndFailsAfter) {
    Data(Kind::CLIMB_LADDER)->timeBased = true;
    Data(Kind::CLIMB_LADDER)->missionTime = 10;
    UntilGameTime(5);
    auto mission = StartNow(Kind::CLIMB_LADDER);
    events->LogEvent(EventOf(Kind::CLIMB_LADDER));
    UntilGameTime(GetParam().askAt);

    EXPECT_TRUE(mission->HasFinished());
    EXPECT_EQ(mission->succeeded, GetParam().succeeds);
    EXPECT_EQ(score.total, GetParam().succeeds ? 100 : 0);
    EXPECT_EQ(manager->completeMissionCounter, GetParam().succeeds ? 1 : 0) << "a failure counts nothing";
    EXPECT_EQ(mission->GetScreenText(), GetParam().succeeds ? "1/1 - Success!" : "1/1 - Failed.");
}

// Test names may hold letters, digits and underscores, so the second case is named 15_1 and not
// 15.1.
INSTANTIATE_TEST_SUITE_P(AtAndPastTheEnd, TimedMissionTest,
                         ::testing::Values(TimedCase{15.0, true}, TimedCase{15.1, false}),
                         [](const auto& test) { return test.param.succeeds ? "AskedAt15" : "AskedAt15_1"; });

TEST_F(MissionTest, UntimedMissionNeverFails) {
    auto mission = StartNow(Kind::PICKUP_LETTER);
    ASSERT_FALSE(mission->timeBased) << "objective data without a time limit";
    UntilGameTime(300);
    EXPECT_FALSE(mission->Fail());
    EXPECT_FALSE(mission->HasFinished());
    Report(Kind::PICKUP_LETTER);
    EXPECT_TRUE(mission->succeeded);
}

TEST_F(MissionTest, CountsFromItsScheduledStartAndRegistersOnce) {
    auto mission = MakeObjectiveKind(Kind::KILL_PILOT);
    // Five required events keep the mission open throughout, since the count reaches no more than
    // three here.
    mission->minEvents = 5;
    manager->InitialiseMission(mission, 0);
    events->LogEvent(EventOf(Kind::KILL_PILOT));
    EXPECT_FALSE(mission->HasFinished()) << "waiting to start";
    Seconds(3);
    ASSERT_TRUE(mission->active);
    EXPECT_EQ(mission->count, 1) << "the kill before the start counts";
    EXPECT_EQ(TextOf(Row(*mission).textEventCount), "1/5");

    events->LogEvent(EventOf(Kind::KILL_PILOT));
    // The saved end time is compared after another second has passed, so a second start that
    // worked it out again from the clock would give a different value.
    const double endTime = mission->endTime;
    Seconds(1);
    mission->StartMission();
    EXPECT_EQ(mission->count, 2) << "a second start keeps the count";
    EXPECT_EQ(mission->endTime, endTime);
    // A second registration would count this event twice and take the count from 2 to 4.
    events->LogEvent(EventOf(Kind::KILL_PILOT));
    EXPECT_EQ(mission->count, 3) << "and does not register a second time";

    // A mission made later counts from its own start, not what the first one heard.
    auto later = StartNow(Kind::KILL_PILOT);
    EXPECT_EQ(later->count, 0);
}

TEST_F(MissionTest, AnObjectiveDoneBeforeItStartsSucceedsAsItStarts) {
    auto mission = MakeObjectiveKind(Kind::PICKUP_KEY);
    mission->SetScoreListener(&score);
    manager->InitialiseMission(mission, 0);
    Report(Kind::PICKUP_KEY);
    // The two waits bracket the start: at 2.9 seconds the mission is still inactive, and the last
    // tenth completes the three seconds.
    Seconds(2.9);
    EXPECT_FALSE(mission->active);
    Seconds(0.1);
    EXPECT_TRUE(mission->succeeded) << "no further event is needed";
    EXPECT_EQ(manager->completeMissionCounter, 1);
    EXPECT_TRUE(Row(*mission).CheckBox->activeSelf());
    EXPECT_TRUE(banner->gameObject().activeSelf());
}

TEST_F(MissionTest, WithoutSuccessUiASuccessScoresAndCountsButShowsNothing) {
    // The flag turns off the check mark, the banner, the sound and iscompleteObjective together;
    // the score and the manager's counter do not depend on it.
    Data(Kind::WEAR_CLOTHES)->isShowSuccessUI = false;
    auto mission = StartNow(Kind::WEAR_CLOTHES);
    Report(Kind::WEAR_CLOTHES);
    EXPECT_TRUE(mission->succeeded);
    EXPECT_EQ(score.total, 100);
    EXPECT_EQ(manager->completeMissionCounter, 1);
    EXPECT_FALSE(Row(*mission).CheckBox->activeSelf());
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_FALSE(mission->iscompleteObjective);
    EXPECT_TRUE(Played().empty());
}

TEST_F(MissionTest, ScreenTextsForWaitingRunningAndFinishedMissions) {
    auto waiting = MakeObjectiveKind(Kind::ESCAPE_TUNEL);
    manager->InitialiseMission(waiting, 0);
    Seconds(0.5);
    // Half a second of the three-second wait has passed, which leaves 2.5.
    EXPECT_EQ(waiting->GetScreenText(), "0/1 - Begins in 2.5");

    Data(Kind::KILL_3_WATCH_GUARD)->timeBased = true;
    Data(Kind::KILL_3_WATCH_GUARD)->missionTime = 13;
    Data(Kind::KILL_3_WATCH_GUARD)->minEvents = 3;
    auto running = StartNow(Kind::KILL_3_WATCH_GUARD);
    Report(Kind::KILL_3_WATCH_GUARD);
    Seconds(1);
    // One second of the 13 is used, so 12.0 remains. Once the mission has succeeded, the result
    // takes the place of the time.
    EXPECT_EQ(running->GetScreenText(), "1/3 12.0");
    Report(Kind::KILL_3_WATCH_GUARD);
    Report(Kind::KILL_3_WATCH_GUARD);
    EXPECT_EQ(running->GetScreenText(), "3/3 - Success!");
}

// A number format with a decimal comma and groups of three digits, to show which parts of the
// global locale reach the text.
class CommaDecimals : public std::numpunct<char> {
  protected:
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(MissionTest, RemainingTimeHasOneDecimalInTheCurrentLocale) {
    Mission mission;
    // With the clock at 17.46, an end at 20 leaves 2.54 and reads 2.5; an end at 21.5 leaves 4.04
    // and keeps its zero as 4.0. An end already past gives a negative number rather than zero.
    rt().Time().time = 17.46;
    EXPECT_EQ(mission.GetRemainingTime(20), "2.5");
    EXPECT_EQ(mission.GetRemainingTime(21.5), "4.0");
    EXPECT_EQ(mission.GetRemainingTime(15.96), "-1.5");

    // The new locale owns the facet and deletes it, so there is no delete here. The global locale
    // is shared by the whole process, so the previous one is put back for the tests that follow.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(mission.GetRemainingTime(20), "2,5");
    // The remainder is 1317.46 - 17.46 = 1300; with grouping applied it would read 1,300,0.
    EXPECT_EQ(mission.GetRemainingTime(1317.46), "1300,0") << "no digit grouping";
    std::locale::global(previous);
}

}  // namespace
