/*
 * Checks that a data file's inputs become one CSV row: a leading kind cell, then the given boxes'
 * texts in their header columns and empty cells for the rest. The count check also holds for a
 * design with no boxes.
 */
#include "table/datafiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/datafile.h"
#include "table/batch.h"

namespace {

using namespace veq;
using model::Box;

TEST(DataFiles, AFileIsTheRowOfItsBoxesUnderTheInputHeader) {
  struct Case {
    const char* name;
    model::DataFileInputs inputs;
    std::string row;
  };
  const Case cases[] = {
      {"some boxes",
       {model::StrategyKind::SwpWithZoning, {{Box::I, "10"}, {Box::S, "20"}, {Box::Nz, "2"}, {Box::Npick, "3"}}},
       "4,10,20,,,,2,,,,,,3,"},
      {"the last box",
       {model::StrategyKind::PasWithoutZoning, {{Box::d, "1.5"}, {Box::Nw, "7"}}},
       "5,,,1.5,,,,,,,,,,7"},
      {"no boxes", {model::StrategyKind::SopWithoutZoning, {}}, "1,,,,,,,,,,,,,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string row = table::csvRowOf(c.inputs);
    EXPECT_EQ(row, c.row);
    // One cell for the kind and one for each column of the input header.
    std::size_t commas = 0;
    // The header's commas fix the row's width, so every row has as many commas as the header,
    // whichever boxes were given.
    for (const char ch : table::kInputHeader) commas += ch == ',';
    EXPECT_EQ(static_cast<std::size_t>(std::count(row.begin(), row.end(), ',')), commas);
  }
}

}  // namespace
