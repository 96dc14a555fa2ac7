#!/bin/sh
# Window benchmarks that need a private X server (scripts/bench.sh runs this
# with the build directory as $1; the veq_bench_* programs it runs itself).
exec sh "$(dirname "$0")/ui/startup.sh" "${1:-build}"
