// A mission decides success only when asked (by the manager after an event, or by a debug display):
// the first true answer performs every success effect, and later answers return before any effect.
#include "game/missions/Mission.h"

#include <charconv>
#include <locale>
#include <typeinfo>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "engine/media/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/EventManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/MissionSuccessUI.h"
#include "game/missions/ObjectiveDisplay.h"

namespace Quellmar::MissionSystem {

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    // A text that is not there is skipped, so a row or banner may lack some of its texts.
    if (engine::Text* t = text.Get()) t->text = value;
}

}  // namespace

Mission::Mission() = default;

Mission::Mission(EventManager* eventManager) : eventManager_(eventManager) {}

Mission::~Mission() {
    // A mission that goes away while still registered (its stage torn down) withdraws, so the event
    // manager never calls a dead listener.
    if (EventManager* manager = registeredWith_.Get()) manager->RemoveListenerEverywhere(this);
}

EventManager* Mission::eventManager() const {
    return eventManager_.Get();
}

void Mission::SetEventManager(EventManager* manager) {
    eventManager_ = manager;
}

double Mission::GameTime() {
    return engine::Time().time;
}

void Mission::RecordStatus(std::string_view status) const {
    engine::Runtime::Current().GetTrace().Record(
        "mission",
        {{"index", missionIndex}, {"kind", std::string(KindName())}, {"status", std::string(status)}});
}

// Only counts; the goal is judged when Success() is asked. Events before the start and beyond the
// goal count too, so the description can read 4/3.
void Mission::RegisterEvent() {
    ++count;
}

std::string Mission::GetDescription() const {
    return std::to_string(count) + "/" + std::to_string(minEvents);
}

std::string Mission::GetRemainingTime(double time) const {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, time - GameTime(), std::chars_format::fixed, 1);
    // A number too long for the buffer yields an empty text.
    if (ec != std::errc()) return {};
    std::string text(buffer, end);
    // Only the decimal separator follows the locale; fixed-point text has no digit grouping.
    const char separator = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
    if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = separator;
    return text;
}

std::string Mission::GetScreenText() {
    std::string text = GetDescription();
    // Asking here can be the first true answer, so merely building this line may hand out the
    // score and show the banner.
    if (Success()) return text + " - Success!";
    if (Fail()) return text + " - Failed.";
    if (timeBased && active) text += " " + GetRemainingTime(endTime);
    if (active) return text;
    return text + " - Begins in " + GetRemainingTime(delayedStartTime);
}

void Mission::SetDelayedStart(float delayStart) {
    // Only stored for display: nothing in this class starts the mission when that time comes;
    // StartMission must be called.
    delayedStartTime = GameTime() + delayStart;
    // A key taken or a gate opened before the objectives start must still count: the key is used up,
    // and an objective that missed it would leave the stage unwinnable.
    ListenFromNow();
    // The objective panel lists the stage's objectives from its first frame, not yet started ones
    // marked as such.
    if (!ObjectiveUI) MakeObjectiveRow();
    // Has to follow the making of the row, which writes the real count. StartMission later puts
    // the count back through RefreshUI.
    if (ObjectiveDisplay* display = objectiveDisplay.Get()) SetText(display->textEventCount, kNotStartedText);
}

void Mission::ListenFromNow() {
    const EventManager* manager = EventManager::instance.Get();
    // Already registered means the count so far is kept, and the mission is not entered twice,
    // which would count each event double.
    if (manager && manager->HasListener(eventType, this)) return;
    count = 0;
    Register();
}

void Mission::Register() {
    EventManager* manager = EventManager::instance.Get();
    if (!manager) {
        engine::Log::Error("mission '{}' cannot listen: the level has no event manager", eventType);
        return;
    }
    manager->AddListenerToEvent(eventType, this);
    // Remembered apart from the static instance, so the destructor withdraws from the manager that
    // really holds this pointer, even if another has become the instance.
    registeredWith_ = manager;
}

void Mission::StartMission() {
    if (!active) {
        // After a delayed start this changes nothing, so a key taken during the delay still stands
        // at 1/1 when the mission starts.
        ListenFromNow();
        // The clock runs from the start, not from the scheduling: started at 10 with 30 seconds
        // allowed, the mission ends at 40.
        endTime = GameTime() + missionTime;
        active = true;
        RecordStatus("started");
    }
    if (!ObjectiveUI) {
        MakeObjectiveRow();
    } else {
        // The row was made by SetDelayedStart or an earlier start; this replaces kNotStartedText
        // with the count.
        RefreshUI();
    }
}

void Mission::MakeObjectiveRow() {
    MissionManager* manager = MissionManager::instance.Get();
    engine::GameObject* parent = manager ? manager->objectiveUITextTransform.Get() : nullptr;
    const engine::Prefab* rowTemplate = missionObjective ? missionObjective->ObjectiveUI.get() : nullptr;
    // Without a row the mission still runs and can succeed. ObjectiveUI stays null, so the next
    // StartMission tries again.
    if (!parent || !rowTemplate) {
        engine::Log::Error("mission {} ('{}') has no objective row: {}", missionIndex, descriptionVerb,
                           !parent ? "the mission manager has no objectiveUITextTransform"
                                   : "its objective data has no ObjectiveUI template");
        return;
    }
    engine::GameObject& row = engine::Instantiate(*rowTemplate, *parent);
    // Rows of one template would share a name; the index keeps their paths apart.
    row.SetName(row.name() + "_" + std::to_string(missionIndex));
    // Stored before the display is checked, so a template without ObjectiveDisplay does not
    // produce another row at the next start.
    ObjectiveUI = &row;
    objectiveDisplay = row.GetComponent<ObjectiveDisplay>();
    ObjectiveDisplay* display = objectiveDisplay.Get();
    if (!display) {
        engine::Log::Error("objective row template '{}' has no ObjectiveDisplay", rowTemplate->path());
        return;
    }
    if (engine::Image* image = display->icon.Get()) image->sprite = icon;
    if (engine::GameObject* box = display->CheckBox.Get()) box->SetActive(false);
    display->Index = missionIndex;
    SetText(display->textEventCount, GetDescription());
    SetText(display->disscriptionText, descriptionNoun);
    SetText(display->TitleText, descriptionVerb);
    SetText(display->RewardText, std::to_string(score));
}

void Mission::StopMission() {
    if (EventManager* manager = EventManager::instance.Get()) {
        manager->RemoveListenerFromEvent(eventType, this);
    }
    // succeeded is left as it is: after a success IsComplete() still answers true, while Success()
    // answers false because the mission is no longer active.
    endTime = 0;
    active = false;
    RecordStatus("retired");
}

void Mission::ActivateMission() {
    engine::Log::Debug("mission {} activated (active was {})", missionIndex, active);
    ListenFromNow();
    // Cleared even when the mission was already listening, so events credited during a delay are
    // dropped here, whereas StartMission keeps them.
    count = 0;
    endTime = GameTime() + missionTime;
    active = true;
    RecordStatus("started");
}

bool Mission::OverTime() const {
    // Looks at the clock alone, whether or not the mission is timed, active or already won. After
    // StopMission endTime is 0, so this soon reads true.
    return GameTime() > endTime + engine::kTimeEpsilon;
}

bool Mission::Fail() {
    // A mission that succeeded cannot fail afterwards, however long it waits to be retired.
    if (!active || succeeded) return false;
    // Summed frame times drift by a hair; at exactly endTime the mission is still in time.
    const bool failed = timeBased && GameTime() > endTime + engine::kTimeEpsilon;
    // Fail() may be asked again and again; the flag keeps the trace to one record.
    if (failed && !failRecorded_) {
        failRecorded_ = true;
        RecordStatus("failed");
    }
    return failed;
}

bool Mission::Success() {
    if (!active) return false;
    if (succeeded) return true;
    // The clock is checked at the moment of asking. With endTime 40, a reached count succeeds when
    // asked at 40 and fails when asked at 41, even if the last event came earlier. With minEvents
    // 0 an active mission succeeds at the first question.
    if (count < minEvents || Fail()) return false;
    // Set before the effects, so that a call to Success() made from within them returns at once
    // instead of repeating them.
    succeeded = true;
    RecordStatus("succeeded");
    AddScore();
    // Comes after AddScore, so this mission's points are handed out before the stage is checked.
    if (MissionManager* manager = MissionManager::instance.Get()) manager->CheckStageClear();
    if (isShowSuccessUI) ShowSuccess();
    return true;
}

void Mission::ShowSuccess() {
    if (ObjectiveDisplay* display = objectiveDisplay.Get()) {
        // RegisterEvent does not touch the row, so the final count is written here.
        SetText(display->textEventCount, GetDescription());
        SetText(display->disscriptionText, descriptionNoun);
        SetText(display->TitleText, descriptionVerb);
        if (engine::GameObject* box = display->CheckBox.Get()) box->SetActive(true);
    }
    iscompleteObjective = true;

    MissionManager* manager = MissionManager::instance.Get();
    MissionSuccessUI* banner = manager ? manager->missionSuccessUI.Get() : nullptr;
    // By now the score is given and the row ticked; only the banner and its sound are left out.
    if (!banner) {
        engine::Log::Error("mission {} succeeded but the mission manager has no missionSuccessUI",
                           missionIndex);
        return;
    }
    // The banner belongs to the manager and is shared by its missions, so a later success
    // overwrites the icon and texts of an earlier one.
    banner->gameObject().SetActive(true);
    if (engine::Image* image = banner->icon.Get()) image->sprite = icon;
    SetText(banner->textEventCount, GetDescription());
    SetText(banner->discriptionText, descriptionNoun);
    SetText(banner->TextTitle, descriptionVerb);
    if (engine::Tweener* tween = banner->tweener.Get()) tween->SetEnabled(true);
    // The clip comes from the objective data, not from the mission's own successSoundclip; without
    // that data null is passed.
    banner->PLaySuccessSound(missionObjective ? missionObjective->successSoundclip : nullptr);
}

bool Mission::HasFinished() {
    // Success() goes first and may perform the success effects; Fail() is asked only when it
    // answers false.
    return Success() || Fail();
}

void Mission::AddScore() {
    if (IScoreListener* listener = scoreListener()) listener->AddScore(score);
}

void Mission::RefreshUI() {
    ObjectiveDisplay* display = objectiveDisplay.Get();
    if (!display) return;
    SetText(display->textEventCount, GetDescription());
    SetText(display->disscriptionText, descriptionNoun);
    SetText(display->TitleText, descriptionVerb);
}

void Mission::Setup() {
    engine::Log::Debug("mission {} set up", missionIndex);
}

void Mission::Update() {}

std::shared_ptr<Mission> Mission::CreateFresh() const {
    // The exact type is compared so that a subclass without its own override yields nullptr rather
    // than a plain Mission lacking the fields its constructor fills.
    if (typeid(*this) == typeid(Mission)) return std::make_shared<Mission>();
    return nullptr;
}

}  // namespace Quellmar::MissionSystem
