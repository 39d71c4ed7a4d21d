/*
 * Checks that ProcessPool::run gives one optional answer per job, in job order, and leaves a job's
 * place empty when its worker died, it was never handed out, or the deadline passed.
 */
#include "apps/ProcessPool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

TEST(ProcessPool, EveryJobIsAnsweredInItsPlaceAndADeadWorkerLosesOnlyItsJob) {
  ProcessPool pool;
  pool.workers = 3;
  auto answers = pool.run(8, [](size_t i) {
    // Ends the worker process at once, before job 2 can answer.
    if (i == 2) _exit(3);
    return std::to_string(i * i) + "\nsame line";
  });
  ASSERT_EQ(answers.size(), 8u);
  EXPECT_FALSE(answers[2]);
  for (size_t i : {0u, 1u, 3u, 7u}) {
    ASSERT_TRUE(answers[i]) << i;
    // A line break in an answer comes back as a space: job 3 yields "9 same line".
    EXPECT_EQ(*answers[i], std::to_string(i * i) + " same line");
  }
}

TEST(ProcessPool, AnAnswerCanStopTheRestAndTheDeadlineAbandonsSlowJobs) {
  ProcessPool pool;
  pool.workers = 1;
  auto stopped = pool.run(5, [](size_t i) { return std::to_string(i); },
                          [](size_t i, const std::string&) { return i < 1; });
  // The answer of job 1 is kept although its callback returned false.
  EXPECT_TRUE(stopped[1]);
  EXPECT_FALSE(stopped[2]) << "nothing is handed out after a stop";

  pool.workers = 2;
  pool.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  auto late = pool.run(2, [](size_t i) {
    if (i == 1) sleep(30);
    return std::string("done");
  });
  EXPECT_TRUE(late[0]);
  EXPECT_FALSE(late[1]) << "its worker is stopped at the deadline";
}

}  // namespace
