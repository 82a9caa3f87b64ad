/*
 * Drives one run of the engine: the constructor builds the services, Boot brings in the first
 * scene and RunFrame takes the components through a fixed sequence of steps. Components join the
 * dispatch lists through Register and get Start from a queue before their frame calls begin.
 * Destruction happens in two stages: Destroy marks an object and queues it, and
 * ProcessDestructions runs the teardown hooks and frees it near the end of the frame. Lists that
 * can change while they are walked are handled by swapping queues, leaving null slots and indexing
 * instead of iterating.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
std::thread::id g_mainThread;

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      trace_(std::make_unique<Trace>(time_)),
      random_(options_.seed.value_or(ClockSeed())) {
    // The earlier runtime is remembered so the destructor can make it current again. This one
    // becomes current before the services below are built, so Current() already answers with it
    // during their construction.
    previous_ = g_current;
    g_current = this;
    g_mainThread = std::this_thread::get_id();
    types_ = std::make_unique<TypeRegistry>();
    content_ = std::make_unique<ContentLoader>(*this, options_.contentDir);
    scenes_ = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
    // Runs while this runtime is still current, so OnDisable and OnDestroy hooks can still reach
    // it through Current().
    Shutdown();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        Log::Error("no runtime exists");
        std::abort();
    }
    return *g_current;
}

Runtime* Runtime::TryCurrent() {
    return g_current;
}

Runtime* Runtime::CurrentOnThisThread() {
    return g_current && std::this_thread::get_id() == g_mainThread ? g_current : nullptr;
}

void Runtime::ResetTypeStatics() {
    types_->ResetStatics();
}

void Runtime::Boot() {
    if (scenes_->buildList().empty()) {
        Log::Error("the build list is empty; nothing to boot");
        return;
    }
    // LoadScene only queues the request; ProcessLoads carries it out here, so the first frame
    // already finds the scene in place.
    scenes_->LoadScene(0, LoadSceneMode::Single);
    scenes_->ProcessLoads();
}

void Runtime::RunFrame(double dt, const InputFrame& input) {
    // 1. Time.
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // Only the scaled clock follows timeScale: a dt of 0.02 at timeScale 0.5 gives a deltaTime of
    // 0.01, while unscaledTime still advances by 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.frameCount += 1;
    // 2. Pending first-frame steps.
    RunStarts();
    // 3. Physics.
    RunPhysics();
    // 4. Input and work posted from other threads.
    input_.BeginFrame(input);
    mainThread_.Drain();
    NotifyModules(FramePhase::Input);
    // A second pass, so components enabled during physics, by drained work or by a module's input
    // step get Start before this frame's Update.
    RunStarts();
    // 5. Update.
    ForEachRunning(ListOf(FrameCall::Update), [](Component& c) { c.Update(); });
    // 6. Timed tasks.
    NotifyModules(FramePhase::BeforeTasks);
    tasks_.ResumeDue();
    // 7. LateUpdate.
    ForEachRunning(ListOf(FrameCall::LateUpdate), [](Component& c) { c.LateUpdate(); });
    // 8. Scene loading.
    scenes_->ProcessLoads();
    // 9. Deferred destructions.
    ProcessDestructions();
    // Must follow the destructions, because a scene is dropped only once its roots have been
    // detached.
    scenes_->RemoveUnloaded();
    CompactComponents();
    NotifyModules(FramePhase::EndOfFrame);
    if (quitRequested_ && !quitDelivered_) {
        quitDelivered_ = true;
        ForEachRunning(kEvery, [](Component& c) { c.OnApplicationQuit(); });
    }
}

void Runtime::RunStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> starts;
        // Start may enable further components and so add to pendingStarts_. Swapping keeps this
        // walk stable, and the outer loop goes on until no new ones appear.
        starts.swap(pendingStarts_);
        for (const auto& ref : starts) {
            Component* c = ref.Get();
            // A component that is disabled by now is dropped from the queue, so it must be queued
            // again to get its Start.
            if (!c || c->started_ || !c->enabledCalled_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Runtime::RunPhysics() {
    // At most a third of a second of steps per frame, so a stalled frame cannot snowball.
    fixedAccumulator_ = std::min(fixedAccumulator_ + time_.deltaTime, 1.0 / 3.0 + time_.fixedDeltaTime);
    // With a fixed step of 0.02 and a deltaTime of 0.05, two steps run and 0.01 is carried to the
    // next frame. The epsilon lets a step run when rounding leaves the sum a hair short.
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        // Code in a fixed step reads the step length from deltaTime, so the frame's value is put
        // aside and restored after each step.
        const double frameDelta = time_.deltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ForEachRunning(ListOf(FrameCall::FixedUpdate), [](Component& c) { c.FixedUpdate(); });
        NotifyModules(FramePhase::PhysicsStep);
        time_.deltaTime = frameDelta;
        time_.inFixedStep = false;
    }
}

template <class Fn>
void Runtime::ForEachRunning(std::size_t list, Fn&& fn) {
    const std::vector<Component*>& components = dispatch_[list];
    const std::size_t n = components.size();  // components registered during the walk wait a frame
    // Callbacks may register components and reallocate the vector, so the walk uses indices, not
    // iterators. Slots emptied by Unregister read as null.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components[i];
        if (c && c->enabledCalled_ && c->started_ && !c->IsDestroyed()) fn(*c);
    }
}

void Runtime::NotifyModules(FramePhase phase) {
    for (auto& [type, module] : modules_) module->OnFrame(phase);
}

void Runtime::Register(Component& c) {
    if (c.registered_) return;
    c.registered_ = true;
    // The component joins the list of every component and one list for each frame call it takes,
    // noting its slot in each so that Unregister needs no search.
    for (std::size_t list = 0; list < dispatch_.size(); ++list) {
        if (list != kEvery && !c.Takes(static_cast<FrameCall>(list))) continue;
        c.dispatchIndex_[list] = static_cast<std::uint32_t>(dispatch_[list].size());
        dispatch_[list].push_back(&c);
    }
}

void Runtime::Unregister(Component& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    for (std::size_t list = 0; list < dispatch_.size(); ++list) {
        std::vector<Component*>& components = dispatch_[list];
        const std::uint32_t at = c.dispatchIndex_[list];
        // The index means nothing for a list the component did not join, so the slot must really
        // hold it. Writing null instead of erasing keeps running walks and the other components'
        // indices valid.
        if (at < components.size() && components[at] == &c) {
            components[at] = nullptr;
            componentsDirty_ = true;
        }
    }
}

void Runtime::QueueStart(Component& c) {
    pendingStarts_.emplace_back(&c);
}

void Runtime::Quit() {
    quitRequested_ = true;
}

void Runtime::Destroy(Object* object) {
    // A second Destroy on the same object does nothing, so it is queued once.
    if (!object || object->destroyed_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->MarkDestroyedRecursive();
    } else {
        object->destroyed_ = true;
        if (auto* c = dynamic_cast<Component*>(object)) tasks_.StopAll(c);
    }
    pendingDestroy_.emplace_back(object);
}

void Runtime::ProcessDestructions() {
    auto teardownComponent = [this](Component& c) {
        tasks_.StopAll(&c);
        if (c.enabledCalled_) {
            // Cleared before the hook runs, so OnDisable is not called again if the component is
            // torn down twice, once by itself and once with its object.
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        if (c.awoken_) c.OnDestroy();
        Unregister(c);
    };
    std::function<void(GameObject&)> teardownObject = [&](GameObject& go) {
        go.activeInHierarchy_ = false;
        // Hooks may add components or children, so the size is read again on each pass and late
        // additions are torn down too.
        for (std::size_t i = 0; i < go.components_.size(); ++i) teardownComponent(*go.components_[i]);
        for (std::size_t i = 0; i < go.children_.size(); ++i) teardownObject(*go.children_[i]);
    };
    while (!pendingDestroy_.empty()) {
        // OnDestroy may destroy more objects; they land in the emptied queue and are handled by
        // the next round of the outer loop.
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (const auto& ref : batch) {
            // The queued objects are already marked destroyed, so the lookup has to accept that
            // mark.
            Object* object = ref.GetEvenIfDestroyed();
            if (!object) continue;  // freed with its parent already
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                teardownObject(*go);
                std::unique_ptr<GameObject> owned;
                if (go->parent_) {
                    // Detaching hands over ownership, so the object and its subtree are freed at
                    // the reset below, after the hooks have run.
                    owned = go->parent_->DetachChild(go);
                } else if (go->scene_) {
                    owned = go->scene_->DetachRoot(go);
                }
                // Objects never placed anywhere are owned by their creator.
                if (owned) owned.reset();
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                teardownComponent(*c);
                if (c->owner_) {
                    auto& list = c->owner_->components_;
                    std::erase_if(list, [c](const auto& p) { return p.get() == c; });
                }
            }
        }
    }
}

void Runtime::CompactComponents() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    for (std::size_t list = 0; list < dispatch_.size(); ++list) {
        std::vector<Component*>& components = dispatch_[list];
        // Order is kept while slots move: [A, null, B] becomes [A, B], and B's index goes from 2
        // to 1.
        std::erase(components, nullptr);
        for (std::size_t i = 0; i < components.size(); ++i)
            components[i]->dispatchIndex_[list] = static_cast<std::uint32_t>(i);
    }
}

void Runtime::Shutdown() {
    for (auto& [type, module] : modules_) module->OnShutdown();
    tasks_.Clear();
    scenes_->UnloadEverything();
    ProcessDestructions();
    scenes_->RemoveUnloaded();
    // Teardown hooks may have started new tasks, so the scheduler is emptied a second time.
    tasks_.Clear();
}

}  // namespace engine
