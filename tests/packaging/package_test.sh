#!/usr/bin/env bash
# The Debian package, made by CPack from the build tree into a scratch directory: its control
# fields (dependencies found from the binaries), exactly the files it installs, the programs and
# the manual page working from its contents, and no lintian error.
# Usage: package_test.sh <cpack> <build dir> <version> <AppStream id> <golden table for 297 210>
set -euo pipefail
cpack=$1 build=$2 version=$3 id=$4 table=$5

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps lintian man; do
  command -v "$tool" > /dev/null || fail "$tool is missing (make deps installs it)"
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch" > "$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$scratch/cpack.log")"
deb=$scratch/tavrino_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$scratch")"

# dpkg-deb -I: the control archive and its fields.
info=$(dpkg-deb -I "$deb")
for member in control md5sums; do
  grep -qE "^ +[0-9]+ bytes, +[0-9]+ lines +$member" <<< "$info" || fail "no $member in: $info"
done
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() { [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', not '$2'"; }
expect_field Package tavrino
expect_field Version "$version"
expect_field Architecture amd64
expect_field Section graphics
expect_field Priority optional
grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' <<< "$(field Maintainer)" ||
  fail "Maintainer is '$(field Maintainer)'"
depends=$(field Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
for package in fonts-ipafont-gothic libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
               libqt6svg6 libqt6printsupport6 coinor-libclp1; do
  grep -qx "$package" <<< "$depends" || fail "Depends lacks $package: $(field Depends)"
done
description=$(field Description)
[ "$(wc -l <<< "$description")" -ge 3 ] || fail "no long description: $description"

# dpkg-deb -c: exactly these files, each owned by root.
expected="./usr/bin/tavrino
./usr/bin/tavrino-calc
./usr/share/applications/tavrino.desktop
./usr/share/doc/tavrino/changelog.gz
./usr/share/doc/tavrino/copyright
./usr/share/doc/tavrino/tavrino-shop.INI.example
./usr/share/icons/hicolor/128x128/apps/tavrino.png
./usr/share/icons/hicolor/16x16/apps/tavrino.png
./usr/share/icons/hicolor/32x32/apps/tavrino.png
./usr/share/icons/hicolor/64x64/apps/tavrino.png
./usr/share/icons/hicolor/scalable/apps/tavrino.svg
./usr/share/man/man1/tavrino-calc.1.gz
./usr/share/man/man1/tavrino.1.gz
./usr/share/metainfo/$id.metainfo.xml"
contents=$(dpkg-deb -c "$deb")
files=$(grep -v '^d' <<< "$contents" | awk '{print $6}' | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "the package holds:
$files
not:
$expected"
! awk '$2 != "root/root"' <<< "$contents" | grep . || fail "files not owned by root"
grep -E '^-rwxr-xr-x .* \./usr/bin/tavrino(-calc)?$' <<< "$contents" | wc -l | grep -qx 2 ||
  fail "the programs are not executable: $contents"

# What it installs works: the command prints the table, the manual page opens.
dpkg-deb -x "$deb" "$scratch/root"
XDG_CONFIG_HOME="$scratch" "$scratch/root/usr/bin/tavrino-calc" 297 210 > "$scratch/table" || fail "tavrino-calc failed"
cmp -s "$scratch/table" "$table" || fail "tavrino-calc 297 210 printed: $(cat "$scratch/table")"
# The example shop's file is one the command reads, its tariff priced: 4/4 sheetwise.
costs=$("$scratch/root/usr/bin/tavrino-calc" --shop "$scratch/root/usr/share/doc/tavrino/tavrino-shop.INI.example" \
  --quantity 10000 --ream-weight 70 --colours 4/4 --method sheetwise --format tsv 297 210) || fail "the example shop's file: $costs"
# 菊全, 8 a sheet: 8 plates × 2,400 = 19,200 円; two make-readies of 1,250: 2 × 4 × (6,500 + 820).
grep -qP '^菊全\t.*\t表裏別版\t8\t1250\t8\t2500\t—\t19200\t58560\t0\t' <<< "$costs" ||
  fail "the example shop's file priced: $costs"
page=$(MANWIDTH=80 man -E UTF-8 -l "$scratch/root/usr/share/man/man1/tavrino-calc.1.gz" 2>&1)
grep -q '^SYNOPSIS$' <<< "$page" || fail "man tavrino-calc: $page"

# lintian: errors fail; what else it says is shown.
report=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian: $report"
echo "$report"
echo ok
