#!/usr/bin/env bash
# The program on a real X server without a window manager (run under xvfb-run): the launcher
# maps at its default place, "おしまい" then "close" end the run with 0, and the place is saved.
# Usage: smoke_x11.sh <path to tavrino>
set -euo pipefail
program=$1
scratch=$(mktemp -d)
trap 'kill -9 "${pid:-}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/run"
export XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/config
unset QT_QPA_PLATFORM

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits for a mapped window of the program named exactly $1 and prints its id.
window() {
  timeout 60 xdotool search --sync --all --onlyvisible --pid "$pid" --name "^$1\$" | head -n 1
}

# Checks a window's place and client size, then clicks at an offset from its corner.
check_and_click() {
  local id=$1 what=$2 place=$3 size=$4 dx=$5 dy=$6
  eval "$(xdotool getwindowgeometry --shell "$id")"
  [ "$X,$Y" = "$place" ] || fail "$what at $X,$Y, not $place"
  [ "${WIDTH}x$HEIGHT" = "$size" ] || fail "$what is ${WIDTH}x$HEIGHT, not $size"
  xdotool mousemove $((X + dx)) $((Y + dy)) click 1
}

"$program" & pid=$!

launcher=$(window 'たぶりの君')
[ -n "$launcher" ] || fail "no launcher"
# おしまい: BitBtn2 at 72, 0, 69 x 45.
check_and_click "$launcher" launcher 550,36 142x80 106 22

confirmation=$(window ' ')
[ -n "$confirmation" ] || fail "no quit confirmation"
# close: BitBtn1 at 0, 0, 101 x 53.
check_and_click "$confirmation" "quit confirmation" 323,252 104x73 50 26

status=0
timeout 60 tail --pid="$pid" -f /dev/null || fail "the program did not end"
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status"
printf '[PST]\nX=550\nY=36\n' | cmp -s - "$scratch/config/tavrino.INI" ||
  fail "tavrino.INI reads: $(cat "$scratch/config/tavrino.INI" 2>&1)"
echo "ok"
