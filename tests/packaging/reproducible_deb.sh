#!/usr/bin/env bash
# The Debian packages are reproducible: packing one build twice, at two
# different times, gives byte-identical .deb files, and every time in them
# is the date of the changelog's top entry, whatever the build's file times
# and the clock. What this covers is what packing adds (archive member and
# file times, owners, order, compression, the control files, stripping); that
# the compiler gives the same program from the same source twice is
# GCC's part, kept path-independent by -ffile-prefix-map (cmake/Hardening.cmake).
# Usage: reproducible_deb.sh <native build folder> <source folder>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# The time comes from the build, not from whoever runs cpack.
unset SOURCE_DATE_EPOCH
export TZ=UTC
release=$(dpkg-parsechangelog -l "$source/packaging/linux/changelog" -STimestamp)

pack() {
  mkdir "$work/$1"
  (cd "$work/$1" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/$1/out" >"$work/$1.log" 2>&1) ||
    fail "cpack failed: $(cat "$work/$1.log")"
}
pack first
# A second later by the clock, so that any time taken from it differs.
sleep 1.1
pack second

n=0
for deb in "$work"/first/out/*.deb; do
  name=$(basename "$deb")
  other=$work/second/out/$name
  [ -f "$other" ] || fail "the second packing made no $name"
  cmp "$deb" "$other" || fail "$name differs between two packings of one build"
  # Every member of the ar archive and of both tar archives dates from the release.
  while read -r stamp; do
    [ "$stamp" = "$release" ] || fail "$name holds a time $(date -u -d "@$stamp"), not the changelog's"
  done < <(
    ar tv "$deb" | awk '{print $4, $5, $7, $6}' | while read -r when; do date -d "$when" +%s; done
    for part in --fsys-tarfile --ctrl-tarfile; do
      dpkg-deb "$part" "$deb" | tar -tv --full-time | awk '{print $4, $5}' |
        while read -r when; do date -d "$when" +%s; done
    done
  )
  n=$((n + 1))
done
[ $n = 2 ] || fail "expected two packages, made $n"
echo "two packings of one build: $n identical packages, every file dated $(date -u -d "@$release" +%F)"
