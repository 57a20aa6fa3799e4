#!/usr/bin/env bash
# folio-search as a user runs it: hits in the order the results list shows them,
# the lookup's messages on standard error, and the exit codes.
# usage: folio_search_test.sh PATH_TO_FOLIO_SEARCH
set -uo pipefail
search=$1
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

cp1251() { iconv -f utf-8 -t cp1251; }

m=$work/manual
mkdir -p "$m/pages"
printf '<p>Замена РЕЗИСТОРА R5</p>\r\n' | cp1251 >"$m/pages/a.htm"
printf '<p>резистор&nbsp;R7 и <b>блок</b> питания</p>\r\n' | cp1251 >"$m/pages/b.htm"
printf '<p>блок\r\nпитания, резистор</p>\r\n' | cp1251 >"$m/pages/c.htm"
printf 'pages\\a.htm#:#Ремонт платы\r\npages\\b.htm#:#Ёмкости\r\npages\\gone.htm#:#Пропавшая\r\npages\\c.htm#:#Блок\r\npages\\a.htm#:#Ремонт платы\r\n' \
  | cp1251 >"$m/file.ind"
printf 'Глава;\r\n\tРемонт резисторов;pages\\a.htm\r\n\tБлок питания;pages\\c.htm\r\n' | cp1251 >"$m/contents.txt"

out=$("$search" "$m" "РЕЗИСТОР" 2>"$work/err")
status=$?
check "hits exit 0" test "$status" = 0
expected=$(printf 'Блок\tpages\\c.htm\nЁмкости\tpages\\b.htm\nРемонт платы\tpages\\a.htm')
check "hits sorted by title, a page listed twice shown once" test "$out" = "$expected"
check "a missing page gives the lookup's message" grep -q "Не найден файл" "$work/err"
check "the message names the page" grep -q 'pages/gone.htm' "$work/err"

out=$("$search" "$m" "блок питания" 2>/dev/null)
check "a phrase split by a tag or a line break is no hit" test "$?" = 1 -a -z "$out"

out=$("$search" "$m" "блокпитания" 2>/dev/null)
check "a line break joins the words" test "$out" = "$(printf 'Блок\tpages\\c.htm')"

touch "$work/before-context"
sleep 0.01
out=$("$search" --context "$m" "резистор" 2>/dev/null)
check "context: exit 0" test "$?" = 0
expected=$(printf 'Блок\tpages\\c.htm\n\tблок питания, [резистор]\nЁмкости\tpages\\b.htm\n\t[резистор]\302\240R7 и блок питания\nРемонт платы\tpages\\a.htm\n\tЗамена [РЕЗИСТОР]А R5')
check "context: each hit followed by its words, the text marked as the page spells it" test "$out" = "$expected"
find "$m" -newer "$work/before-context" | grep -q .
check "context: no file is written in the manual's folder" test "$?" = 1
"$search" --context --titles contents.txt "$m" "x" >/dev/null 2>&1
check "context: not with --titles" test "$?" = 2

out=$("$search" --titles contents.txt "$m" "РЕМОНТ")
check "titles: exit 0" test "$?" = 0
check "titles: caption and file" test "$out" = "$(printf 'Ремонт резисторов\tpages\\a.htm')"
"$search" --titles contents.txt "$m" "конденсатор" >/dev/null
check "titles: no hit exits 1" test "$?" = 1
"$search" --titles missing.txt "$m" "x" >/dev/null 2>"$work/err"
check "titles: a missing contents file exits 2" test "$?" = 2
check "titles: with the lookup's message" grep -q "missing.txt" "$work/err"

"$search" "$work/nowhere" "x" >/dev/null 2>&1
check "a folder that does not exist exits 2" test "$?" = 2
mkdir -p "$work/empty"
"$search" "$work/empty" "x" >/dev/null 2>"$work/err"
check "a folder without file.ind exits 2" test "$?" = 2
check "with the lookup's message" grep -q "file.ind" "$work/err"
"$search" "$m" "" >/dev/null 2>&1
check "an empty text is refused" test "$?" = 2
"$search" "$m" >/dev/null 2>&1
check "a missing argument is refused" test "$?" = 2

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
