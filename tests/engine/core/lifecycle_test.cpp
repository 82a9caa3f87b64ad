/*
 * Pins down when and in what order the runtime calls component methods. Probe components append
 * "label:step" strings to a log, and the tests drain it after each action and compare it with the
 * exact sequence expected. Time moves by hand in frames of 1/60 s, and a test sets the fixed step
 * to get one physics step per frame or none. The later tests also cover which frame calls a
 * component takes part in, what a parent's state does to its children, and the order of a scene's
 * top-level objects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSetup.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace {

using engine::GameObject;

// Components find the log through this global because AddComponent builds them without arguments.
// It is set only between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

class LifecycleProbe : public engine::Component {
  public:
    std::string label = "p";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    // The null check matters after TearDown: the fixture's runtime is destroyed later than that,
    // and a step reported then must not reach the log.
    void Note(const char* step) {
        if (g_log) g_log->push_back(label + ":" + step);
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log = &log;
        engine::SetupEngine(rt);
    }
    void TearDown() override { g_log = nullptr; }
    void Frame() { rt.RunFrame(1.0 / 60.0); }
    // Hands over the entries and leaves the log empty, so each check sees only what happened since
    // the previous one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    // Has to be declared before scene, which is initialized from it, and after log, so that the
    // log outlives the runtime.
    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::Scene& scene = rt.Scenes().CreateScene("Test");
};

TEST_F(LifecycleTest, OrderWithinAFrameAndAtDestruction) {
    GameObject& go = scene.CreateObject("A");
    go.AddComponent<LifecycleProbe>();
    // Both steps run inside AddComponent on an active object; Start waits for the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));

    rt.Time().fixedDeltaTime = 1.0 / 60.0;  // one physics step per frame
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Start", "p:FixedUpdate", "p:Update", "p:LateUpdate"}));

    rt.Destroy(&go);
    EXPECT_TRUE(Take().empty()) << "destruction is deferred";
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:OnDisable", "p:OnDestroy"}))
        << "a destroyed object receives no more frame calls";
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
    GameObject& go = scene.CreateObject("A");
    // Must come before AddComponent, which would otherwise run Awake at once.
    go.SetActive(false);
    go.AddComponent<LifecycleProbe>();
    Frame();
    EXPECT_TRUE(Take().empty());

    go.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:OnDisable", "p:OnEnable"})) << "Awake runs once";
}

// Creates one object in the middle of a frame, during its own Update. The flag keeps later frames
// from adding more.
class Spawner : public engine::Component {
  public:
    void Update() override {
        if (spawned) return;
        spawned = true;
        auto& child = gameObject().scene()->CreateObject("Spawned");
        child.AddComponent<LifecycleProbe>().label = "child";
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsBeforeItsFirstUpdate) {
    rt.Time().fixedDeltaTime = 10;  // no physics steps
    scene.CreateObject("S").AddComponent<Spawner>();
    Frame();
    // The label is set after AddComponent returns, so the creation steps still read "p".
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    // The child got no LateUpdate in the frame that created it, although that phase was still to
    // come. Its frame calls begin here, with Start first.
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"child:Start", "child:Update", "child:LateUpdate"}));
}

class SelfDestroyer : public engine::Component {
  public:
    void Update() override { engine::Runtime::Current().Destroy(&gameObject()); }
};

// SelfDestroyer is added first, so its Update runs before the probe's. The probe has already had
// Start but loses Update and LateUpdate, and both leaving steps arrive within the same frame.
TEST_F(LifecycleTest, ObjectDestroyedMidFrameStopsAtOnce) {
    rt.Time().fixedDeltaTime = 10;
    GameObject& go = scene.CreateObject("A");
    go.AddComponent<SelfDestroyer>();
    go.AddComponent<LifecycleProbe>();
    Take();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Start", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_TRUE(scene.rootObjects().empty());
}

// Components that override only some frame calls: the runtime makes only those, still in creation
// order across the lists as components leave them.
class UpdateOnly : public engine::Component {
  public:
    // Unlike LifecycleProbe, this class and the two below write without a null check, so their
    // frames may run only while the fixture's log is set.
    void Update() override { g_log->push_back("u:Update"); }
};
class LateFromBase : public UpdateOnly {
  public:
    void LateUpdate() override { g_log->push_back("l:LateUpdate"); }
};
// The override is private by class default, so it cannot be named from outside the class; the
// check for overrides has to count it all the same.
class PrivateFixed : public engine::Component {
    void FixedUpdate() override { g_log->push_back("f:FixedUpdate"); }
};
class Quiet : public engine::Component {};

TEST_F(LifecycleTest, FrameCallsGoOnlyToTheirOverridesInCreationOrder) {
    using engine::Component;
    using engine::FrameCall;
    // FrameCallsOf returns a mask with one bit per call, and the enum value is the bit's position:
    // a value of 2 would test the bit worth 4.
    const auto takes = [](std::uint8_t calls, FrameCall call) {
        return (calls >> static_cast<int>(call)) & 1;
    };
    EXPECT_EQ(Component::FrameCallsOf<Quiet>(), 0);
    EXPECT_TRUE(takes(Component::FrameCallsOf<PrivateFixed>(), FrameCall::FixedUpdate))
        << "an override out of sight still counts";
    EXPECT_FALSE(takes(Component::FrameCallsOf<UpdateOnly>(), FrameCall::LateUpdate));
    EXPECT_TRUE(takes(Component::FrameCallsOf<LateFromBase>(), FrameCall::Update))
        << "inherited from its base";

    rt.Time().fixedDeltaTime = 1.0 / 60.0;
    GameObject& go = scene.CreateObject("A");
    go.AddComponent<UpdateOnly>();
    auto& first = go.AddComponent<LifecycleProbe>();
    first.label = "1";
    go.AddComponent<LateFromBase>();
    go.AddComponent<PrivateFixed>();
    EXPECT_FALSE(go.AddComponent<Quiet>().Takes(FrameCall::Update));
    // Made without its class in sight: every call, as before the runtime knew better.
    EXPECT_TRUE(go.AddComponent(std::make_unique<Quiet>()).Takes(FrameCall::LateUpdate));
    go.AddComponent<LifecycleProbe>().label = "2";
    // The first frame also brings the probes' Start entries, so it is run and thrown away to leave
    // a steady frame for the comparison.
    Frame();
    Take();
    // Destroys the one component, not its object, so the others on it keep running.
    rt.Destroy(&first);
    // Calls are grouped by phase, and within a phase they follow creation order. "u:Update"
    // appears twice because LateFromBase inherits that method from UpdateOnly.
    const std::vector<std::string> frame{"f:FixedUpdate", "2:FixedUpdate", "u:Update",    "u:Update",
                                         "2:Update",      "l:LateUpdate",  "2:LateUpdate"};
    Frame();
    // In the frame after Destroy, component "1" already gets no frame calls; its two leaving steps
    // come after everyone else's work.
    std::vector<std::string> leaving = frame;
    leaving.insert(leaving.end(), {"1:OnDisable", "1:OnDestroy"});
    EXPECT_EQ(Take(), leaving);
    Frame();
    EXPECT_EQ(Take(), frame) << "the lists closed up behind the component that left";
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
    GameObject& parent = scene.CreateObject("P");
    auto child = std::make_unique<GameObject>("C");
    child->AddComponent<LifecycleProbe>();
    GameObject& c = parent.AddChild(std::move(child));
    Take();
    parent.SetActive(false);
    // The child's own flag stays true; its effective state comes from the parent.
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:OnDisable"}));
    // FindPath reaches the child even though its parent is inactive.
    EXPECT_EQ(scene.FindPath("P/C"), &c);
    EXPECT_EQ(rt.Scenes().Find("P/C"), nullptr) << "Find only sees active objects";
}

}  // namespace

namespace {

std::vector<std::string> RootNames(const engine::Scene& scene) {
    std::vector<std::string> names;
    for (const auto& root : scene.rootObjects()) names.push_back(root->name());
    return names;
}

// Top-level objects leave the root list from anywhere in it (destroyed, parented, moved to the
// survive-loads scene) and the rest keep their order, also when more join in between.
TEST_F(LifecycleTest, RootsKeepTheirOrderAsOthersLeave) {
    std::vector<GameObject*> roots;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) roots.push_back(&scene.CreateObject(name));
    rt.Destroy(roots[1]);
    rt.Destroy(roots[4]);
    // After this frame roots[1] and roots[4] point to destroyed objects, so the steps below use
    // only the other four.
    Frame();
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"A", "C", "D", "F"}));

    // From A, C, D, F: A leaves to become a child of D, G joins at the end, and C moves to another
    // scene, which leaves D, F, G.
    roots[0]->SetParent(roots[3]);
    scene.CreateObject("G");
    rt.Scenes().DontDestroyOnLoad(*roots[2]);
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"D", "F", "G"}));
    EXPECT_EQ(scene.FindPath("D/A"), roots[0]);
    EXPECT_EQ(scene.FindPath("C"), nullptr);

    // Without a parent, A rejoins at the end of the list and not at its old place: D, F, G, A.
    // Destroying F then gives D, G, A.
    roots[0]->SetParent(nullptr);
    rt.Destroy(roots[5]);
    Frame();
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"D", "G", "A"}));
    EXPECT_EQ(scene.FindPath("A"), roots[0]);
}

}  // namespace
