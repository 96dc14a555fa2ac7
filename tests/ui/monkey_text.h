#pragma once
// What the monkey tests draw at random: a choice among n, and the texts a
// planner, or a cat on the keyboard, might put into a box.

#include <QString>
#include <cstddef>
#include <iterator>
#include <random>

#include "model/boxes.h"

namespace veq::ui::testing {

using Random = std::mt19937_64;

inline std::size_t pick(Random& random, std::size_t count) { return static_cast<std::size_t>(random() % count); }

inline QString randomText(Random& random) {
  static const char* const kPieces[] = {"0",  "1",     "2",   "5",     "9",       "12",  "100", "-",   "+",
                                        ".",  ",",     "e",   "E",     "E+",      "e-3", "x",   "abc", " ",
                                        "\t", "1,000", "2.5", "1E400", "-1E-400", "NaN", "inf", "0.5", "32768"};
  switch (pick(random, 10)) {
    case 0:
      return {};
    case 1: {  // very long
      QString text;
      const char fill = "9.0,e "[pick(random, 6)];
      text.fill(QLatin1Char(fill), 200 + static_cast<int>(pick(random, 1800)));
      return text;
    }
    case 2:
      return QString::fromUtf8(model::rule(model::kAllBoxes[pick(random, model::kBoxCount)]).defaultText.data());
    default: {
      QString text;
      for (std::size_t i = 0, n = 1 + pick(random, 5); i < n; ++i)
        text += QString::fromLatin1(kPieces[pick(random, std::size(kPieces))]);
      return text;
    }
  }
}

}  // namespace veq::ui::testing
