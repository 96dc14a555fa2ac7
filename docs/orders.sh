#!/bin/sh
# Draws the README's storage chart with the tools themselves: travel per
# order batch of SWP over the batch size, for the real orders of
# examples/online-retail/ under each storage policy, beside the closed form
# for the inputs they suggest.
# Usage: sh docs/orders.sh [BUILD]   (writes docs/orders-storage.png)
set -e
BUILD=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
ORDERS=examples/online-retail/orders.csv

# One row per design and policy: Nch, the storage policy (or the closed form), travel per batch.
long() {
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; print "Nch,policy,Travel per batch (min)"; next }
    { print $c["Nch"] ",closed form," $c["travelTime"]
      n = split("Random Across Within", p, " "); split("random across within", q, " ")
      for (k = 1; k <= n; k++) print $c["Nch"] "," q[k] "," $c["sim" p[k] "TravelTime"] }'
}

"$BUILD/veq-batch" --kind swp --set S=2805 --set n=24.9957 --set Np=8.8982 --sweep Nch=1:10 --simulate 10000 \
  --demand history --orders "$ORDERS" --storage all 2>/dev/null | long >"$tmp/storage.csv"
"$BUILD/veq-chart" "$tmp/storage.csv" --x Nch --y "Travel per batch (min)" --series policy --width 800 --height 450 \
  --title "SWP on a month of real orders: travel per batch (min) by storage" -o docs/orders-storage.png
