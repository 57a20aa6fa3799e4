#!/usr/bin/env bash
# folio-pack as authors use it: create, list, cat and extract, with the lookup's
# rules seen from outside (exit codes, messages on standard error).
# usage: folio_pack_test.sh PATH_TO_FOLIO_PACK
set -uo pipefail
pack=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checks=0

check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  checks=$((checks + 1))
  if ! "$@"; then
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

# --- a manual folder with nested, Cyrillic, upper-case, binary and empty files
src=$work/src
mkdir -p "$src/Pics/Схемы" "$src/pages"
printf '[form]\r\ntype=form\r\n' >"$src/struct_main.txt"
printf 'Страница' >"$src/pages/Глава1.HTM"
head -c 3000 /dev/urandom >"$src/Pics/Схемы/Plate.JPG"
: >"$src/pages/empty.txt"
printf 'notes' >"$src/README.TXT"

"$pack" create "$work/interface.dat" "$src" --scramble '*.txt' --scramble 'pics\*'
check "create succeeds" test -s "$work/interface.dat"

# --- list: sorted lower-case names with '\', sizes and scramble flags
"$pack" list "$work/interface.dat" >"$work/list.txt"
expected_names=$(printf '%s\n' 'pages\empty.txt' 'pages\глава1.htm' 'pics\схемы\plate.jpg' 'readme.txt' 'struct_main.txt')
check "list names sorted, lower-cased, '\\' between folders" \
  test "$(cut -f1 "$work/list.txt")" = "$expected_names"
check "list flags follow the scramble patterns" \
  test "$(cut -f4 "$work/list.txt" | tr '\n' ' ')" = "1 0 1 1 1 "
check "list sizes are the file sizes" \
  test "$(grep 'plate.jpg' "$work/list.txt" | cut -f2)" = 3000
check "list has four tab-separated fields" \
  test "$(awk -F'\t' 'NF != 4' "$work/list.txt" | wc -l)" = 0

# --- cat: every file round-trips byte for byte, in any case, scrambled or not;
# a copy of the archive in another folder proves the bytes come from the archive.
mkdir -p "$work/alone"
cp "$work/interface.dat" "$work/alone/"
cp "$work/interface.dat" "$src/"
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  "$pack" cat "$work/alone/interface.dat" "${rel//\//\\}" >"$work/out.bin"
  check "cat $rel round-trips" cmp -s "$file" "$work/out.bin"
  "$pack" cat "$src/interface.dat" "$rel" >"$work/out.bin"
  check "cat $rel beside its loose files round-trips" cmp -s "$file" "$work/out.bin"
done < <(find "$src" -type f ! -name interface.dat -print0)
# A relative request written with '/' does not match an entry stored with '\';
# only the disk path turns '/' into '\', and the lone archive has no loose files.
"$pack" cat "$work/alone/interface.dat" 'pages/empty.txt' >/dev/null 2>&1
check "a '/' request is not looked up as '\\' in the archive" test $? = 1
check "a mixed-case request finds the lower-case entry" \
  test "$("$pack" cat "$work/alone/interface.dat" 'STRUCT_Main.txt' | head -c 6)" = '[form]'

# --- a name found nowhere: message on standard error, exit 1
"$pack" cat "$work/alone/interface.dat" 'Нет\файла.htm' >"$work/out.bin" 2>"$work/err.txt"
status=$?
check "missing name exits 1" test "$status" = 1
check "missing name prints nothing" test ! -s "$work/out.bin"
check "missing name shows the lookup's message" \
  test "$(cat "$work/err.txt")" = "$(printf 'Не найден файл \nНет/файла.htm')"

# --- duplicates and upper-case entries, written by hand:
#     "dup.txt" twice (the later wins) and "UP.TXT" (never found in the archive)
raw=$work/raw
mkdir -p "$raw"
{
  printf 'QPK\0\0\0\0'
  printf '\x1e\0\0\0'         # directory offset 30
  printf '\0\0\0\0'
  printf 'oldnewupper'       # 15: "old", 18: "new", 21: "upper" (5)
  printf 'xxxx'              # padding to 30
  printf '\x07dup.txt\x03\0\0\0\x0f\0\0\0\x00'
  printf '\x07dup.txt\x03\0\0\0\x12\0\0\0\x00'
  printf '\x06UP.TXT\x05\0\0\0\x15\0\0\0\x00'
} >"$raw/interface.dat"
check "the later of two equal names wins" \
  test "$("$pack" cat "$raw/interface.dat" dup.txt)" = new
"$pack" cat "$raw/interface.dat" UP.TXT >/dev/null 2>&1
check "an upper-case entry is never found" test $? = 1
printf 'loose' >"$raw/up.txt"
check "an upper-case entry falls through to the disk" \
  test "$("$pack" cat "$raw/interface.dat" UP.TXT)" = loose
printf 'beside' >"$raw/Beside.Htm"
check "names not in the archive are read from its folder" \
  test "$("$pack" cat "$raw/interface.dat" 'beside.htm')" = beside

# --- archives that do not open: exit 2, the message if there is one
printf 'XYZ\0\0\0\0\x0f\0\0\0\0\0\0\0' >"$work/bad.dat"
"$pack" cat "$work/bad.dat" a.txt >/dev/null 2>"$work/err.txt"
status=$?
check "bad signature exits 2" test "$status" = 2
check "bad signature message" test "$(cat "$work/err.txt")" = 'Неверная сигнатура архива'
"$pack" list "$work/missing.dat" >/dev/null 2>&1
check "missing archive exits 2" test $? = 2
"$pack" frobnicate >/dev/null 2>&1
check "bad usage exits 2" test $? = 2

# --- extract writes every entry, unscrambled, under lower-case names
"$pack" extract "$work/interface.dat" "$work/x"
check "extract exits 0" test $? = 0
check "extract restores a scrambled text" cmp -s "$src/struct_main.txt" "$work/x/struct_main.txt"
check "extract restores a scrambled picture" cmp -s "$src/Pics/Схемы/Plate.JPG" "$work/x/pics/схемы/plate.jpg"
check "extract restores a plain page" cmp -s "$src/pages/Глава1.HTM" "$work/x/pages/глава1.htm"

# --- an entry name that climbs out of the target is refused
{
  printf 'QPK\0\0\0\0\x13\0\0\0\0\0\0\0'
  printf 'evil'
  printf '\x0a..\\out.txt\x04\0\0\0\x0f\0\0\0\x00'
} >"$work/evil.dat"
mkdir -p "$work/y"
"$pack" extract "$work/evil.dat" "$work/y" 2>/dev/null
check "extract of a climbing name fails" test $? = 2
check "extract writes nothing outside its folder" test ! -e "$work/out.txt"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
