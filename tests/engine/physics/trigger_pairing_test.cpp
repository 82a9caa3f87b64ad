#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/PhysicsHarness.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using engine::Vector3;
using physics_test::Harness;
using physics_test::Log;

// A screen-plane object tagged with its own name, so log lines name both sides.
GameObject& Piece(Harness& h, const std::string& name, Vector3 at) {
    return h.Object(name, name, at);
}

engine::BoxCollider2D& TriggerBox(GameObject& o, Vector2 size) {
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.size = size;
    box.isTrigger = true;
    return box;
}

TEST(TriggerPairing, WhichBodiesMeet) {
    // Box2D's rules, kept by the trigger grid: one side must be on a dynamic body, and colliders on
    // one body never meet. "-" is no body (a static collider), "child" a trigger on a child of the
    // first object's body.
    struct Case {
        const char* name;
        const char* first;  // body of the first trigger
        const char* second;
        bool secondSolid;
        bool meet;
    };
    const Case cases[] = {
        {"dynamic trigger, static trigger", "dynamic", "-", false, true},
        {"kinematic trigger, static trigger", "kinematic", "-", false, false},
        {"kinematic trigger, dynamic trigger", "kinematic", "dynamic", false, true},
        {"static trigger, static trigger", "-", "-", false, false},
        {"two triggers on one body", "dynamic", "child", false, false},
        {"dynamic trigger, static solid", "dynamic", "-", true, true},
        {"static trigger, dynamic solid", "-", "dynamic", true, true},
        {"kinematic trigger, static solid", "kinematic", "-", true, false},
        {"static trigger, kinematic solid", "-", "kinematic", true, false},
        {"trigger and solid on one body", "dynamic", "child", true, false},
    };
    auto addBody = [](GameObject& o, const std::string& kind) {
        if (kind == "-" || kind == "child") return;
        o.AddComponent<Rigidbody2D>().bodyType =
            kind == "dynamic" ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject& a = Piece(h, "A", {0, 0, 0});
        TriggerBox(a, {10, 10});
        addBody(a, c.first);
        GameObject* b = nullptr;
        if (std::string(c.second) == "child") {
            auto child = std::make_unique<GameObject>("B");
            child->SetTag("B");
            child->transform().localPosition = {4, 0, 0};
            child->AddComponent<physics_test::TriggerRecorder>().log = &h.log;
            b = &a.AddChild(std::move(child));
        } else {
            b = &Piece(h, "B", {4, 0, 0});
            addBody(*b, c.second);
        }
        TriggerBox(*b, {10, 10}).isTrigger = !c.secondSolid;
        h.Step(2);
        const Log log = h.Take();
        const bool met = std::find(log.begin(), log.end(), "A enter2D B") != log.end();
        EXPECT_EQ(met, c.meet);
        if (c.meet) {
            EXPECT_EQ(std::count(log.begin(), log.end(), "B enter2D A"), 1);
        }
    }
}

TEST(TriggerPairing, MovingAcrossALargeTriggerAndAlongEdges) {
    // A 400-wide field over many grid cells, a column of small sensors, and a runner that moves
    // right in steps of 5: it enters and leaves each sensor once, edges touching counting as inside.
    Harness h;
    GameObject& field = Piece(h, "Field", {200, 0, 0});
    TriggerBox(field, {400, 40});
    for (int i = 0; i < 4; ++i) {
        GameObject& s = Piece(h, "S" + std::to_string(i), {100.0f + 100.0f * i, 0, 0});
        TriggerBox(s, {10, 10});
    }
    GameObject& runner = Piece(h, "Runner", {-30, 0, 0});
    TriggerBox(runner, {10, 10});
    runner.AddComponent<Rigidbody2D>();
    std::map<std::string, std::pair<int, int>> enteredAt;  // sensor -> (enter x, exit x)
    for (int x = -30; x <= 460; x += 5) {
        runner.transform().localPosition.x = static_cast<float>(x);
        h.Step();
        for (const std::string& line : h.Take()) {
            const auto space = line.find(' ');
            if (line.compare(0, space, "Runner") != 0) continue;
            const std::string other = line.substr(line.rfind(' ') + 1);
            if (line.find("enter2D") != std::string::npos) {
                EXPECT_EQ(enteredAt.count(other), 0u) << other << " entered twice";
                enteredAt[other] = {x, 0};
            } else {
                enteredAt[other].second = x;
            }
        }
    }
    // Edges meet when the runner's centre is 10 from a sensor's (5 + 5) and 205 from the field's.
    EXPECT_EQ(enteredAt["Field"], std::make_pair(-5, 410));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(enteredAt["S" + std::to_string(i)], std::make_pair(90 + 100 * i, 115 + 100 * i));
}

TEST(TriggerPairing, LeavingMidContactOnTheScreenPlane) {
    enum class Way { DisableCollider, DisableBody, Destroy };
    struct Case {
        Way way;
        const char* name;
        Log afterLeaving;
        Log afterComingBack;  // for the ways that can come back
    };
    const Case cases[] = {
        {Way::DisableCollider,
         "collider disabled",
         {"Pad exit2D Mover", "Mover exit2D Pad"},
         {"Pad enter2D Mover", "Mover enter2D Pad"}},
        // Without its body the trigger is static like the pad: the pair ends.
        {Way::DisableBody,
         "body disabled",
         {"Pad exit2D Mover", "Mover exit2D Pad"},
         {"Pad enter2D Mover", "Mover enter2D Pad"}},
        {Way::Destroy, "destroyed", {"Pad exit2D Mover"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        TriggerBox(Piece(h, "Pad", {0, 0, 0}), {20, 20});
        GameObject& mover = Piece(h, "Mover", {5, 0, 0});
        auto& box = TriggerBox(mover, {10, 10});
        auto& body = mover.AddComponent<Rigidbody2D>();
        h.Step();
        ASSERT_EQ(h.Take(), (Log{"Pad enter2D Mover", "Mover enter2D Pad"}));
        switch (c.way) {
            case Way::DisableCollider:
                box.SetEnabled(false);
                break;
            case Way::DisableBody:
                body.SetEnabled(false);
                break;
            case Way::Destroy:
                h.rt.Destroy(&mover);
                break;
        }
        h.Step();
        EXPECT_EQ(h.Take(), c.afterLeaving);
        h.Step(2);
        EXPECT_TRUE(h.Take().empty()) << "one exit only";
        if (c.way == Way::DisableCollider) box.SetEnabled(true);
        if (c.way == Way::DisableBody) body.SetEnabled(true);
        h.Step();
        EXPECT_EQ(h.Take(), c.afterComingBack);
    }
}

TEST(TriggerPairing, GroundTriggersMeetByFootprintAndHeight) {
    // A trigger capsule on a body against a trigger box: both footprints and heights must overlap.
    Harness h;
    h.Zone("Vent", "Vent", {0, 3, 0});  // y 3..5
    GameObject& probe = h.Object("Probe", "Probe", {0, 0, 0});
    auto& capsule = probe.AddComponent<engine::CapsuleCollider>();
    capsule.center = {0, 1, 0};  // y 0..2
    capsule.isTrigger = true;
    probe.AddComponent<engine::Rigidbody>();
    h.Step();
    EXPECT_TRUE(h.Take().empty()) << "below the vent";
    probe.transform().localPosition.y = 2.5f;
    h.Step();
    EXPECT_EQ(h.Take(), (Log{"Vent enter Probe", "Probe enter Vent"}));
    probe.transform().localPosition.x = 1.5f;  // the circle's edge on the box's face: still inside
    h.Step();
    EXPECT_TRUE(h.Take().empty());
    probe.transform().localPosition.x = 1.6f;
    h.Step();
    EXPECT_EQ(h.Take(), (Log{"Vent exit Probe", "Probe exit Vent"}));
}

// Many sensors, some turned, some round, moving by their transforms: after every step the pairs
// inside (by the enters and exits delivered) are exactly those Box2D's own overlap test finds.
class Swarm {
  public:
    explicit Swarm(std::uint32_t seed) : rng_(seed) {
        std::uniform_real_distribution<float> where(0, 300), size(4, 24), turn(0, 90);
        for (int i = 0; i < 150; ++i) {
            const std::string name = "P" + std::to_string(i);
            GameObject& o = h_.Object(name, name, {where(rng_), where(rng_), 0});
            Member m{&o, i % 3 == 0};
            if (i % 5 == 0) {
                auto& circle = o.AddComponent<engine::CircleCollider2D>();
                circle.radius = size(rng_) / 2;
                circle.isTrigger = true;
            } else {
                TriggerBox(o, {size(rng_), size(rng_)});
                if (i % 4 == 0) o.transform().localRotation = Quaternion::Euler(0, 0, turn(rng_));
            }
            if (m.moves) o.AddComponent<Rigidbody2D>();
            members_.push_back(m);
        }
        // One wide sensor over much of the area.
        GameObject& wide = h_.Object("Wide", "Wide", {150, 150, 0});
        TriggerBox(wide, {260, 30});
        members_.push_back({&wide, false});
    }

    // One step of random moves; returns the pairs inside by the log, checking it as it goes.
    void Step() {
        std::uniform_real_distribution<float> jitter(-6, 6);
        for (Member& m : members_) {
            if (!m.moves) continue;
            Vector3& p = m.object->transform().localPosition;
            p.x += jitter(rng_);
            p.y += jitter(rng_);
        }
        h_.Step();
        for (const std::string& line : h_.Take()) {
            trace_.push_back(line);
            const auto first = line.find(' '), last = line.rfind(' ');
            const std::string self = line.substr(0, first), other = line.substr(last + 1);
            const bool enter = line.find("enter2D") != std::string::npos;
            const auto key = std::minmax(self, other);
            auto& count = sides_[key];
            count += enter ? 1 : -1;
            EXPECT_TRUE(count >= 0 && count <= 2) << line;
            if (count == 2) inside_.insert(key);
            if (count == 0) inside_.erase(key);
        }
    }

    std::set<std::pair<std::string, std::string>> Expected() const {
        std::set<std::pair<std::string, std::string>> expected;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            for (std::size_t j = i + 1; j < members_.size(); ++j) {
                if (!members_[i].moves && !members_[j].moves) continue;  // static pairs never meet
                if (Touch(*members_[i].object, *members_[j].object))
                    expected.insert(std::minmax(members_[i].object->name(), members_[j].object->name()));
            }
        }
        return expected;
    }

    const std::set<std::pair<std::string, std::string>>& inside() const { return inside_; }
    const Log& trace() const { return trace_; }

  private:
    struct Member {
        GameObject* object;
        bool moves;
    };

    // Box2D's overlap test on the shapes as placed by the transforms.
    static bool Touch(const GameObject& a, const GameObject& b) {
        b2PolygonShape pa, pb;
        b2CircleShape ca, cb;
        b2Transform xa, xb;
        const b2Shape& sa = ShapeOf(a, pa, ca, xa);
        const b2Shape& sb = ShapeOf(b, pb, cb, xb);
        return b2TestOverlap(&sa, 0, &sb, 0, xa, xb);
    }
    static const b2Shape& ShapeOf(const GameObject& o, b2PolygonShape& polygon, b2CircleShape& circle,
                                  b2Transform& xf) {
        const Vector3 p = o.transform().position();
        const Vector3 r = o.transform().rotation() * Vector3::Right();
        xf.Set({p.x, p.y}, std::atan2(r.y, r.x));
        if (auto* box = o.GetComponent<engine::BoxCollider2D>()) {
            polygon.SetAsBox(box->size.x / 2, box->size.y / 2);
            polygon.m_radius = 0;
            return polygon;
        }
        circle.m_radius = o.GetComponent<engine::CircleCollider2D>()->radius;
        return circle;
    }

    Harness h_;
    std::mt19937 rng_;
    std::vector<Member> members_;
    std::map<std::pair<std::string, std::string>, int> sides_;  // sides told of being inside
    std::set<std::pair<std::string, std::string>> inside_;
    Log trace_;
};

TEST(TriggerPairing, ASwarmReportsExactlyTheOverlapsAndRepeatsItself) {
    Swarm swarm(11);
    int busiest = 0;
    for (int step = 0; step < 40; ++step) {
        swarm.Step();
        ASSERT_EQ(swarm.inside(), swarm.Expected()) << "step " << step;
        busiest = std::max(busiest, static_cast<int>(swarm.inside().size()));
    }
    EXPECT_GT(busiest, 30) << "the swarm is dense enough to matter";

    Swarm again(11);
    for (int step = 0; step < 40; ++step) again.Step();
    EXPECT_EQ(again.trace(), swarm.trace()) << "a seeded run delivers the same calls in the same order";
}

TEST(TriggerPairing, ABodyCarryingOnlyTriggersStillMovesByVelocityForceAndGravity) {
    // Such a body sits out Box2D's step while nothing moves it; each way of moving it must wake it.
    struct Case {
        const char* name;
        float gravityScale;
        void (*push)(Rigidbody2D&);
        float dx, dy;  // after the push and one step (1/50 s)
    };
    const Case cases[] = {
        {"velocity", 0,
         [](Rigidbody2D& b) {
             b.SetVelocity({50, 0});
         },
         1, 0},
        {"force", 0,
         [](Rigidbody2D& b) {
             b.AddForce({100, 0});
         },
         0.04f, 0},  // 100 N on 1 kg: v = 2
        {"impulse", 0,
         [](Rigidbody2D& b) {
             b.AddForce({3, 0}, engine::ForceMode2D::Impulse);
         },
         0.06f, 0},
        {"move", 0,
         [](Rigidbody2D& b) {
             b.MovePosition({1.5f, 0});
         },
         1.5f, 0},
        {"gravity", 1, [](Rigidbody2D&) {}, 0, -9.81f * 0.02f * 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject& o = Piece(h, "Body", {0, 0, 0});
        TriggerBox(o, {2, 2});
        auto& body = o.AddComponent<Rigidbody2D>();
        h.Step(3);
        body.gravityScale = c.gravityScale;
        c.push(body);
        h.Step();
        EXPECT_NEAR(o.transform().position().x, c.dx, 1e-4f);
        EXPECT_NEAR(o.transform().position().y, c.dy, 1e-4f);
    }
}

}  // namespace
