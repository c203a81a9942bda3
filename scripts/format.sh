#!/usr/bin/env bash
# Formats every C++ source of the project with .clang-format (clang-format 14, Debian 12's),
# or with --check lists the files that differ and fails, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."
FMT="${CLANG_FORMAT:-clang-format-14}"
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ "${1:-}" = "--check" ]; then
  if ! out=$("$FMT" --dry-run -Werror "${files[@]}" 2>&1); then
    printf 'Not formatted (run bash scripts/format.sh):\n'
    printf '%s\n' "$out" | grep -oE '^[^:]+:[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u | sed 's/^/  /'
    exit 1
  fi
  echo "All ${#files[@]} sources formatted."
else
  "$FMT" -i "${files[@]}"
fi
