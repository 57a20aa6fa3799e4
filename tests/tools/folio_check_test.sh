#!/usr/bin/env bash
# folio-check as an author runs it: each kind of finding on a small manual that
# holds that one fault, with its file and line; a copy of the sample manual with
# four faults of different kinds; the exit codes.
# usage: folio_check_test.sh PATH_TO_FOLIO_CHECK PATH_TO_FOLIO_PACK SAMPLE_SOURCE_DIR
set -uo pipefail
checker=$1
pack=$2
sample=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  echo "FAIL: $1"
  failed=1
}

cp1251() { iconv -f utf-8 -t cp1251; }

# Checking a manual never starts the web engine: the checker does not even link it.
if command -v ldd >/dev/null && ldd "$checker" | grep -qi webengine; then
  fail "folio-check links the web engine: $(ldd "$checker" | grep -i webengine)"
fi

# A small manual that checks clean but for its missing archive.
base=$work/base
mkdir -p "$base/pages" "$base/lists" "$base/pics"
printf '[main]\ntype=form\ncaption=Test\n\n[btn]\ntype=button\ncaption=OK\naction=go_main\n' >"$base/struct_main.txt"
printf '[show]\ntype=form\n\n[tree]\ntype=tree\nalign=left\nload=contents.txt\naction=html_load*html_see\n\n[html_see]\ntype=html\nalign=client\n\n[items]\ntype=list_box\nload=lists\\items.txt\n' \
  >"$base/struct_show.txt"
printf '[search]\ntype=form\n' >"$base/struct_search.txt"
printf 'Введение;pages\\intro.htm\n' | cp1251 >"$base/contents.txt"
printf 'pages\\intro.htm#:#Введение\n' | cp1251 >"$base/file.ind"
printf 'Первый#;#1\n' | cp1251 >"$base/lists/items.txt"
printf 'PNG' >"$base/pics/p.png"
printf '<html><body>\n<a href="intro.htm#top">self</a> <a href="http://example.com/">web</a>\n<img src="../PICS/P.PNG">\n</body></html>\n' \
  >"$base/pages/intro.htm"

out=$("$checker" "$base" 2>/dev/null)
status=$?
[ "$status" = 0 ] || fail "the clean manual exits 0 (got $status): $out"
grep -q 'error:' <<<"$out" && fail "the clean manual has no errors: $out"
[ "$(tail -n 1 <<<"$out")" = "0 errors, 1 warning" ] || fail "the clean manual's summary: $out"
grep -qx 'interface.dat:0: warning: there is no archive; the viewer reads every file from the folder' <<<"$out" ||
  fail "a manual without archive is warned of: $out"

# Each case: a name, a change made inside a copy of the clean manual, and the
# line (an extended regular expression for the whole line) that must be printed.
cases=(
  "misspelt key"
  'printf "captoin=Да\n" | cp1251 >>struct_main.txt'
  '^struct_main\.txt:9: warning: key "captoin" is not a key of "button"; the viewer ignores it$'

  "Latin tree_collapse"
  'printf "\n[collapse]\ntype=button\naction=tree_collapse*tree\n" >>struct_show.txt'
  '^struct_show\.txt:20: error: unknown command "tree_collapse": the viewer knows "tree_сollapse", spelt with the Cyrillic "с"$'

  "command no one knows"
  'printf "\n[menu]\ntype=pop_menu\ncaption=A;B\naction=nil;go_nowhere*x\n" >>struct_main.txt'
  '^struct_main\.txt:13: error: unknown command "go_nowhere"$'

  "key given twice"
  'printf "action=about\n" >>struct_main.txt'
  '^struct_main\.txt:9: warning: key "action" is given again; the viewer reads only the first one, on line 8$'

  "host command of another window"
  'printf "action=go_find\n" >>struct_search.txt'
  '^struct_search\.txt:3: error: unknown command "go_find": only the window of struct_show\.txt handles it$'

  "shortcut that cannot be read"
  'printf "\n[hk]\ntype=hot_key\nk1=Ctrl+Shft+X*nil\n" >>struct_main.txt'
  '^struct_main\.txt:12: warning: shortcut "Ctrl\+Shft\+X" cannot be read; the hot key never works$'

  "form_show naming a missing file"
  'printf "\n[b2]\ntype=button\naction=form_show*struct_gone.txt\n" >>struct_main.txt'
  '^struct_main\.txt:12: error: "form_show" names the description file "struct_gone\.txt", which does not exist$'

  "file shown by form_show is checked"
  'printf "[x]\ntype=buton\n" >dialog.txt && printf "\n[b2]\ntype=button\naction=form_show*dialog.txt\n" >>struct_main.txt'
  '^dialog\.txt:1: error: MakeObject\. Объект x имеет неизвестный тип buton$'

  "missing page in contents"
  'printf "Пропавшая;pages\\\\gone.htm\n" | cp1251 >>contents.txt'
  '^contents\.txt:2: error: page "pages\\gone\.htm" of this entry does not exist$'

  "index line to a missing page"
  'printf "pages\\\\gone.htm#:#Пропавшая\n" | cp1251 >>file.ind'
  '^file\.ind:2: error: page "pages\\gone\.htm" of this line does not exist$'

  "page not in the index"
  'cp pages/intro.htm pages/Extra.HTM'
  '^pages/Extra\.HTM:0: warning: page is not listed in file\.ind; the search will never find it$'

  "broken link"
  'printf "<p><a href=\"../pages/nowhere.htm\">x</a>\n" >>pages/intro.htm'
  '^pages/intro\.htm:5: error: link to "\.\./pages/nowhere\.htm" leads nowhere$'

  "broken picture"
  'printf "<body background=\"bg.gif\">\n" >>pages/intro.htm'
  '^pages/intro\.htm:5: error: picture "bg\.gif" leads nowhere$'

  "missing item file"
  'rm lists/items.txt'
  '^struct_show\.txt:16: error: Не найден файл lists/items\.txt$'

  "bad colour"
  'printf "\n[pn]\ntype=tree\ncolor=#12345G\n" >>struct_show.txt'
  "^struct_show\\.txt:20: error: '#12345G' is not a valid colour value struct_show\\.txt \\[pn\\]$"

  "bad number"
  'printf "width=wide\n" >>struct_main.txt'
  "^struct_main\\.txt:9: error: 'wide' is not a valid integer value struct_main\\.txt \\[btn\\]$"

  "menu without captions"
  'printf "\n[mn]\ntype=pop_menu\nlength=3\n" >>struct_main.txt'
  '^struct_main\.txt:10: error: Для меню mn надо указать все параметры: Caption, Action и можно Key$'

  "unknown type"
  'printf "\n[odd]\ntype=buton\n" >>struct_main.txt'
  '^struct_main\.txt:10: error: MakeObject\. Объект odd имеет неизвестный тип buton$'

  "missing master"
  'printf "\n[lost]\ntype=label\nmaster=nobody\n" >>struct_main.txt'
  '^struct_main\.txt:12: error: MakeObject\. Объект lost не размещен: нет контейнера nobody$'

  "missing description file"
  'rm struct_search.txt'
  '^struct_search\.txt:0: error: the description file is missing; the viewer builds it at start$'

  "unreadable archive entry"
  'mkdir ../packed-$$ && mv struct_*.txt ../packed-$$/ && "$pack" create interface.dat ../packed-$$ >/dev/null &&
   size=$(stat -c %s interface.dat) && printf "\xff\xff\xff\x7f" | dd of=interface.dat bs=1 seek=$((size - 5)) conv=notrunc 2>/dev/null'
  '^interface\.dat/struct_show\.txt:0: error: the archive entry cannot be read: its bytes lie outside the archive$'

  "Flash clip missing (checked on paper: no web engine)"
  'printf "\n[clip]\ntype=flash\nload=media\\\\gone.swf\n" >>struct_main.txt'
  '^struct_main\.txt:12: error: Не найден файл .*media\\gone\.swf$'

  "archive that does not open"
  'printf "ZIP-not-an-archive" >interface.dat'
  '^interface\.dat:0: error: Неверная сигнатура архива$'
)

for ((i = 0; i < ${#cases[@]}; i += 3)); do
  name=${cases[i]}
  copy=$work/case-$i
  cp -r "$base" "$copy"
  (cd "$copy" && pack=$pack && eval "${cases[i + 1]}") || fail "$name: the change could not be made"
  out=$("$checker" "$copy" 2>/dev/null)
  status=$?
  grep -Eq "${cases[i + 2]}" <<<"$out" || fail "$name: expected a line matching ${cases[i + 2]} in:
$out"
  # Errors exit 1, warnings alone 0.
  expected=0
  grep -q ': error: ' <<<"$out" && expected=1
  [ "$status" = "$expected" ] || fail "$name: exit $status, expected $expected"
done

# A copy of the sample manual with a misspelt key, a Latin "tree_collapse", a
# missing page and a broken link: each is found on its own line with its file.
copy=$work/sample
cp -r "$sample/manual" "$copy"
rm -f "$copy/interface.dat"
cp -r "$sample/interface" "$work/interface"
show=$work/interface/struct_show.txt
# The first "caption=" of the file becomes "captoin=", the Cyrillic "с" of
# "tree_сollapse" a Latin "c".
key_line=$(grep -an -m1 '^caption=' "$show" | cut -d: -f1)
sed -i "${key_line}s/^caption=/captoin=/" "$show"
collapse_line=$(grep -an -m1 $'^action=tree_\xf1ollapse' "$show" | cut -d: -f1)
sed -i "${collapse_line}s/tree_\\xf1ollapse/tree_collapse/" "$show"
"$pack" create "$copy/interface.dat" "$work/interface" --scramble "*.txt" >/dev/null || fail "sample: packing"
rm "$copy/pages/general/modes.htm"
printf '<p><a href="nowhere.htm">x</a></p>\r\n' >>"$copy/pages/intro.htm"
link_line=$(wc -l <"$copy/pages/intro.htm")
contents_line=$(grep -an -m1 'pages\\general\\modes.htm' "$copy/contents.txt" | cut -d: -f1)
out=$("$checker" "$copy" 2>/dev/null)
status=$?
[ "$status" = 1 ] || fail "sample copy: exit $status, expected 1"
for expected in \
  "^interface\\.dat/struct_show\\.txt:$key_line: warning: key \"captoin\" is not a key of \"[a-z_]+\"; the viewer ignores it\$" \
  "^interface\\.dat/struct_show\\.txt:$collapse_line: error: unknown command \"tree_collapse\": the viewer knows \"tree_сollapse\"" \
  "^contents\\.txt:$contents_line: error: page \"pages\\\\general\\\\modes\\.htm\" of this entry does not exist\$" \
  "^pages/intro\\.htm:$link_line: error: link to \"nowhere\\.htm\" leads nowhere\$"; do
  grep -Eq "$expected" <<<"$out" || fail "sample copy: expected a line matching $expected in:
$out"
done

# Folders that cannot be read, and wrong arguments.
"$checker" "$work/nowhere" >/dev/null 2>&1
[ $? = 2 ] || fail "a folder that does not exist exits 2"
"$checker" "$base/contents.txt" >/dev/null 2>&1
[ $? = 2 ] || fail "a file given as the folder exits 2"
"$checker" >/dev/null 2>&1
[ $? = 2 ] || fail "no argument exits 2"

exit "$failed"
