#!/usr/bin/env bash
# Fails when any tracked C++ file is not as clang-format (the house style in
# .clang-format) would leave it, and names every such file. Only Debian 12's
# clang-format 14 is used: another version lays out some lines differently,
# so its verdict would be noise.
#
# Environment: CLANG_FORMAT (default clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."

tool=${CLANG_FORMAT:-clang-format}
version=$("$tool" --version 2>/dev/null || true)
if [[ ! "$version" =~ version\ 14\. ]]; then
  echo "check-format: $tool is not clang-format 14 (${version:-not found});" \
       "scripts/install-deps.sh test installs Debian's" >&2
  exit 2
fi

differ=()
while IFS= read -r -d '' file; do
  "$tool" --dry-run -Werror --style=file "$file" >/dev/null 2>&1 || differ+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')

if [ ${#differ[@]} -gt 0 ]; then
  echo "check-format: ${#differ[@]} file(s) differ from what clang-format makes of them:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "Run clang-format -i on them (clang-format off/on keeps a hand-laid table)." >&2
  exit 1
fi
echo "check-format: every tracked *.cpp and *.h is formatted"
