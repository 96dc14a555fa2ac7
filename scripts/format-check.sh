#!/bin/sh
# Checks the house layout (.clang-format) of every C++ source under src,
# tools, tests and bench, changing nothing: lists each file that differs and
# fails if any does. Tables whose alignment carries meaning are fenced with
# "// clang-format off" / "// clang-format on".
set -eu
cd "$(dirname "$0")/.."
FORMAT=${CLANG_FORMAT:-clang-format}
if ! command -v "$FORMAT" >/dev/null 2>&1; then
  echo "format-check: $FORMAT is missing (sh scripts/deps.sh format installs it)" >&2
  exit 1
fi
# One file at a time: clang-format stops at the first file that differs.
differ=0
for file in $(find src tools tests bench -name '*.h' -o -name '*.cpp' | LC_ALL=C sort); do
  if ! "$FORMAT" --dry-run --Werror "$file" 2>/dev/null; then
    echo "format-check: $file differs from the house layout ($FORMAT -i $file)" >&2
    differ=$((differ + 1))
  fi
done
if [ "$differ" -gt 0 ]; then
  echo "format-check: $differ files differ" >&2
  exit 1
fi
