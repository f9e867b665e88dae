#!/usr/bin/env bash
# Formats each manual page as man would and fails on any warning from groff: an
# unescaped backslash, a line that cannot be broken, an unknown request.
# checkmanpages.sh PAGE...
set -uo pipefail
[[ $# -gt 0 ]] || { echo "no manual page given" >&2; exit 1; }

failures=0
for page in "$@"; do
  warnings=$(groff -k -Tutf8 -man -ww -z "$page" 2>&1)
  status=$?
  if [[ $status -ne 0 || -n $warnings ]]; then
    echo "FAIL: $page (groff exit $status)" >&2
    printf '%s\n' "$warnings" >&2
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] || exit 1
echo "$# manual pages format without a warning"
