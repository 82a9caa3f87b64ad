// A good scene, prefab and asset set builds into the right objects, fields and references; the
// validator walks all content at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ContentFixture.h"

namespace contenttest {
namespace {

using engine::GameObject;

using ContentScene = ContentTest;

// Builds one scene that uses nearly every kind of field at once, then checks each value on the
// objects. The scene is built but not made live, so the values come from loading alone and not
// from any Awake.
TEST_F(ContentScene, BuildsHierarchyFieldsAndReferences) {
    // The level names the same door prefab as the Mover does further down, which lets the test
    // check that both end up with one shared prefab.
    Write("assets/level.json",
          R"({"type": "LevelAsset", "count": 7, "prefab": {"prefab": "prefabs/door.json"}})");
    Write("prefabs/door.json", R"({"name": "Door"})");
    Write("res/note.txt", "hello");
    auto scene = BuildText(R"({"scene": "T", "objects": [
        {"name": "Root", "tag": "MenuSystem",
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "position": [10, 20], "size": [30, 40]},
         "children": [
            {"name": "Mover", "active": false,
             "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
             "components": [{"type": "Mover", "enabled": false, "speed": 2.5, "count": 3, "label": "hi", "flag": true,
                             "mode": "Chase", "tint": [0.4, 0.5, 0.6], "offset": [1, 0, -1],
                             "target": {"ref": "Later/Deep"},
                             "buddy": {"ref": "Root/Other"},
                             "marker": {"ref": "Later/Deep", "component": "Marker"},
                             "doors": [{"level": 2, "open": true, "marker": {"ref": "Root"}}, {"level": 5}],
                             "level": {"asset": "assets/level.json"},
                             "prefab": {"prefab": "prefabs/door.json"},
                             "curve": {"keys": [[0, 0, 0, 0], {"time": 1, "value": 4}]},
                             "note": {"fake": "res/note.txt"}}]},
            {"name": "Other", "components": [{"type": "Mover", "level": {"asset": "assets/level.json"},
                                              "note": {"fake": "res/note.txt"}, "target": null}]}]},
        {"name": "Later", "children": [{"name": "Deep", "components": [{"type": "Marker", "id": 9}]}]}]})");

    // Checked first, so a content mistake shows its own message rather than a puzzling wrong value
    // further on.
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    ASSERT_EQ(scene->rootObjects().size(), 2u);
    GameObject& root = *scene->rootObjects()[0];
    EXPECT_EQ(root.tag(), "MenuSystem");
    ASSERT_NE(root.rect(), nullptr);
    EXPECT_EQ(root.rect()->anchorMax, (engine::Vector2{1, 1}));
    // The file's "position" and "size" of a rect land in anchoredPosition and sizeDelta.
    EXPECT_EQ(root.rect()->anchoredPosition, (engine::Vector2{10, 20}));
    EXPECT_EQ(root.rect()->sizeDelta, (engine::Vector2{30, 40}));

    GameObject* moverObject = scene->FindPath("Root/Mover");
    ASSERT_NE(moverObject, nullptr);
    EXPECT_FALSE(moverObject->activeSelf());
    // The object gives no tag, so it has the default one.
    EXPECT_EQ(moverObject->CompareTag("Untagged"), true);
    EXPECT_EQ(moverObject->transform().localPosition, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(moverObject->transform().localScale, (engine::Vector3{2, 2, 2}));
    EXPECT_NEAR(moverObject->transform().localEulerAngles().y, 90, 1e-3);

    auto* mover = moverObject->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->TypeName(), "Mover");
    EXPECT_FALSE(mover->enabled());
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->count, 3);
    EXPECT_EQ(mover->label, "hi");
    EXPECT_TRUE(mover->flag);
    EXPECT_EQ(mover->mode, Mode::Chase);
    // The file gives three numbers for the tint; the missing alpha becomes 1.
    EXPECT_EQ(mover->tint, (engine::Color{0.4f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(mover->offset, (engine::Vector3{1, 0, -1}));

    GameObject* deep = scene->FindPath("Later/Deep");
    EXPECT_EQ(mover->target.Get(), deep) << "a reference may name an object defined later in the file";
    // The reference names only an object. The field's own type, Mover, decides which component of
    // that object is taken.
    EXPECT_EQ(mover->buddy.Get(), scene->FindPath("Root/Other")->GetComponent<Mover>());
    EXPECT_EQ(mover->marker.Get(), deep->GetComponent<Marker>());
    ASSERT_EQ(mover->doors.size(), 2u);
    EXPECT_EQ(mover->doors[0].level, 2);
    EXPECT_TRUE(mover->doors[0].open);
    // In a door record "marker" refers to an object, not to a Marker component as the Mover's
    // field of the same name does.
    EXPECT_EQ(mover->doors[0].marker.Get(), &root) << "references inside records resolve too";
    EXPECT_EQ(mover->doors[1].level, 5);
    // The second record gives only its level, so open keeps its default of false.
    EXPECT_FALSE(mover->doors[1].open);

    ASSERT_NE(mover->level, nullptr);
    EXPECT_EQ(mover->level->count, 7);
    EXPECT_EQ(mover->level->assetPath(), "assets/level.json");
    // Compares the references themselves and not the contents: one came through the level asset,
    // the other straight from the scene.
    EXPECT_EQ(mover->level->prefab, mover->prefab) << "a prefab loads once per path";
    ASSERT_NE(mover->prefab, nullptr);
    EXPECT_EQ(mover->prefab->root().name(), "Door");
    // The curve mixes both ways to write a key, a list of four numbers and an object with names.
    // The second key, at time 1, has the value 4.
    EXPECT_FLOAT_EQ(mover->curve.Evaluate(1), 4);
    ASSERT_NE(mover->note, nullptr);
    EXPECT_EQ(mover->note->text, "hello");

    auto* other = scene->FindPath("Root/Other")->GetComponent<Mover>();
    EXPECT_EQ(other->level, mover->level) << "an asset loads once per path";
    EXPECT_EQ(other->note, mover->note) << "a resource loads once per path";
    // An explicit null is accepted as an empty reference and gives no error.
    EXPECT_FALSE(other->target);
    EXPECT_EQ(mover->awakeCount + other->awakeCount, 0) << "a scene that is not live wakes nothing";
}

// Goes the way a game starts: the build list names Boot, Boot() makes that scene live, and its
// components wake.
TEST_F(ContentScene, LoadedSceneWakesWithReferencesInPlace) {
    Write("scenes/build.json", R"({"scenes": ["Boot"]})");
    // A refers to B, which comes after it in the file. The reference must therefore be resolved
    // before any Awake runs, or targetSeenInAwake would be false.
    Write("scenes/Boot.json", R"({"scene": "Boot", "objects": [
        {"name": "A", "components": [{"type": "Mover", "target": {"ref": "B"}}]}, {"name": "B"}]})");
    ASSERT_TRUE(rt.Scenes().LoadBuildList(dir / "scenes"));
    rt.Boot();
    auto* mover = rt.Scenes().FindObjectOfType<Mover>();
    ASSERT_NE(mover, nullptr);
    // Exactly one Awake; waking once while loading and again on going live would give 2.
    EXPECT_EQ(mover->awakeCount, 1);
    EXPECT_TRUE(mover->targetSeenInAwake);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

// Inside a prefab a path may start with the root's name or leave it out: "Guard/Arm/Hand" and
// "Arm/Hand" both lead to Hand. An empty path and "Guard" both mean the root itself.
TEST_F(ContentScene, PrefabReferencesResolveFromTheRoot) {
    Write("prefabs/guard.json", R"({"name": "Guard", "components": [
        {"type": "Mover", "target": {"ref": ""}, "buddy": {"ref": "Guard/Arm/Hand"},
         "marker": {"ref": "Arm", "component": "Marker"},
         "doors": [{"marker": {"ref": "Guard"}}, {"marker": {"ref": "Arm/Hand"}}]}],
        "children": [{"name": "Arm", "components": [{"type": "Marker"}],
                      "children": [{"name": "Hand", "components": [{"type": "Mover"}]}]}]})");
    engine::PrefabRef prefab = content().LoadPrefab("prefabs/guard.json");
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    // The "./" is removed before the lookup, so another spelling of the path finds the prefab
    // already loaded instead of making a second one.
    EXPECT_EQ(content().LoadPrefab("prefabs/./guard.json"), prefab);

    const GameObject& root = prefab->root();
    const GameObject* arm = root.FindChild("Arm");
    const GameObject* hand = root.FindChild("Arm/Hand");
    auto* mover = root.GetComponent<Mover>();
    EXPECT_EQ(mover->target.Get(), &root);
    EXPECT_EQ(mover->buddy.Get(), hand->GetComponent<Mover>());
    EXPECT_EQ(mover->marker.Get(), arm->GetComponent<Marker>());
    EXPECT_EQ(mover->doors[0].marker.Get(), &root);
    EXPECT_EQ(mover->doors[1].marker.Get(), hand);
    // The template belongs to no scene, so code handed a template object must expect scene() to be
    // null.
    EXPECT_EQ(root.scene(), nullptr);
    EXPECT_EQ(mover->awakeCount, 0) << "a template is never awake";
}

// The scene holds a renamed instance, an unnamed one, an object that reaches into the first, and
// an instance whose file does not exist.
TEST_F(ContentScene, PrefabInstanceEmbedsItsTreeUnderItsOwnNameAndPlacement) {
    // A panel kept in its own file: its inside references point at its own objects; the scene can
    // reach into it by path once embedded.
    Write("prefabs/panel.json", R"({"name": "Panel", "children": [
        {"name": "Body", "components": [{"type": "Mover", "target": {"ref": "Panel/Tip"}}]},
        {"name": "Tip"}]})");
    auto scene = BuildText(R"({"scene": "T", "objects": [
        {"name": "Root", "children": [
            {"prefab": "prefabs/panel.json", "name": "Help", "active": false,
             "transform": {"position": [4, 0, 0]}},
            {"prefab": "prefabs/panel.json"}]},
        {"name": "Watcher", "components": [{"type": "Mover", "target": {"ref": "Root/Help/Tip"}}]},
        {"prefab": "prefabs/missing.json", "name": "Broken"}]})");

    GameObject* help = scene->FindPath("Root/Help");
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->activeSelf());
    EXPECT_EQ(help->transform().localPosition, (engine::Vector3{4, 0, 0}));
    auto* body = scene->FindPath("Root/Help/Body")->GetComponent<Mover>();
    // The prefab says "Panel/Tip", yet the instance is called Help. The path is still read with
    // the prefab's own root name, and it must lead to this instance's Tip, not to that of the
    // template or of the other instance.
    EXPECT_EQ(body->target.Get(), scene->FindPath("Root/Help/Tip"))
        << "inside references follow the instance";
    EXPECT_NE(scene->FindPath("Root/Panel"), nullptr) << "an unnamed instance keeps the prefab's name";
    // A path in the scene uses the instance's name instead, so the embedded tree has to be in
    // place before the scene's references are resolved.
    EXPECT_EQ(scene->FindPath("Watcher")->GetComponent<Mover>()->target.Get(),
              scene->FindPath("Root/Help/Tip"));
    ASSERT_NE(scene->FindPath("Broken"), nullptr) << "a missing prefab still leaves its object";
    // The missing file gives a single message, on the "prefab" field of the object that asked for
    // it; the two good instances add none.
    ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
    EXPECT_NE(Messages()[0].find("object 'Broken', field 'prefab'"), std::string::npos) << Messages()[0];
}

// Shifted has another base besides the component, so a pointer to its component part may differ
// from a pointer to the whole object. Both reading a field and calling a bound method have to
// convert between them properly.
TEST_F(ContentScene, ComponentAtAnOffsetIsReadAndCalledAsItself) {
    auto scene = BuildText(R"({"objects": [{"name": "S", "components": [{"type": "Shifted", "value": 4}]},
        {"name": "M", "components": [{"type": "Mover",
            "onDone": [{"target": "S", "component": "Shifted", "method": "SetValue", "arg": 6}]}]}]})");
    ASSERT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    auto* shifted = scene->FindPath("S")->GetComponent<Shifted>();
    EXPECT_FLOAT_EQ(shifted->value, 4);
    // A value written at an address that was not adjusted could land in pad. The check on value
    // alone might miss that, as a read with the same mistake would agree with the write.
    EXPECT_EQ(shifted->pad[2], 3) << "reading a field must not write over the other base";
    // Calls SetValue on S through the binding with the 6 from the file, so value goes from 4 to 6.
    scene->FindPath("M")->GetComponent<Mover>()->onDone.Invoke();
    EXPECT_FLOAT_EQ(shifted->value, 6);
}

// The order is fixed: scenes, then prefabs, then missions. Within the last two the files come by
// name, although b.json and m2.json are written first here, so the order does not hang on when
// files were created.
TEST_F(ContentScene, ValidateAllReportsEveryFileInAStableOrder) {
    Write("scenes/build.json", R"({"scenes": ["Boot", "Menu", "Gone"]})");
    Write("scenes/Boot.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // The name is given twice. The last one counts, so the message speaks of object 'B' and points
    // at the second key, column 28.
    Write("scenes/Menu.json", R"({"objects": [{"name": "A", "name": "B"}]})");
    Write("prefabs/b.json", R"({"name": "B", "components": [{"type": "Marker", "id": "x"}]})");
    Write("prefabs/a.json", R"({"name": "A", "children": [1]})");
    Write("missions/m2.json", R"({"type": "LevelAsset", "count": "many"})");
    Write("missions/m1.json", R"({"type": "OtherAsset", "note": 5})");
    Write("missions/broken.json", R"({"type": )");
    // This file and the two after it must give no message: an object without "type" is not taken
    // for an asset, settings.json lies outside the asset folders, and server/doc.json is not even
    // JSON. The expected list has no line for any of them.
    Write("missions/notes.json", R"({"title": "not an asset"})");
    Write("settings.json", R"({"type": "settings are not assets"})");
    Write("server/doc.json", R"(not json at all)");

    const std::vector<std::string> expected = {
        R"(scenes/Boot.json:1:43: object 'A', field 'components[0]': unknown component type "Nope")",
        "scenes/Menu.json:1:28: object 'B', field 'name': "
        "the key appears more than once in one object; only the last value is used",
        R"(scenes/build.json:1:29: field 'scenes[2]': no scene file "scenes/Gone.json")",
        "prefabs/a.json:1:28: object 'A', field 'children[0]': expected an object, found an integer",
        "prefabs/b.json:1:49: object 'B', field 'Marker.id': expected an integer, found a string",
        "missions/broken.json:1:10: not valid JSON: syntax error while parsing value - "
        "unexpected end of input; expected '[', '{', or a literal",
        "missions/m1.json:1:24: field 'note': expected a string, found an integer",
        "missions/m2.json:1:24: field 'count': expected an integer, found a string",
    };
    std::vector<std::string> first;
    for (const auto& e : content().ValidateAll()) first.push_back(e.ToString());
    EXPECT_EQ(first, expected);
    std::vector<std::string> second;
    for (const auto& e : content().ValidateAll()) second.push_back(e.ToString());
    // Compared with the expected list again. Were files kept from the first run, those already
    // loaded would not be read again and their errors would be missing from the second.
    EXPECT_EQ(second, expected) << "a second run starts from empty caches and finds the same";
}

// This test writes no build list, and the validator must say so instead of reporting that all is
// well. With no file to point into, the message has no line or column.
TEST_F(ContentScene, ValidateAllReportsAMissingBuildList) {
    std::vector<std::string> found;
    for (const auto& e : content().ValidateAll()) found.push_back(e.ToString());
    EXPECT_EQ(
        found,
        (std::vector<std::string>{
            R"(scenes/build.json: missing: the build list {"scenes": [names]} says which scenes the game has)"}));
}

}  // namespace
}  // namespace contenttest
