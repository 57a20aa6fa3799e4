#!/usr/bin/env bash
# Every program answers --help and -h (its usage on standard output) and
# --version ("NAME VERSION"), exit 0, with no display and nothing on standard
# error, before it needs a display or a manual; a wrong option still prints the
# usage on standard error and exits 2.
# usage: help_version_test.sh VERSION PROGRAM...
set -uo pipefail
version=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  echo "FAIL: $1"
  failed=1
}

bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

for program in "$@"; do
  name=$(basename "$program")
  for option in --help -h --version; do
    bare "$program" "$option" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" = 0 ] || fail "$name $option exits 0 (got $status): $(cat "$work/err")"
    [ -s "$work/err" ] && fail "$name $option writes nothing on standard error: $(cat "$work/err")"
    case $option in
      --version)
        [ "$(cat "$work/out")" = "$name $version" ] || fail "$name --version prints \"$name $version\": $(cat "$work/out")" ;;
      *)
        head -n 1 "$work/out" | grep -q "^Usage: $name " || fail "$name $option starts with its usage: $(head -n 2 "$work/out")"
        grep -q -- '--version' "$work/out" || fail "$name $option lists --version" ;;
    esac
  done
  bare "$program" --no-such-option >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 2 ] || fail "$name --no-such-option exits 2 (got $status)"
  grep -qi 'usage' "$work/err" || fail "$name --no-such-option prints its usage on standard error: $(cat "$work/err")"
done
exit $failed
