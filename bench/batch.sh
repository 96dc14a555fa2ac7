#!/bin/sh
# veq-batch as a user runs it: a million default-like rows from a file, the
# output to /dev/null. Prints the seconds and the rows per second.
BUILD=${1:-build}
ROWS=${ROWS:-1000000}
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT INT TERM

# Every kind in turn; with zoning the SKUs per order stay at twice the zones
# or more, so every row passes its checks and the solver settles quickly.
awk -v rows="$ROWS" 'BEGIN {
  print "kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw"
  srand(1)
  for (i = 0; i < rows; i++) {
    kind = 1 + i % 6
    zoning = kind % 2 == 0
    Nz = zoning ? 2 + int(rand() * 3) : 1
    Nch = kind <= 2 ? 1 : 2 + int(rand() * 9)
    n = zoning ? 2 * Nz + int(rand() * 5) : 3 + int(rand() * 5)
    printf "%d,%d,%d,%d,%d,%d,%d,%d,%.2f,%d,%d,1,%d,%d\n", kind, 10 + int(rand() * 31), 1000 + 100 * int(rand() * 31),
      80 + int(rand() * 41), 8 + int(rand() * 5), 200 + 10 * int(rand() * 11), Nz, Nch, 0.1 + 0.05 * int(rand() * 3),
      1 + int(rand() * 3), n, Nz * (2 + int(rand() * 4)), 100 + 10 * int(rand() * 21)
  }
}' >"$tmp/rows.csv"

start=$(date +%s.%N)
"$BUILD/veq-batch" "$tmp/rows.csv" >/dev/null
status=$?
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" -v rows="$ROWS" -v status="$status" 'BEGIN {
  printf "veq-batch, %d rows to /dev/null: %.2f s, %.0f rows/s (exit status %d)\n", rows, e - s, rows / (e - s), status
}'
exit "$status"
