#!/bin/sh
# Draws the README's accuracy charts with the tools themselves: the closed
# form's travel time divided by the simulated travel time, one line per
# routing policy, for SWP by batch size and for SWP with zoning by zones.
# Usage: sh docs/accuracy.sh [BUILD]   (writes docs/accuracy-*.png)
set -e
BUILD=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One row per design and policy: X, policy, closed-form / simulated travel.
ratios() {
  awk -F, -v x="$1" 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; print x ",policy,travelOverSimulated"; next }
    { n = split("SShape Return Midpoint LargestGap Optimal", p, " "); split("S-shape return midpoint largest-gap optimal", q, " ")
      for (k = 1; k <= n; k++) print $c[x] "," q[k] "," $c["travelTime"] / $c["sim" p[k] "TravelTime"] }'
}

"$BUILD/veq-batch" --kind swp --sweep Nch=1:20 --simulate 10000 --routing all | ratios Nch >"$tmp/batch.csv"
"$BUILD/veq-chart" "$tmp/batch.csv" --x Nch --y travelOverSimulated --series policy --width 800 --height 450 \
  --title "SWP, one zone: closed-form travel / simulated travel" -o docs/accuracy-batch.png
"$BUILD/veq-batch" --kind swp-zoning --set Nch=10 --sweep Nz=1:10 --simulate 10000 --routing all | ratios Nz >"$tmp/zones.csv"
"$BUILD/veq-chart" "$tmp/zones.csv" --x Nz --y travelOverSimulated --series policy --width 800 --height 450 \
  --title "SWP, 10 orders per batch: closed-form travel / simulated travel" -o docs/accuracy-zones.png
