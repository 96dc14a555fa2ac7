#include <algorithm>
#include <cmath>

#include "format/numberforms.h"
#include "model/analysis.h"

namespace veq::model {

namespace {

const std::string kWhatToChange =
    "change the SKUs per order (box 10), the orders per batch (box 7) or the number of zones (box 6) "
    "and run again.";

}  // namespace

std::variant<SolverResult, RunError> solvePositiveBinomialP(double n, double Nch, std::int16_t Nz, std::int32_t S,
                                                            double previousP, std::uint64_t passLimit) {
  if (Nz < 1 || S < 1) {
    return RunError{
        "The parameter p of the positive binomial needs at least 1 zone and 1 SKU; enter 1 to "
        "100 in box 6 and 12 to 20000 in box 2 and accept the inputs again."};
  }
  if (!(n >= 0) || !(Nch >= 0) || !std::isfinite(n * Nch)) {
    return RunError{
        "The parameter p of the positive binomial needs a real number of SKUs per order and "
        "of orders per batch, neither below 0; enter 1 to 2000 in box 10 and 1 to 900 in "
        "box 7 and accept the inputs again."};
  }
  // Decided on the product itself: the start value E / N below can come out one
  // rounding step above 1 even when n x Nch equals S.
  if (n * Nch > static_cast<double>(S)) {
    return RunError{
        "No positive-binomial parameter p exists for these inputs: one batch asks for more "
        "SKUs (n x Nch = " +
        format::generalNumber(n * Nch) + ") than the system holds (S = " + format::generalNumber(S) +
        "); lower the SKUs per order (box 10) or the orders per batch (box 7), or raise the "
        "number of SKUs (box 2)."};
  }

  // E: mean SKUs of one batch in one zone; N: SKUs of one zone, not rounded.
  double E = n / static_cast<double>(Nz);
  E = E * Nch;
  const double N = static_cast<double>(S) / static_cast<double>(Nz);

  // With n x Nch <= S the iterates exceed 1 only by rounding; holding them at 1
  // keeps the power's base at 0 or above. Below 1 this changes no bit.
  double pOld = std::min(E / N, 1.0);
  double oneMinusP = 0;
  double pNew = 0;
  std::uint64_t passes = 0;
  for (;;) {
    oneMinusP = 1.0 - pOld;
    pNew = std::min(E * (1.0 - std::pow(oneMinusP, N)) / N, 1.0);
    ++passes;
    if (std::fabs(pOld - pNew) < 1e-11) break;
    if (!std::isfinite(pNew)) {
      return RunError{"The parameter p of the positive binomial is not a real number for these inputs; " +
                      kWhatToChange};
    }
    if (passes >= passLimit) {
      return RunError{"The parameter p of the positive binomial did not settle within " +
                      format::generalNumber(static_cast<double>(passLimit)) + " passes; " + kWhatToChange};
    }
    pOld = pNew;
  }

  SolverResult result;
  result.p = pNew;
  result.passes = passes;
  // The comment box shows p as it stood at the start of the last pass: the
  // previous run's p after one pass, else the iterate of the pass before.
  result.shownAfterLastPass = passes == 1 ? previousP : pOld;
  result.pOld = pOld;
  result.pNew = pNew;
  result.oneMinusP = oneMinusP;
  return result;
}

}  // namespace veq::model
