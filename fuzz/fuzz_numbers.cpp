// A box's text through the leading-number reader, the conversion to every
// field type, every box's two checks, and every number form.

#include <array>
#include <cfloat>
#include <cmath>
#include <string>

#include "format/numberforms.h"
#include "fuzz_input.h"
#include "model/boxes.h"

namespace {

using namespace veq;

// The picture strings the panes, grids and files use.
constexpr std::array<std::string_view, 13> kPictures{
    "##0.0",     "##0.0##",    "#,###   ", "#,###0.####", "#,###0.0", "#,###0.0###", "#,##0.####",
    "#,##0.0",   "#,##0.0#",   "#,##0.0###", "#0.0#",     "0.######", "0.0#"};

// An empty result from `nearest` means it refused x, and that case is not checked. A value it does
// return needs a finite x and must differ from x by at most 0.5, so 2.4 may give 2 but never 3.
template <class T, class Nearest>
void checkNearest(double x, Nearest nearest) {
  const auto n = nearest(x);
  if (!n) return;
  fuzz::check(std::isfinite(x) && std::fabs(static_cast<double>(*n) - x) <= 0.5, "nearest is within a half");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The text, then after the last '|' a picture string of its own.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The text is split at the last '|'. For example, "12.5|#0.0" gives the text "12.5" and the
  // picture "#0.0". Without a bar the whole input is the text and the picture is empty.
  const auto bar = input.rfind('|');
  const std::string_view text = input.substr(0, bar);
  const std::string_view ownPicture = bar == std::string_view::npos ? std::string_view{} : input.substr(bar + 1);

  const double x = format::leadingNumberValue(text);
  fuzz::check(!std::isnan(x), "a text reads as a number", text);
  fuzz::check(!format::isWholeNumber(std::string(text) + "x"), "a letter after a number is not part of it", text);
  checkNearest<std::int16_t>(x, format::nearestInt16);
  checkNearest<std::int32_t>(x, format::nearestInt32);
  checkNearest<std::int64_t>(x, format::nearestInt64);

  // Each box is tried under both checks on a fresh state. Whenever applyBoxText accepts the text,
  // the stored field must be finite and lie within that check's bounds.
  for (const model::Box box : model::kAllBoxes) {
    for (const auto check : {model::Check::Loose, model::Check::Strict}) {
      model::AnalysisState state;
      const bool holds = model::applyBoxText(state, box, text, check);
      const double field = model::fieldValue(state, box);
      const model::Bounds bounds = check == model::Check::Loose ? model::rule(box).loose : model::rule(box).strict;
      if (holds) {
        fuzz::check(std::isfinite(field) && field >= bounds.low && field <= bounds.high,
                    "a value that passes its check lies within the bounds", text);
      }
    }
  }

  if (std::isfinite(x)) {
    fuzz::check(format::leadingNumberValue(format::roundTrip(x)) == x, "the round-trip text reads back", text);
    // Subnormal values other than zero are skipped. For the rest, the general form must keep x to
    // a relative error of 1e-14.
    if (x == 0 || std::fabs(x) >= DBL_MIN) {
      const double general = format::leadingNumberValue(format::generalNumber(x));
      fuzz::check(std::fabs(general - x) <= std::fabs(x) * 1e-14, "the general number keeps 15 digits", text);
    }
  }
  // NaN and infinities go through these forms too, and each form must still write something.
  const std::string shown[] = {format::generalNumber(x), format::numberText(x), format::bareNumber(x)};
  for (const std::string& s : shown) fuzz::check(!s.empty(), "a number form writes something", text);
  for (const std::string_view picture : kPictures) {
    const std::string s = format::picture(x, picture);
    fuzz::check(!std::isfinite(x) || fuzz::showsRealNumber(s), "a real number's picture is a number", text);
  }
  // Pictures chosen by the input are capped at 64 bytes, and their output is not checked: the call
  // only has to return.
  if (ownPicture.size() <= 64) format::picture(x, ownPicture);
  return 0;
}
