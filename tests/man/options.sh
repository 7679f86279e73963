#!/usr/bin/env bash
# tavrino-calc(1)'s OPTIONS describe the options tavrino-calc --help lists, no more, no fewer.
# Usage: options.sh <tavrino-calc> <tavrino-calc.1>
set -euo pipefail
calc=$1 page=$2
export LC_ALL=C.UTF-8

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v groff > /dev/null || fail "groff is missing (make deps installs it)"

# An option's own line starts with two blanks in --help, with seven in the page's OPTIONS; its
# names ("-h,--help", "-h, --help") come before the first value or description.
names() { sed -E 's/^ +//; s/([^,]) .*/\1/; s/, ?/\n/g; s/[=:].*//' | grep -E '^--?[a-z]' | sort -u; }
from_help=$("$calc" --help | sed -n '/^Options:$/,/^$/p' | grep -E '^  -' | names)
from_page=$(groff -man -Tascii -P-cbou "$page" 2> /dev/null | sed -n '/^OPTIONS$/,/^[A-Z]/p' |
            grep -E '^       -' | names)
[ -n "$from_help" ] || fail "no options found in --help"
[ "$from_help" = "$from_page" ] ||
  fail "--help lists: $(echo $from_help); the manual page: $(echo $from_page)"
echo "ok: $(echo $from_help)"
