/*
 * Checks how a ProgressStep turns reportProgress(done, count) into a share of the whole job. Steps
 * nest by scope: the newest one on the calling thread receives the reports, and the share goes to
 * the UI services it was given or took over from its outer step. When a step ends, reports go to
 * the outer one again.
 */
#include "common/progress.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

#include "support/fake_ui.h"

namespace gm {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Progress, ReportsGoToTheStepsServicesAsTheirShareOfTheWhole) {
  test::FakeUi ui;
  reportProgress(1, 2);  // no step: nobody hears it
  {
    // The step covers 0.5 to 1.0, so 1 of 4 gives 0.5 + 0.25 * 0.5 = 0.625.
    ProgressStep save(ui, 0.5, 1.0);
    reportProgress(0, 4);
    reportProgress(1, 4);
    reportProgress(9, 4);  // past the count: the step's end
    reportProgress(3, 0);  // nothing to count: the step's start
  }
  reportProgress(1, 2);
  EXPECT_THAT(ui.progress, ElementsAre(0.5, 0.625, 1.0, 0.5));
}

TEST(Progress, NestedStepsAreStepsWithinTheirOuterStep) {
  test::FakeUi ui;
  // Ranges multiply: strings covers 0.6 to 0.8, so half of it is 0.7; inner covers 0.7 to 0.8, so
  // half is 0.75; sheets covers 0.8 to 1.0.
  ProgressStep save(ui, 0.6, 1.0);
  {
    ProgressStep strings(0.0, 0.5);
    reportProgress(1, 2);
    {
      ProgressStep inner(0.5, 1.0);
      reportProgress(1, 2);
    }
    reportProgress(2, 2);  // the outer part again
  }
  {
    ProgressStep sheets(0.5, 1.0);
    reportStillWorking();  // the share stays where the step begins
    reportProgress(1, 1);
    reportStillWorking();
  }
  EXPECT_THAT(ui.progress, ElementsAre(DoubleNear(0.7, 1e-9), DoubleNear(0.75, 1e-9), DoubleNear(0.8, 1e-9),
                                       DoubleNear(0.8, 1e-9), DoubleNear(1.0, 1e-9), DoubleNear(1.0, 1e-9)));
}

TEST(Progress, AStepWithoutServicesAndOtherThreadsReportNothing) {
  test::FakeUi ui;
  {
    ProgressStep loose(0.0, 1.0);  // a writer used outside a conversion
    reportProgress(1, 2);
    reportStillWorking();
  }
  ProgressStep import(ui, 0.0, 1.0);
  std::thread other([] {
    reportProgress(1, 2);
    reportStillWorking();
  });
  other.join();
  EXPECT_THAT(ui.progress, IsEmpty());
}

TEST(Progress, AStepUnwoundByAFailureGivesBackTheOneBefore) {
  test::FakeUi outerUi, innerUi;
  ProgressStep outer(outerUi, 0.0, 0.5);
  try {
    ProgressStep inner(innerUi, 0.5, 1.0);
    // Unwinding destroys inner before the handler runs, so the next report goes to outer, where 1
    // of 1 is 0.5.
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  reportProgress(1, 1);
  EXPECT_THAT(outerUi.progress, ElementsAre(0.5));
  EXPECT_THAT(innerUi.progress, IsEmpty());
}

}  // namespace
}  // namespace gm
