#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/analytics/analytics_dispatch.h"
#include "platform/engine/world.h"

namespace {

using namespace std::chrono_literals;

TEST(AnalyticsDispatch, RunsWorkOffTheMainThreadAndItsAnswerOnTheMainThread) {
  tp::World world;
  auto& dispatch = world.addSystem<tp::AnalyticsDispatch>();
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> release{false};
  std::thread::id workThread, answerThread;
  int answers = 0;
  dispatch.run([&]() -> tp::AnalyticsDispatch::Continuation {
    workThread = std::this_thread::get_id();
    while (!release) std::this_thread::sleep_for(1ms);
    return [&] {
      answerThread = std::this_thread::get_id();
      ++answers;
    };
  });
  world.runFrames(3);
  EXPECT_EQ(answers, 0) << "the answer waits for the work";
  release = true;
  for (int i = 0; i < 2000 && answers == 0; ++i) {
    world.frame();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(answers, 1);
  EXPECT_NE(workThread, mainThread);
  EXPECT_EQ(answerThread, mainThread);
  EXPECT_EQ(dispatch.pending(), 0);
  world.runFrames(2);
  EXPECT_EQ(answers, 1) << "delivered once";
}

TEST(AnalyticsDispatch, AWorldGoneBeforeTheAnswerDropsItSafely) {
  std::atomic<bool> answered{false};
  {
    tp::World world;
    world.addSystem<tp::AnalyticsDispatch>().run([&]() -> tp::AnalyticsDispatch::Continuation {
      std::this_thread::sleep_for(20ms);
      return [&] { answered = true; };
    });
  }
  EXPECT_FALSE(answered);
}

}  // namespace
