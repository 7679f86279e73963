#!/usr/bin/env bash
# A manual page renders without a warning: under groff with every warning on, and compressed,
# as installed, under man. The rendered page shows `expected` (the version in its footer).
# Usage: renders.sh <page.1> <expected>  (the installed page is <page.1>.gz beside it)
set -euo pipefail
page=$1 expected=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in groff man; do
  command -v "$tool" > /dev/null || fail "$tool is missing (make deps installs it)"
done
[ -f "$page" ] && [ -f "$page.gz" ] || fail "no $page or $page.gz"

warnings=$(groff -ww -k -man -Tutf8 -z "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff: $warnings"

export MANWIDTH=80
warnings=$(man --warnings -E UTF-8 -l "$page.gz" 2>&1 > /dev/null) || fail "man failed: $warnings"
[ -z "$warnings" ] || fail "man: $warnings"
text=$(man -E UTF-8 -l "$page.gz" 2> /dev/null)
grep -q '^NAME$' <<< "$text" || fail "no NAME section in: $text"
grep -qF "$expected" <<< "$text" || fail "'$expected' not shown in: $text"
echo ok
