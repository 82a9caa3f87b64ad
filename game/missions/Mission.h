#pragma once
// One objective while it runs in a stage: listens to one named event, counts it, and succeeds once it
// has counted enough; a timed mission fails when its clock runs out first. Each objective kind is a
// subclass that only fills the fields in its constructor; every operation lives here.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/missions/IGameEventListener.h"
#include "game/missions/IScoreListener.h"
#include "game/missions/InterfaceRef.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

class MissionObjective;
class ObjectiveDisplay;

namespace Quellmar::MissionSystem {

class EventManager;

class Mission : public IGameEventListener {
  public:
    Mission();
    explicit Mission(EventManager* eventManager);
    ~Mission() override;
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    // The count of a listed objective that has not started yet.
    static constexpr const char* kNotStartedText = "soon";

    // Events counted since the mission was scheduled to start (or since it started, without a delay).
    int count = 0;
    // Game time at which a timed mission runs out; 0 after it was stopped. Kept as a double, like the
    // engine's clock, so "exactly at endTime" compares as the designer expects.
    double endTime = 0;
    // Seconds allowed to a timed mission, counted from its start.
    float missionTime = 0;
    // Game time at which the mission is due to start.
    double delayedStartTime = 0;
    std::string eventType;
    // The objective's title text.
    std::string descriptionVerb;
    // The objective's description text.
    std::string descriptionNoun;
    int minEvents = 0;
    // Points handed out on success, also shown as the reward.
    int score = 0;
    bool timeBased = true;
    // Free text; read by no behaviour.
    std::string description;
    // Set once at success, never cleared.
    bool succeeded = false;
    // The mission's row in the on-screen objective list, made at the first start.
    engine::Ref<engine::GameObject> ObjectiveUI;
    std::shared_ptr<engine::Sprite> icon;
    // Read by no behaviour of the mission.
    std::shared_ptr<engine::Sprite> detailIcon;
    std::shared_ptr<engine::AudioClip> successSoundclip;
    // Running: listening and counting.
    bool active = false;
    // Finished and waiting to be retired.
    bool dying = false;
    // Copied from the objective data; read by no behaviour.
    bool isdependable = false;
    // Success ticks the row and pops up the banner.
    bool isShowSuccessUI = true;
    // Position in the order in which the manager created the missions.
    int missionIndex = 0;
    engine::Ref<ObjectiveDisplay> objectiveDisplay;
    // Success was shown on the row.
    bool iscompleteObjective = false;
    // The objective data the mission was made from.
    std::shared_ptr<MissionObjective> missionObjective;
    // Copied from the objective data; read by no behaviour.
    std::shared_ptr<MissionObjective> DependMissionObjective;

    // The stage's event manager, set by the mission manager.
    EventManager* eventManager() const;
    void SetEventManager(EventManager* manager);
    // Receiver of the score; may be absent.
    IScoreListener* scoreListener() const { return scoreListener_.Get(); }
    void SetScoreListener(IScoreListener* listener) { scoreListener_ = listener; }

    // Counts one event.
    void RegisterEvent() override;

    // "count/minEvents", for example 2/3.
    virtual std::string GetDescription() const;
    // One line for the debug list of missions: counts, then success, failure, the clock or the start delay.
    virtual std::string GetScreenText();
    // Due to start `delayStart` seconds of game time from now; counts its events from now on, so what
    // the player does before the objectives start is credited at the start. Its row is listed from
    // now, its count reading kNotStartedText until the start.
    virtual void SetDelayedStart(float delayStart);
    // Starts running (once), listening unless it already does, and fills the objective's row (making
    // it when there is none yet).
    virtual void StartMission();
    // Writes a trace line only.
    virtual void Setup();
    // Does nothing.
    virtual void Update();
    // True once the goal is reached in time; the first true performs the success effects.
    virtual bool Success();
    // True when a running, not succeeded, timed mission is past its end time.
    virtual bool Fail();
    // Success(), else Fail().
    virtual bool HasFinished();
    // Hands the score to the score listener, when there is one.
    virtual void AddScore();
    virtual bool IsComplete() const { return succeeded; }
    // Writes the row's count, description and title texts again.
    virtual void RefreshUI();

    // Whether game time is past endTime.
    bool OverTime() const;
    // (time - game time) with one decimal in the current locale: 4.0, -1.5.
    std::string GetRemainingTime(double time) const;
    // Stops listening and marks the mission not running; the row stays as it is.
    void StopMission();
    // The first part of StartMission without its check of `active`.
    void ActivateMission();

    // A fresh mission of exactly this class, made with its parameterless constructor; nullptr when the
    // class cannot be made that way.
    virtual std::shared_ptr<Mission> CreateFresh() const;
    // The objective kind's name for the trace ("PICKUP_KEY"), or "Mission".
    virtual std::string_view KindName() const { return "Mission"; }

    // Writes a `mission` trace record {index, kind, status}.
    void RecordStatus(std::string_view status) const;

  private:
    // Unless already registered with the stage's event manager: count from 0 and register.
    void ListenFromNow();
    void Register();
    void MakeObjectiveRow();
    void ShowSuccess();
    static double GameTime();

    engine::Ref<EventManager> eventManager_;
    InterfaceRef<IScoreListener> scoreListener_;
    // The event manager this mission registered with, so it can withdraw when it goes away.
    engine::Ref<EventManager> registeredWith_;
    bool failRecorded_ = false;
};

}  // namespace Quellmar::MissionSystem
