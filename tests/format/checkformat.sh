#!/usr/bin/env bash
# Fails when a C or C++ file of the tree is not as clang-format leaves it, with the
# style of the top folder's .clang-format; each such file's first differences are
# shown. Other versions of clang-format than 14 may format differently.
# checkformat.sh CLANG_FORMAT SOURCE_DIR
set -uo pipefail
clangFormat=$1
cd "$2" || exit 1
command -v "$clangFormat" >/dev/null || { echo "no $clangFormat: tools/setup-debian.sh test installs it" >&2; exit 1; }

mapfile -t files < <(find include lib forms cli app tests bench fuzz tools examples -name '*.cpp' -o -name '*.h' -o -name '*.c' | sort)
[[ ${#files[@]} -gt 0 ]] || { echo "no C or C++ file found in $2" >&2; exit 1; }

failures=0
for file in "${files[@]}"; do
  if ! report=$("$clangFormat" --style=file --dry-run --Werror "$file" 2>&1); then
    echo "FAIL: $file is not formatted (clang-format -i $file formats it)" >&2
    printf '%s\n' "$report" | head -n 20 >&2
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] || { echo "$failures of ${#files[@]} files are not formatted" >&2; exit 1; }
echo "${#files[@]} C and C++ files are formatted"
