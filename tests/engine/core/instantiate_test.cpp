// Instantiating prefabs and live objects: hierarchy and fields copied, references inside the clone
// remapped to it, references outside kept, placement, and the clone going live at once.
#include "engine/core/Instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/ContentFixture.h"

namespace contenttest {
namespace {

using engine::GameObject;
using engine::Instantiate;
using engine::Quaternion;
using engine::Vector3;

// Not registered with the runtime's types, so cloning has no description to copy it by.
class Unlisted : public engine::Component {};

// Writes a guard prefab whose references all stay inside its own tree: to the root, to a child's
// component, from a record and from an event binding. A clone that still pointed into the template
// would therefore be noticed.
class InstantiateTest : public ContentTest {
  protected:
    InstantiateTest() {
        Write("assets/level.json", R"({"type": "LevelAsset", "count": 1})");
        Write("prefabs/guard.json", R"({"name": "Guard", "tag": "Enemy", "transform": {"position": [1, 2, 3]},
            "components": [{"type": "Mover", "speed": 4, "target": {"ref": "Guard"}, "buddy": {"ref": "Arm/Hand"},
                            "marker": {"ref": "Arm", "component": "Marker"}, "level": {"asset": "assets/level.json"},
                            "doors": [{"marker": {"ref": "Arm/Hand"}}],
                            "onDone": [{"target": "Arm/Hand", "component": "Mover", "method": "Ping"}]}],
            "children": [{"name": "Arm", "components": [{"type": "Marker", "id": 5}],
                          "children": [{"name": "Hand", "active": false, "components": [{"type": "Mover"}]}]}]})");
    }
    void Frame() { rt.RunFrame(1.0 / 60.0); }

    // Initialised after the ContentTest base, so rt already exists. Clones made without a parent
    // are expected to land in this scene.
    engine::Scene& live = rt.Scenes().CreateScene("Live");
};

TEST_F(InstantiateTest, PrefabCloneRemapsInternalReferencesAndGoesLive) {
    engine::PrefabRef prefab = content().LoadPrefab("prefabs/guard.json");
    ASSERT_NE(prefab, nullptr) << ::testing::PrintToString(Messages());
    // The position and rotation passed here replace the template's own placement of [1, 2, 3].
    GameObject& clone = Instantiate(*prefab, Vector3{5, 0, 2}, Quaternion::Euler(0, 90, 0));

    EXPECT_EQ(clone.name(), "Guard(Clone)");
    EXPECT_EQ(clone.tag(), "Enemy");
    EXPECT_EQ(clone.scene(), &live);
    EXPECT_EQ(clone.parent(), nullptr);
    EXPECT_EQ(clone.transform().localPosition, (Vector3{5, 0, 2}));
    EXPECT_NEAR(clone.transform().localEulerAngles().y, 90, 1e-3);
    GameObject* arm = clone.FindChild("Arm");
    GameObject* hand = clone.FindChild("Arm/Hand");
    // The path still says "Arm/Hand" without any "(Clone)", so asking for it also checks that the
    // children keep their names.
    ASSERT_NE(hand, nullptr) << "only the root is renamed";
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(arm->GetComponent<Marker>()->id, 5);

    auto* mover = clone.GetComponent<Mover>();
    const auto* templateMover = prefab->root().GetComponent<Mover>();
    EXPECT_FLOAT_EQ(mover->speed, 4);
    EXPECT_EQ(mover->TypeName(), "Mover");
    // The file says "Guard" while the clone is called "Guard(Clone)". The reference has to be
    // carried over by object, since a lookup by the old name would fail.
    EXPECT_EQ(mover->target.Get(), &clone);
    EXPECT_EQ(mover->buddy.Get(), hand->GetComponent<Mover>());
    EXPECT_EQ(mover->marker.Get(), arm->GetComponent<Marker>());
    EXPECT_EQ(mover->doors[0].marker.Get(), hand);
    EXPECT_EQ(mover->level, templateMover->level) << "assets are shared, not copied";

    mover->onDone.Invoke();
    // The template's Hand would log the same text, so this shows only that the call went through.
    // The next check, on the binding's target, shows that it was the clone's Hand that received
    // it.
    EXPECT_EQ(calls, (std::vector<std::string>{"Hand.Ping"}));
    EXPECT_EQ(mover->onDone.bindings[0].target.Get(), hand->GetComponent<Mover>());

    EXPECT_EQ(mover->awakeCount, 1) << "Awake runs at once";
    EXPECT_EQ(hand->GetComponent<Mover>()->awakeCount, 0) << "an inactive object does not wake";
    // Start has not run yet because no frame has passed since the clone was made, although Awake
    // already has.
    EXPECT_EQ(mover->startCount, 0);
    Frame();
    EXPECT_EQ(mover->startCount, 1) << "Start comes with the next frame";
    EXPECT_EQ(templateMover->awakeCount, 0) << "the template never wakes";
}

// The template sits at [1, 2, 3]. At the top level that becomes the world position; under a holder
// at [10, 0, 0] it stays the local position, so the world position becomes [11, 2, 3].
TEST_F(InstantiateTest, PrefabPlacementAtTheTopLevelOrUnderAParent) {
    engine::PrefabRef prefab = content().LoadPrefab("prefabs/guard.json");
    ASSERT_NE(prefab, nullptr);
    GameObject& top = Instantiate(*prefab);
    EXPECT_EQ(top.parent(), nullptr);
    EXPECT_EQ(top.transform().position(), (Vector3{1, 2, 3})) << "at the template's placement";

    GameObject& holder = live.CreateObject("Holder");
    holder.transform().localPosition = {10, 0, 0};
    GameObject& child = Instantiate(*prefab, holder);
    EXPECT_EQ(child.parent(), &holder);
    EXPECT_EQ(child.transform().localPosition, (Vector3{1, 2, 3})) << "keeping the local placement";
    EXPECT_EQ(child.transform().position(), (Vector3{11, 2, 3}));
    EXPECT_EQ(child.GetComponent<Mover>()->awakeCount, 1);
    EXPECT_EQ(child.GetComponent<Mover>()->target.Get(), &child);
}

// Clones a live object instead of a prefab. The mover refers once to an object outside the cloned
// tree and once to a component inside it, so both outcomes of remapping are checked in one clone.
TEST_F(InstantiateTest, LiveCloneKeepsOutsideReferencesAndLeavesOutUnregisteredComponents) {
    GameObject& outside = live.CreateObject("Outside");
    GameObject& holder = live.CreateObject("Holder");
    holder.transform().localPosition = {10, 0, 0};
    GameObject& original = holder.AddChild(std::make_unique<GameObject>("Original"));
    original.transform().localPosition = {1, 0, 0};
    GameObject& inner = original.AddChild(std::make_unique<GameObject>("Inner"));
    auto& innerMover = inner.AddComponent<Mover>();
    auto& mover = original.AddComponent<Mover>();
    mover.target = &outside;
    mover.buddy = &innerMover;
    // The enabled state belongs to the component and not to its own fields, so copying the fields
    // alone would lose it.
    mover.SetEnabled(false);
    original.AddComponent<Unlisted>();

    std::vector<std::string> errors;
    // The listener writes into a local vector by reference. It is removed right after the clone is
    // made, so that a later log line cannot reach the vector once the test has returned.
    engine::Log::SetListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    GameObject& clone = Instantiate(original);
    engine::Log::SetListener(nullptr);

    EXPECT_EQ(clone.parent(), nullptr);
    // The original is at local 1 under a holder at 10. The clone has no parent, so keeping the
    // same place in the world takes a local position of 11.
    EXPECT_EQ(clone.transform().localPosition, (Vector3{11, 0, 0})) << "at the original's world placement";
    auto* cloneMover = clone.GetComponent<Mover>();
    ASSERT_NE(cloneMover, nullptr);
    EXPECT_NE(cloneMover, &mover);
    EXPECT_EQ(cloneMover->target.Get(), &outside) << "an object outside the clone stays referenced";
    EXPECT_EQ(cloneMover->buddy.Get(), clone.FindChild("Inner")->GetComponent<Mover>());
    EXPECT_FALSE(cloneMover->enabled());
    // Leaving out the unregistered component does not stop the clone: the other components are
    // there, and the single error names the original's path and the type.
    EXPECT_EQ(clone.GetComponent<Unlisted>(), nullptr);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"cloning 'Holder/Original': a contenttest::(anonymous "
                                        "namespace)::Unlisted component is not a registered component "
                                        "type; it is left out"}));
}

}  // namespace
}  // namespace contenttest
