/*
 * Tests coroutine tasks started on a component by running frames of 1/60 s and watching variables
 * that the coroutines write through pointers. The tests cover waits for game time, real time, the
 * next frame, a condition and an operation, as well as tasks awaiting tasks and the ways a task is
 * stopped. Those variables are locals of the test, so they must outlive the last frame it runs.
 */
#include <gtest/gtest.h>

#include "engine/EngineSetup.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace {

class Host : public engine::Component {};

class TasksTest : public ::testing::Test {
  protected:
    // Runs after the members below are built, so the scene, the object and its host exist before
    // the engine is set up.
    void SetUp() override { engine::SetupEngine(rt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(1.0 / 60.0);
    }

    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::Scene& scene = rt.Scenes().CreateScene("Test");
    engine::GameObject& object = scene.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
};

engine::Task WaitGame(double seconds, int* step, std::int64_t* frame) {
    *step = 1;
    co_await engine::WaitSeconds(seconds);
    *step = 2;
    *frame = engine::Time().frameCount;
}

TEST_F(TasksTest, GameTimeWaitResumesInFirstFrameReachingIt) {
    int step = 0;
    std::int64_t frame = 0;
    host.StartCoroutine(WaitGame(3.0, &step, &frame));
    EXPECT_EQ(step, 1) << "code before the first wait runs inside the start call";
    // 179 frames make about 2.983 s, just short of the wait; the 180th reaches 3 s and resumes the
    // task within that same frame.
    Frames(179);
    EXPECT_EQ(step, 1);
    Frames(1);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(frame, 180);
}

TEST_F(TasksTest, GameTimeStandsStillAtTimeScaleZeroRealTimeDoesNot) {
    int gameStep = 0;
    std::int64_t frame = 0;
    host.StartCoroutine(WaitGame(1.0, &gameStep, &frame));
    bool realDone = false;
    // The pointer is passed as a parameter because parameters are copied into the coroutine's own
    // frame. A capture would live in the temporary lambda, which is gone once this statement ends.
    host.StartCoroutine([](bool* done) -> engine::Task {
        co_await engine::WaitRealSeconds(1.0);
        *done = true;
    }(&realDone));
    rt.Time().timeScale = 0;
    // Two seconds of frames: enough for the real-time wait, while game time gains nothing. The 60
    // frames after the scale returns to 1 then supply the full second still owed.
    Frames(120);
    EXPECT_EQ(gameStep, 1);
    EXPECT_TRUE(realDone);
    rt.Time().timeScale = 1;
    Frames(60);
    EXPECT_EQ(gameStep, 2);
}

// Has no end of its own and runs until it is stopped. The wait comes before the increment, so
// starting it counts nothing and each frame adds one.
engine::Task Counter(int* ticks) {
    for (;;) {
        co_await engine::NextFrame();
        ++*ticks;
    }
}

TEST_F(TasksTest, StopByNameAndEndWithObject) {
    int a = 0, b = 0;
    host.StartCoroutine("a", Counter(&a));
    host.StartCoroutine("b", Counter(&b));
    Frames(2);
    EXPECT_EQ(a, 2);
    host.StopCoroutine("a");
    Frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    host.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(b, 5) << "disabling the component alone does not stop its tasks";
    // Deactivating the object ends the task rather than pausing it: the counter stays at 5 and the
    // host has no tasks left.
    object.SetActive(false);
    Frames(1);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(rt.Tasks().Count(&host), 0u);
}

// The digits record the order: Inner turns 0 into 1, then Outer turns 1 into 12. The other way
// round would give 21. One frame is enough, so Outer goes on in the frame in which Inner finishes.
engine::Task Inner(int* order) {
    co_await engine::NextFrame();
    *order = *order * 10 + 1;
}
engine::Task Outer(int* order) {
    co_await Inner(order);
    *order = *order * 10 + 2;
}

TEST_F(TasksTest, AwaitingATaskRunsItFirst) {
    int order = 0;
    host.StartCoroutine(Outer(&order));
    Frames(1);
    EXPECT_EQ(order, 12);
}

TEST_F(TasksTest, PredicateAndOperationWaits) {
    // An operation whose completion the test decides by setting a flag.
    struct Op : engine::AsyncOperation {
        bool done = false;
        bool IsDone() const override { return done; }
    };
    auto op = std::make_shared<Op>();
    bool flag = false;
    int stage = 0;
    host.StartCoroutine([](std::shared_ptr<Op> o, bool* f, int* s) -> engine::Task {
        co_await engine::WaitUntil([f] { return *f; });
        *s = 1;
        co_await engine::WaitFor(o);
        *s = 2;
    }(op, &flag, &stage));
    Frames(3);
    EXPECT_EQ(stage, 0);
    // Only the first condition holds now, so the task moves on to the second wait and stops there
    // until the operation is done.
    flag = true;
    Frames(1);
    EXPECT_EQ(stage, 1);
    op->done = true;
    Frames(1);
    EXPECT_EQ(stage, 2);
}

}  // namespace
