#!/usr/bin/env bash
# A desktop entry or AppStream metadata file passes its validator without a single remark:
# desktop-file-validate says nothing; appstreamcli (offline, strict) has no remark, not even
# a pedantic one. Usage: validate.sh desktop|appstream <file>
set -euo pipefail
kind=$1 file=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" > /dev/null || fail "$1 is missing (make deps installs it)"; }
[ -f "$file" ] || fail "no $file"

case $kind in
  desktop)
    need desktop-file-validate
    report=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate: $report"
    [ -z "$report" ] || fail "desktop-file-validate: $report"
    ;;
  appstream)
    need appstreamcli
    report=$(appstreamcli validate --no-net --strict --pedantic "$file" 2>&1) ||
      fail "appstreamcli: $report"
    ! grep -E '^[EWIP]: ' <<< "$report" || fail "appstreamcli: $report"
    ;;
  *) fail "usage: validate.sh desktop|appstream <file>" ;;
esac
echo ok
