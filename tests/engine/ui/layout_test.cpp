/*
 * Checks where UI rects end up and which graphic a point hits. The placement tests go from single
 * rects against a given parent, through Place, to whole hierarchies, through Compute. The HitTest
 * fixture builds overlapping objects and checks that raycasts, draw order and the search for a
 * widget agree on what lies in front. The last test has VerticalLayout move children and reads
 * their new places back through Compute.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"

namespace {

using engine::Rect;
using engine::RectLayout;
using engine::RectTransform;
using uitest::UiScene;

// One row of the placement table: `rect` laid out inside `parent` must give `expected`, and `name`
// labels a failure.
struct PlaceCase {
    const char* name;
    RectTransform rect;
    Rect parent;
    Rect expected;
};

// Size is the parent's extent times the anchor span, plus the rect's size, so a negative size
// insets a stretched rect. The pivot picks both the point between the anchors that the position
// counts from and the point of the rect placed there. For "top bar stretched across", the width is
// 1280 - 100 = 1180 and x is 640 - 590 = 50; the top edge lies at 720 - 10 = 710, so y is 710 - 80
// = 630.
TEST(RectLayoutTest, PlacesAnchoredStretchedAndPivotedRects) {
    // The canvas is 1280 by 720 with its origin at the bottom left, and a Rect's x and y are its
    // lower left corner: a centred 100 by 50 rect starts at 640 - 50 = 590 and 360 - 25 = 335.
    const Rect canvas = RectLayout::Canvas();
    // Lies off the origin, so a result that forgot to add the parent's corner would show.
    const Rect panel{100, 100, 400, 200};
    const PlaceCase cases[] = {
        {"centred", UiScene::Centered({0, 0}, {100, 50}), canvas, {590, 335, 100, 50}},
        {"centred, offset", UiScene::Centered({30, -40}, {100, 50}), canvas, {620, 295, 100, 50}},
        {"stretched", UiScene::Stretch(), canvas, {0, 0, 1280, 720}},
        {"stretched, inset",
         UiScene::Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}),
         canvas,
         {10, 20, 1260, 680}},
        {"stretched, inset and shifted",
         UiScene::Layout({0, 0}, {1, 1}, {0, 0}, {5, 5}, {-20, -40}),
         canvas,
         {5, 5, 1260, 680}},
        {"bottom-left corner",
         UiScene::Layout({0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}),
         canvas,
         {10, 20, 100, 50}},
        {"top-right corner",
         UiScene::Layout({1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}),
         canvas,
         {1170, 650, 100, 50}},
        {"top-left pivot at centre anchor",
         UiScene::Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {30, -40}, {200, 100}),
         canvas,
         {670, 220, 200, 100}},
        {"top bar stretched across",
         UiScene::Layout({0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-100, 80}),
         canvas,
         {50, 630, 1180, 80}},
        {"inside a panel",
         UiScene::Layout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {100, 50}),
         panel,
         {250, 110, 100, 50}},
        {"right half of a panel",
         UiScene::Layout({0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
         panel,
         {300, 100, 200, 200}},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(RectLayout::Place(c.rect, c.parent), c.expected) << c.name;
    }
}

TEST(RectLayoutTest, ComputesThroughTheHierarchy) {
    UiScene ui;
    // A top-level object is the canvas whatever its rect says.
    ui.canvas->rect()->sizeDelta = {-600, -600};
    engine::GameObject& panel =
        ui.Add("Panel", UiScene::Layout({0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}));
    auto plain = std::make_unique<engine::GameObject>("Group");  // no rect: takes the panel's
    engine::GameObject& group = panel.AddChild(std::move(plain));
    // Anchored to the right half of the panel, 200 by 200 from x 300, then shrunk by 20 around its
    // centre: that gives 310, 110, 180, 180. The group in between must pass the panel's rect on
    // unchanged.
    engine::GameObject& button =
        ui.Add("Button", UiScene::Layout({0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}), &group);

    EXPECT_EQ(RectLayout::Compute(*ui.canvas), RectLayout::Canvas());
    EXPECT_EQ(RectLayout::Compute(panel), (Rect{100, 100, 400, 200}));
    EXPECT_EQ(RectLayout::Compute(group), (Rect{100, 100, 400, 200}));
    EXPECT_EQ(RectLayout::Compute(button), (Rect{310, 110, 180, 180}));
}

// A small overlapping scene for hit tests. Members are initialised in the order declared, which
// matters twice: `ui` must exist before objects are added to it, and the order in which siblings
// are added is their draw order.
class HitTest : public ::testing::Test {
  protected:
    HitTest() {
        background.AddComponent<engine::Image>();
        a.AddComponent<engine::Image>();
        // A alone gets a button, so the icon can reach one through its parent and B cannot.
        button = &a.AddComponent<engine::Button>();
        icon.AddComponent<engine::Image>();
        b.AddComponent<engine::Image>();
        label = &b.AddComponent<engine::Text>();
        label->SetEnabled(false);  // a second graphic on B; disabled ones neither draw nor hit
    }
    engine::Graphic* At(float x, float y) {
        auto hit = RectLayout::Raycast(ui.rt.Scenes(), {x, y});
        return hit ? hit->graphic : nullptr;
    }

    UiScene ui;
    engine::GameObject& background = ui.Add("Background", UiScene::Stretch());
    // A spans x 500..700, B (a later sibling) 650..850; the icon is A's child at its centre.
    engine::GameObject& a = ui.Add("A", UiScene::Centered({-40, 0}, {200, 100}));
    // Covers x 580 to 620 and y 340 to 380, so 600, 360 hits it while 520, 360 hits A alone.
    engine::GameObject& icon = ui.Add("Icon", UiScene::Centered({0, 0}, {40, 40}), &a);
    engine::GameObject& b = ui.Add("B", UiScene::Centered({110, 0}, {200, 100}));
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(HitTest, PicksTheTopmostActiveRaycastTarget) {
    // x 675 lies in the strip from 650 to 700 that A and B share.
    EXPECT_EQ(At(675, 360), b.GetComponent<engine::Image>()) << "a later sibling draws over an earlier one";
    EXPECT_EQ(At(600, 360), icon.GetComponent<engine::Image>()) << "a child draws over its parent";
    EXPECT_EQ(At(520, 360), a.GetComponent<engine::Image>());
    EXPECT_EQ(At(100, 100), background.GetComponent<engine::Image>());
    EXPECT_EQ(At(-5, 100), nullptr) << "off the canvas";

    b.GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(At(675, 360), a.GetComponent<engine::Image>())
        << "a graphic that is no raycast target lets presses through";
    // Restored first, so that the next check depends on the inactive object alone.
    b.GetComponent<engine::Image>()->raycastTarget = true;
    b.SetActive(false);
    EXPECT_EQ(At(675, 360), a.GetComponent<engine::Image>()) << "inactive objects are not hit";
    icon.GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(At(600, 360), a.GetComponent<engine::Image>()) << "disabled graphics are not hit";
}

// The list runs from back to front: a parent, then its children, then the next sibling. B appears
// once because its label is disabled.
TEST_F(HitTest, DrawListFollowsDrawOrder) {
    std::vector<std::string> order;
    for (const engine::UiDrawItem& item : RectLayout::CollectGraphics(ui.rt.Scenes())) {
        order.push_back(item.graphic->gameObject().name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Background", "A", "Icon", "B"}));
}

// The search starts at the object itself and climbs through its parents, so a press on a
// decoration counts for the widget around it.
TEST_F(HitTest, AHitReachesTheWidgetOfTheGraphicOrItsAncestor) {
    EXPECT_EQ(engine::Selectable::For(a), button);
    EXPECT_EQ(engine::Selectable::For(icon), button) << "the icon belongs to its parent's button";
    EXPECT_EQ(engine::Selectable::For(b), nullptr);
    button->SetEnabled(false);
    EXPECT_EQ(engine::Selectable::For(icon), nullptr) << "a disabled button catches no presses";
}

}  // namespace

namespace {

// Rows are stacked in child order, with padding above the first and spacing between neighbours.
// Horizontal placement stays with each child's own rect.
TEST(VerticalLayoutTest, StacksActiveChildrenInOrderFromTheTopKeepingTheirWidths) {
    UiScene ui;
    engine::GameObject& list =
        ui.Add("List", UiScene::Layout({0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}));
    // Placed anywhere: the layout decides where they lie vertically.
    engine::GameObject& a = ui.Add("A", UiScene::Layout({0, 0}, {1, 0}, {0, 0}, {10, 250}, {-20, 40}), &list);
    // Sits between A and B in child order, so showing it later must push B down.
    engine::GameObject& hidden = ui.Add("Hidden", UiScene::Centered({0, 0}, {100, 60}), &list);
    engine::GameObject& b = ui.Add("B", UiScene::Centered({0, 0}, {100, 50}), &list);
    engine::GameObject& c =
        ui.Add("C", UiScene::Layout({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {5, 0}, {80, 30}), &list);
    hidden.SetActive(false);
    auto& layout = list.AddComponent<engine::VerticalLayout>();
    layout.padding = 10;
    layout.spacing = 5;
    // Called directly, so the first positions are checked without running a frame.
    layout.Arrange();

    // The list spans y 100 to 400: rows go down from 390, the hidden one takes no room.
    EXPECT_EQ(RectLayout::Compute(a), (Rect{110, 350, 380, 40}));
    // A takes 350 to 390; after a spacing of 5, B's top is 345 and its bottom 295. C follows from
    // 290 down to 260.
    EXPECT_EQ(RectLayout::Compute(b), (Rect{250, 295, 100, 50}));
    EXPECT_EQ(RectLayout::Compute(c), (Rect{105, 260, 80, 30}));

    hidden.SetActive(true);
    ui.rt.RunFrame(1.0 / 60.0);  // laid out again after the frame's updates
    // Now the hidden row takes the place under A, from 345 down to 285, and B moves to 280 - 50 =
    // 230.
    EXPECT_EQ(RectLayout::Compute(hidden), (Rect{250, 285, 100, 60}));
    EXPECT_EQ(RectLayout::Compute(b), (Rect{250, 230, 100, 50}));
}

}  // namespace
