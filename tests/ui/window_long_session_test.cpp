// A long session in one window: 100,000 runs of each family (a few seconds;
// VEQ_LONG_SESSION_RUNS asks for another count), the memory flat, and the grid
// headings the true numbers of the five latest runs.

#include <unistd.h>
#include <QFile>
#include <cstdlib>

#include "model/analysis.h"
#include "results_fixture.h"

namespace veq::ui::testing {
namespace {

// Resident memory of this process in KiB.
long residentKiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

TEST_F(ResultsTest, LongSessionKeepsMemoryFlatAndTrueRunNumbers) {
  const char* asked = std::getenv("VEQ_LONG_SESSION_RUNS");
  const long runs = asked ? std::strtol(asked, nullptr, 10) : 100000;
  ASSERT_GE(runs, 200);
  struct Family {
    const char* strategy;
    const char* grid;
    history::Family family;
  };
  const Family families[] = {{"mnuSOPwoZoning", "mnuSOPSWPGrid", history::Family::SopSwp},
                             {"mnuPASwoZoning", "mnuPASGrid", history::Family::Pas}};
  for (const Family& f : families) {
    SCOPED_TRACE(f.strategy);
    chooseFreshStrategy(f.strategy);
    messages.clear();
    accept();
    ASSERT_TRUE(action("mnuPerformAnalysis")->isEnabled());
    long settled = 0;
    for (long k = 1; k <= runs; ++k) {
      run();
      if (k == 100) settled = residentKiB();
    }
    EXPECT_EQ(window->history().runCount(f.family), runs);
    for (const auto& shown : messages.log())
      EXPECT_NE(shown.request.title.toStdString(), model::kRunFailedTitle) << "no run failed";
    // Every run refills its grid, shown or not: growth would show here.
    EXPECT_LT(residentKiB() - settled, 4096) << "KiB grown after the first 100 runs";
    choose(f.grid);
    ResultsGrid* grid = f.family == history::Family::Pas ? grdP() : grdS();
    for (int j = 1; j <= 5; ++j)
      EXPECT_EQ(grid->cellText(0, j), QStringLiteral(" %1").arg(runs - 5 + j)) << "heading " << j;
    invoke("mnuNew_Click");
  }
}

}  // namespace
}  // namespace veq::ui::testing
