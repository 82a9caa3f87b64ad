/*
 * Checks how a scene becomes a flat list of items to draw, and the camera arithmetic that goes
 * with it. The fixture owns a runtime, one scene and one draw list: a test adds objects through
 * the helpers, calls Build to run a frame and collect the items, then reads them back by position
 * in the list or by name. World x and z become x and y in the list, so height plays no part in an
 * item's centre. The last two tests need no runtime and call the camera code directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSetup.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tracer.h"
#include "engine/render/ViewCone.h"

namespace {

using engine::DrawItem;
using engine::DrawLayer;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The texture carries the name, so a test can tell from an item or a frame which picture was
// chosen.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    auto texture = std::make_shared<engine::Texture>(4, 4);
    texture->name = name;
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f});
}

// The members stay public because the layout lambdas in the view cone test reach them through a
// DrawListTest&, which protected access would not allow from a derived test class.
class DrawListTest : public ::testing::Test {
  public:
    DrawListTest() {
        engine::SetupEngine(rt);
        rt.Time().fixedDeltaTime = 0.02;
    }

    GameObject& Object(const std::string& name, Vector3 at) {
        GameObject& o = scene.CreateObject(name);
        o.transform().localPosition = at;
        return o;
    }
    // One name serves both the object and its picture, so a test can look for either. The caller
    // gets the renderer and can still change it before Build.
    engine::SpriteRenderer& Sprite(const std::string& name, Vector3 at, DrawLayer layer) {
        auto& r = Object(name, at).AddComponent<engine::SpriteRenderer>();
        r.sprite = Picture(name);
        r.layer = layer;
        return r;
    }
    // A wall standing 3 m tall centred on `at`, `sx` by `sz` metres.
    GameObject& Wall(Vector3 at, float sx, float sz) {
        GameObject& o = Object("Wall", at);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.center = {0, 1.5f, 0};
        box.size = {sx, 3, sz};
        return o;
    }
    // The frame has to come before the list is collected, and it moves the clock on by 0.02 s. The
    // returned reference is to the one shared list, so the next Build replaces what it shows.
    const engine::DrawList& Build() {
        rt.RunFrame(0.02);  // colliders join the physics world
        list.Build(rt.Scenes(), rt.Time().time, {1280, 720});
        return list;
    }
    // Reads the list as last built, in draw order; call Build first.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const DrawItem& item : list.items()) out.push_back(item.object->name());
        return out;
    }

    engine::Runtime rt{engine::RuntimeOptions{}};
    // Initialised from rt, so it must stay declared after it.
    engine::Scene& scene = rt.Scenes().CreateScene("Level");
    engine::DrawList list;
};

TEST_F(DrawListTest, DrawsBackToFrontByLayerKeepingSceneOrderWithinALayer) {
    // The guard is added before the floor so that plain creation order would fail. Guard and
    // player share a layer and keep their order.
    Sprite("guard", {0, 0, 0}, DrawLayer::Actor);
    Sprite("floor", {0, 0, 0}, DrawLayer::Floor);
    Sprite("key", {1, 0, 0}, DrawLayer::Item);
    Sprite("hidden", {0, 0, 0}, DrawLayer::Item).visible = false;
    Sprite("player", {0, 0, 0}, DrawLayer::Actor);
    GameObject& off = Object("off", {});
    off.AddComponent<engine::SpriteRenderer>().sprite = Picture("off");
    off.SetActive(false);
    Build();
    EXPECT_EQ(Names(), (std::vector<std::string>{"floor", "key", "guard", "player"}));
}

TEST_F(DrawListTest, SpritesTakeTheirSizeFromTheScaleAndTheirFacingFromTheTransform) {
    auto& wall = Sprite("wall", {5, 0, 2}, DrawLayer::Wall);
    // Size comes from the x and z scale: {8, 1, 0.5} gives 8 by 0.5, and the y scale is left out.
    wall.gameObject().transform().localScale = {8, 1, 0.5f};
    auto& guard = Sprite("guard", {0, 0, 0}, DrawLayer::Actor);
    guard.gameObject().transform().SetEulerAngles({0, 90, 0});  // facing +x
    Build();
    // Indexing by number works because the Wall layer is drawn before the Actor layer.
    const DrawItem& w = list.items()[0];
    EXPECT_FLOAT_EQ(w.size.x, 8);
    EXPECT_FLOAT_EQ(w.size.y, 0.5f);
    EXPECT_FLOAT_EQ(w.centre.x, 5);
    EXPECT_FLOAT_EQ(w.centre.y, 2);
    const DrawItem& g = list.items()[1];
    EXPECT_NEAR(g.forward.x, 1, 1e-5);
    EXPECT_NEAR(g.forward.y, 0, 1e-5);
}

TEST_F(DrawListTest, LooksSwitchThePictureAndAnimateOnlyWhileAsked) {
    auto& door = Sprite("door", {}, DrawLayer::Door);
    door.looks = {{"open", {Picture("open")}}, {"walk", {Picture("walk0"), Picture("walk1")}}};
    door.framesPerSecond = 10;
    // A failed SetLook leaves the renderer's own sprite in place, as the next line checks.
    EXPECT_FALSE(door.SetLook("missing"));
    EXPECT_EQ(door.FrameAt(0)->texture()->name, "door");
    ASSERT_TRUE(door.SetLook("open"));
    EXPECT_EQ(door.FrameAt(0)->texture()->name, "open");
    ASSERT_TRUE(door.SetLook("walk"));
    EXPECT_EQ(door.FrameAt(0.15)->texture()->name, "walk0");  // not animating: the first frame
    door.animating = true;
    // At 10 frames a second, 0.15 s is 1.5 frames in, so frame 1; 0.25 s is 2.5 frames in, and
    // frame 2 of a two-picture look wraps round to 0.
    EXPECT_EQ(door.FrameAt(0.15)->texture()->name, "walk1");
    EXPECT_EQ(door.FrameAt(0.25)->texture()->name, "walk0");
}

TEST_F(DrawListTest, TheCameraDropsSpritesItCannotShow) {
    // 1280 / 40 = 32 m across, centred on x = 10, so the view spans x from -6 to 26: the sprite at
    // 20 is inside and the one at 40 is not.
    Object("player", {10, 0, 10}).AddComponent<engine::Camera>().pixelsPerMetre = 40;  // shows 32 x 18 m
    Sprite("near", {20, 0, 10}, DrawLayer::Item);
    Sprite("far", {40, 0, 10}, DrawLayer::Item);
    Build();
    ASSERT_TRUE(list.hasCamera());
    EXPECT_EQ(Names(), (std::vector<std::string>{"near"}));
}

// The cone from (0, 0) looking along +z, 90 degrees wide, 10 m long, against a table of layouts: the
// farthest any outline point reaches along z, and whether some point reaches the full range.
TEST_F(DrawListTest, ViewConesStopAtSolidWallsButNotAtActorsTriggersOrLowFurniture) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture the fixture and take it as an
        // argument.
        void (*build)(DrawListTest&);
        float maxZ;         // no outline point lies beyond this
        bool reachesRange;  // some ray runs the full 10 m
    };
    const Case cases[] = {
        {"open ground", [](DrawListTest&) {}, 10.01f, true},
        {"a wall across at z = 4",
         [](DrawListTest& t) {
             // Centred at 4.2 and 0.4 deep, the wall has its near face at z = 4. Even the cone's
             // edge rays meet it after about 5.66 m, so none runs the full 10 m.
             t.Wall({0, 0, 4.2f}, 30, 0.4f);
         },
         4.01f, false},
        {"a wall with a gap",
         [](DrawListTest& t) {
             // The two walls end at x = -0.5 and x = 0.5, leaving a gap 1 m wide straight ahead.
             t.Wall({-4, 0, 4.2f}, 7, 0.4f);
             t.Wall({4, 0, 4.2f}, 7, 0.4f);
         },
         10.01f, true},
        {"a low crate",
         [](DrawListTest& t) {
             auto& box = *t.Wall({0, 0, 3}, 30, 1).GetComponent<engine::BoxCollider>();
             box.center = {0, 0.4f, 0};
             box.size = {30, 0.8f, 1};
         },
         10.01f, true},
        {"a closed door panel on a kinematic body",
         [](DrawListTest& t) {
             t.Wall({0, 0, 4.2f}, 30, 0.4f).AddComponent<engine::Rigidbody>().isKinematic = true;
         },
         4.01f, false},
        {"a trigger zone",
         [](DrawListTest& t) {
             t.Wall({0, 0, 4.2f}, 30, 0.4f).GetComponent<engine::BoxCollider>()->isTrigger = true;
         },
         10.01f, true},
        {"a guard standing in front",
         [](DrawListTest& t) {
             GameObject& guard = t.Object("guard", {0, 0, 3});
             guard.AddComponent<engine::Rigidbody>();
             auto& capsule = guard.AddComponent<engine::CapsuleCollider>();
             capsule.center = {0, 1, 0};
             capsule.radius = 0.4f;
             capsule.height = 2;
         },
         10.01f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawListTest& t = *this;
        // Each layout in a scene of its own.
        for (const auto& root : scene.rootObjects()) engine::Destroy(root.get());
        // A frame runs between destroying the old layout and adding the new one, so that the old
        // walls do not block the next cone.
        rt.RunFrame(0.02);
        GameObject& eye = Object("eye", {0, 0, 0});
        auto& cone = eye.AddComponent<engine::ViewCone>();
        cone.range = 10;
        cone.fieldOfView = 90;
        c.build(t);
        Build();
        const DrawItem* polygon = nullptr;
        for (const DrawItem& item : list.items())
            if (item.kind == DrawItem::Kind::Polygon) polygon = &item;
        ASSERT_NE(polygon, nullptr);
        float maxZ = -1, maxDistance = 0;
        for (Vector2 p : list.Points(*polygon)) {
            maxZ = std::max(maxZ, p.y);
            maxDistance = std::max(maxDistance, std::hypot(p.x, p.y));
            // List points hold world x and z, so atan2(x, y) is the angle away from +z; 0.7854 is
            // 45 degrees, half the field of view.
            EXPECT_LE(std::abs(std::atan2(p.x, p.y)), 0.7854f + 1e-3f) << "outside the cone's 90 degrees";
        }
        EXPECT_LE(maxZ, c.maxZ);
        EXPECT_EQ(maxDistance > 9.99f, c.reachesRange);
    }
}

TEST_F(DrawListTest, AShotIsSeenFromTheMuzzleToWhereItStoppedAndThenFades) {
    auto& tracer = Object("shooter", {0, 0, 0}).AddComponent<engine::Tracer>();
    tracer.flash = Picture("flash");
    tracer.impact = Picture("impact");
    tracer.muzzle = {0.25f, 0.6f};
    Build();
    const double firedAt = rt.Time().time;
    tracer.Fire({0, 1, 0}, {0, 1, 10});  // straight ahead along +z: the muzzle is to the +x side

    // Builds the list directly, since the Build helper would run a frame and move the clock.
    list.Build(rt.Scenes(), firedAt + 0.01, {1280, 720});
    ASSERT_EQ(list.items().size(), 3u);
    const DrawItem& line = list.items()[0];
    EXPECT_EQ(line.sprite, nullptr);
    // For the line, centre holds the muzzle end and not the midpoint, and size.y holds the length:
    // from z = 0.6 to 10 is 9.4, with 0.25 sideways.
    EXPECT_FLOAT_EQ(line.centre.x, 0.25f);
    EXPECT_FLOAT_EQ(line.centre.y, 0.6f);
    EXPECT_NEAR(line.size.y, std::hypot(0.25f, 9.4f), 1e-4f) << "from the muzzle to the hit";
    EXPECT_EQ(list.items()[1].sprite->texture()->name, "flash");
    EXPECT_FLOAT_EQ(list.items()[1].centre.y, 0.6f);
    EXPECT_EQ(list.items()[2].sprite->texture()->name, "impact");
    EXPECT_FLOAT_EQ(list.items()[2].centre.y, 10);

    // The end is exclusive: at exactly `seconds` after firing nothing is drawn.
    list.Build(rt.Scenes(), firedAt + tracer.seconds, {1280, 720});
    EXPECT_TRUE(list.items().empty()) << "gone once its time is up";

    // The hit at z = 0.3 lies short of the muzzle at 0.6, so the start is pulled back to 0.3.
    tracer.Fire({0, 1, 0}, {0, 1, 0.3f});  // against a wall closer than the muzzle
    list.Build(rt.Scenes(), rt.Time().time, {1280, 720});
    ASSERT_FALSE(list.items().empty());
    EXPECT_FLOAT_EQ(list.items()[0].centre.y, 0.3f) << "the shot never starts beyond where it stopped";
}

TEST(CameraView, StaysInsideTheLevelBounds) {
    struct Case {
        const char* name;
        Vector2 target;
        Vector2 centre;
    };
    // A 80 x 60 m level seen 32 x 18 m at a time (40 px a metre on 1280 x 720).
    const Case cases[] = {
        {"in the middle", {40, 30}, {40, 30}},
        {"near the lower left corner", {2, 1}, {16, 9}},
        {"near the upper right corner", {79, 59}, {64, 51}},
        {"beyond the left edge", {-10, 30}, {16, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half the view is 16 by 9 m, so the centre is held within x 16 to 64 and y 9 to 51; a
        // target of (79, 59) ends at (64, 51).
        const engine::CameraView v = engine::FrameView(c.target, 40, {1280, 720}, {0, 0}, {80, 60});
        EXPECT_NEAR(v.centre.x, c.centre.x, 1e-4);
        EXPECT_NEAR(v.centre.y, c.centre.y, 1e-4);
        EXPECT_GE(v.min().x, -1e-4);
        EXPECT_GE(v.min().y, -1e-4);
    }
    // A level narrower than the view is centred on it; bounds without extent do not clamp.
    EXPECT_NEAR(engine::FrameView({3, 30}, 40, {1280, 720}, {0, 0}, {10, 60}).centre.x, 5, 1e-4);
    EXPECT_NEAR(engine::FrameView({-500, 7}, 40, {1280, 720}, {}, {}).centre.x, -500, 1e-4);
}

TEST(CameraZoom, StaysWithinItsLimits) {
    engine::Camera camera;
    camera.pixelsPerMetre = 48;
    camera.Zoom(100);
    EXPECT_FLOAT_EQ(camera.pixelsPerMetre, camera.maxPixelsPerMetre);
    camera.Zoom(-100);
    EXPECT_FLOAT_EQ(camera.pixelsPerMetre, camera.minPixelsPerMetre);
    // NaN compares false with both limits, so a simple clamp could let it through; the zoom must
    // keep its last value.
    camera.Zoom(std::nanf(""));
    EXPECT_FLOAT_EQ(camera.pixelsPerMetre, camera.minPixelsPerMetre);
}

}  // namespace
