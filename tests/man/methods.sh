#!/usr/bin/env bash
# tavrino-calc(1)'s --method names every method tavrino-calc --help lists for it.
# Usage: methods.sh <tavrino-calc> <tavrino-calc.1>
set -euo pipefail
calc=$1 page=$2
export LC_ALL=C.UTF-8

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v groff > /dev/null || fail "groff is missing (make deps installs it)"

# --help: "--method METHOD   with --colours: one-sided, sheetwise, … or cheapest (default); …".
keys=$("$calc" --help | grep -E '^  --method ' | sed -E 's/.*with --colours: //; s/ \(default\).*//; s/,? or /, /' |
       tr ',' '\n' | sed -E 's/^ +//')
[ -n "$keys" ] || fail "no methods found in --help"
entry=$(groff -man -Tascii -P-cbou "$page" 2> /dev/null | sed -n '/^       --method METHOD/,/^       --/p')
[ -n "$entry" ] || fail "no --method in the manual page"
for key in $keys; do
  grep -qw -- "$key" <<< "$entry" || fail "--method $key is not in the manual page"
done
echo "ok: $(echo $keys)"
