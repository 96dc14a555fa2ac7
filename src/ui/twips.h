#pragma once
// Screen positions and sizes are given in twips (1/1440 inch). The window is
// laid out in device-independent pixels at 96 per inch, so one pixel is 15
// twips everywhere; this is the one place that converts.

#include <QRect>

namespace veq::ui {

constexpr int kTwipsPerPixel = 15;

// To the nearest pixel. 15 is odd, so no twips value lies exactly halfway
// between two pixels; negative values round symmetrically.
constexpr int twipsToPx(int twips) {
  const long long t = twips;
  const long long half = kTwipsPerPixel / 2;
  return static_cast<int>(t >= 0 ? (t + half) / kTwipsPerPixel : -((-t + half) / kTwipsPerPixel));
}

constexpr int pxToTwips(int px) { return px * kTwipsPerPixel; }

constexpr QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

static_assert(twipsToPx(1440) == 96);
static_assert(twipsToPx(7) == 0 && twipsToPx(8) == 1 && twipsToPx(-8) == -1);

}  // namespace veq::ui
