// The explorer's table export holds what the batch tool writes for the same
// sweep, byte for byte.
#include "table/designs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "explore/grid.h"
#include "model/boxes.h"
#include "table/evaluator.h"

namespace veq::table {
namespace {

TEST(Designs, TheExplorersTableIsTheBatchToolsOutput) {
  explore::Plan plan;
  plan.kind = model::StrategyKind::SopWithZoning;
  for (const model::BoxText& d : model::defaultInputs()) plan.texts[static_cast<std::size_t>(d.box)] = d.text;
  plan.texts[static_cast<std::size_t>(model::Box::S)] = "3000";
  plan.x = model::Box::Npick;
  plan.xFrom = "1";
  plan.xTo = "30";
  plan.series = model::Box::Nz;
  plan.seriesValues = "1:6";
  auto made = explore::makeGrid(plan);
  ASSERT_TRUE(std::holds_alternative<explore::PlanGrid>(made));
  const explore::PlanGrid& grid = std::get<explore::PlanGrid>(made);

  auto sweep = explore::Grid::parse("sop-zoning", {"S=3000"}, {"Nz=1:6", "Npick=1:30"});
  ASSERT_TRUE(std::holds_alternative<explore::Grid>(sweep));
  std::ostringstream batchOutput;
  runSweep(std::get<explore::Grid>(sweep), batchOutput, RunOptions{});
  for (const unsigned jobs : {1u, 2u}) {
    SCOPED_TRACE(jobs);
    const std::string csv = designsCsv(grid, jobs);
    EXPECT_EQ(csv, batchOutput.str());
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 181);
  }
}

// With the simulated figures the explorer plotted, the table has them in a
// column of their own before the error; a design without one has an empty cell.
TEST(Designs, TheSimulatedFiguresShownGoWithTheTable) {
  explore::Plan plan;
  plan.kind = model::StrategyKind::SwpWithZoning;
  for (const model::BoxText& d : model::defaultInputs()) plan.texts[static_cast<std::size_t>(d.box)] = d.text;
  plan.texts[static_cast<std::size_t>(model::Box::Nz)] = "1";  // every design plausible: no note
  plan.x = model::Box::Npick;
  plan.xFrom = "1";
  plan.xTo = "3";
  auto made = explore::makeGrid(plan);
  ASSERT_TRUE(std::holds_alternative<explore::PlanGrid>(made));
  const explore::PlanGrid& grid = std::get<explore::PlanGrid>(made);
  const std::string plain = designsCsv(grid, 1);
  const std::string csv = designsCsv(grid, 1, {250.5, std::nan(""), 1000});
  std::istringstream plainLines(plain), lines(csv);
  std::string plainLine, line;
  std::getline(plainLines, plainLine);
  std::getline(lines, line);
  EXPECT_EQ(line, plainLine.substr(0, plainLine.size() - std::string(",error,note").size()) +
                      ",simOrdersPerHourAllZones,error,note");
  for (const char* figure : {"250.5", "", "1000"}) {
    SCOPED_TRACE(figure);
    std::getline(plainLines, plainLine);
    std::getline(lines, line);
    // The row as before, the figure before its last two (empty) cells.
    EXPECT_EQ(line, plainLine.substr(0, plainLine.size() - 2) + "," + figure + ",,");
  }
}

}  // namespace
}  // namespace veq::table
