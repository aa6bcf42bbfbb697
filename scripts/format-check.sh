#!/usr/bin/env bash
# Fails when a C++ line changed since the whole code was formatted is not as .clang-format has it.
# Only changed lines are checked, so a newer clang-format that lays out old lines differently
# does not fail a change that did not touch them. Tables keep their columns inside
# "// clang-format off" ... "// clang-format on".
# Exit codes: 0 formatted, 1 lines to format (shown as a diff), 2 the check itself failed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
folders=(src tools tests bench sim portio)

base=$(git log -1 --format=%H --grep='^Format the whole code with clang-format$' 2>/dev/null)
if [ -z "$base" ]; then
  # A shallow clone without that commit: every line counts as changed.
  echo "format-check: Formatierungs-Commit nicht gefunden, prüfe alle Dateien" >&2
  git ls-files -z -- "${folders[@]}" | grep -z -E '\.(cpp|h)$' | xargs -0 clang-format --dry-run --Werror
  rc=$?
  [ $rc -eq 0 ] && echo "format-check: ok"
  exit $(( rc == 0 ? 0 : 1 ))
fi

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
diff=$(git clang-format --quiet --diff --extensions cpp,h "$base" -- "${folders[@]}" 2>"$errors")
if [ -s "$errors" ]; then
  cat "$errors" >&2
  echo "format-check: git clang-format ist fehlgeschlagen" >&2
  exit 2
fi
if [ -n "$diff" ] && [ "$diff" != "no modified files to format" ]; then
  printf '%s\n' "$diff"
  echo "format-check: diese geänderten Zeilen sind nicht nach .clang-format formatiert (git clang-format $base)" >&2
  exit 1
fi
echo "format-check: ok"
