#!/usr/bin/env bash
# run-session.sh SHELL DIR: pipes DIR/input.txt through SHELL and compares
# standard output (and standard error, when DIR/expected-stderr.txt exists)
# line by line with the expected files, whose lines end in "$".
set -euo pipefail
shell=$1 dir=$2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$shell" <"$dir/input.txt" >"$out" 2>"$err"
status=$?
sed 's/$/$/' "$out" | diff -u "$dir/expected.txt" - || exit 1
if [ -f "$dir/expected-stderr.txt" ]; then
  sed 's/$/$/' "$err" | diff -u "$dir/expected-stderr.txt" - || exit 1
fi
exit "$status"
