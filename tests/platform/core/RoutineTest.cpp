#include "Recorder.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
constexpr double tick = 0.01;

struct RoutineTest : ::testing::Test {
    EngineTest t;
    Recorder* owner = t.Make("owner");
    std::vector<std::string> log;
};
} // namespace

TEST_F(RoutineTest, SecondsAreMeasuredOnTheVirtualClock) {
    double resumedAt = -1;
    owner->StartCoroutine([](double* at) -> Routine {
        co_await Wait::Seconds(2.5);
        *at = Time::timeAsDouble();
    }(&resumedAt));
    t.engine.StepFrames(249, tick);
    EXPECT_EQ(resumedAt, -1);
    t.engine.Step(tick);
    EXPECT_NEAR(resumedAt, 2.5, 1e-9);
}

TEST_F(RoutineTest, RunsAtOnceUntilTheFirstWaitThenOncePerFrame) {
    int steps = 0;
    owner->StartCoroutine([](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await Wait::NextFrame();
        }
    }(&steps));
    EXPECT_EQ(steps, 1);
    t.engine.StepFrames(3, tick);
    EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, ConditionChildAndTaskWaits) {
    bool open = false;
    std::vector<std::string> order;
    auto child = [](std::vector<std::string>* o) -> Routine {
        o->push_back("child start");
        co_await Wait::Seconds(0.05);
        o->push_back("child end");
    };
    TaskPool pool(1);
    auto task = pool.Run([] { return 42; });
    owner->StartCoroutine([](bool* open, std::vector<std::string>* o, decltype(child) c, Task<int> task) -> Routine {
        co_await Wait::Until([open] { return *open; });
        o->push_back("opened");
        co_await c(o);
        o->push_back("after child");
        int v = co_await Await(task);
        o->push_back("task " + std::to_string(v));
    }(&open, &order, child, task));
    t.engine.StepFrames(5, tick);
    EXPECT_TRUE(order.empty());
    open = true;
    pool.Shutdown(); // the task has finished by now
    EXPECT_TRUE(t.engine.StepUntil([&] { return order.size() == 5; }, 1.0, tick));
    EXPECT_EQ(order, (std::vector<std::string>{"opened", "child start", "child end", "after child", "task 42"}));
}

TEST_F(RoutineTest, TaskErrorsReachTheRoutine) {
    TaskPool pool(1);
    auto task = pool.Run([]() -> int { throw std::runtime_error("disk gone"); });
    pool.Shutdown();
    std::string caught;
    owner->StartCoroutine([](Task<int> task, std::string* caught) -> Routine {
        try {
            co_await Await(task);
        } catch (const std::exception& e) {
            *caught = e.what();
        }
    }(task, &caught));
    t.engine.Step(tick);
    EXPECT_EQ(caught, "disk gone");
}

TEST_F(RoutineTest, StopOneStopAllAndStopWithTheOwner) {
    int a = 0, b = 0;
    auto counter = [](int* n) -> Routine {
        for (;;) {
            co_await Wait::NextFrame();
            ++*n;
        }
    };
    auto ida = owner->StartCoroutine(counter(&a));
    owner->StartCoroutine(counter(&b));
    t.engine.Step(tick);
    owner->StopCoroutine(ida);
    t.engine.Step(tick);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    owner->StopAllCoroutines();
    t.engine.Step(tick);
    EXPECT_EQ(b, 2);
    owner->StartCoroutine(counter(&b));
    Destroy(owner->gameObject());
    t.engine.StepFrames(3, tick);
    EXPECT_EQ(b, 3); // the frame of the destroy still ran
    EXPECT_EQ(t.engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutines) {
    int n = 0;
    owner->StartCoroutine([](int* n) -> Routine {
        for (;;) {
            co_await Wait::NextFrame();
            ++*n;
        }
    }(&n));
    owner->gameObject()->SetActive(false);
    t.engine.StepFrames(2, tick);
    EXPECT_EQ(n, 0);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    MemoryLogSink sink;
    owner->StartCoroutine([]() -> Routine {
        co_await Wait::NextFrame();
        throw std::runtime_error("boom");
    }());
    t.engine.StepFrames(2, tick);
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(t.engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedAndRepeatingCalls) {
    int once = 0, repeated = 0;
    owner->Invoke([&] { ++once; }, 0.11);
    auto id = owner->InvokeRepeating([&] { ++repeated; }, 0, 0.01);
    t.engine.StepFrames(5, 0.02); // frames longer than the period catch up
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 11);
    t.engine.StepFrames(1, 0.02);
    EXPECT_EQ(once, 1);
    owner->CancelInvoke(id);
    t.engine.StepFrames(3, 0.02);
    EXPECT_EQ(repeated, 13);
    EXPECT_EQ(once, 1);
    owner->Invoke("Ping", 0.05);
    t.journal.Take();
    t.engine.StepFrames(3, 0.02);
    auto lines = t.journal.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "owner.Ping"), lines.end());
}
