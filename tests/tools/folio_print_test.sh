#!/usr/bin/env bash
# folio-print as a user runs it on the sample manual: page counts and the drawn
# page numbers are read back from the PDF with poppler-utils.
set -u
tool="$1"
manual="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }

"$tool" --page-numbers "$manual" 'pages\intro.htm' "$out/all.pdf" 2>/dev/null
check "a page prints" '[ $? -eq 0 ] && [ -s "$out/all.pdf" ]'
all=$(pages "$out/all.pdf")
check "the intro takes more than one page" '[ "${all:-0}" -ge 2 ]'
# Each page carries its number alone on the first line of its text.
for n in $(seq 1 "$all"); do
  first=$(pdftotext -f "$n" -l "$n" -layout "$out/all.pdf" - | grep -m1 -v '^\s*$' | tr -d ' ')
  check "page $n shows its number" '[ "$first" = "$n" ]'
done

"$tool" "$manual" 'pages\intro.htm' "$out/plain.pdf" 2>/dev/null
check "without --page-numbers no number is drawn" \
  '[ "$(pdftotext -f 1 -l 1 -layout "$out/plain.pdf" - | grep -m1 -v "^\s*$" | tr -d " ")" != "1" ]'

"$tool" --page-numbers --from 2 --to 2 "$manual" 'pages\intro.htm' "$out/second.pdf" 2>/dev/null
check "a range prints only its pages" '[ "$(pages "$out/second.pdf")" = 1 ]'
check "the range keeps the page numbers of the whole" \
  '[ "$(pdftotext -layout "$out/second.pdf" - | grep -m1 -v "^\s*$" | tr -d " ")" = 2 ]'

"$tool" --scale 50 "$manual" 'pages\intro.htm' "$out/small.pdf" 2>/dev/null
check "a smaller print scale takes fewer pages" '[ "$(pages "$out/small.pdf")" -lt "$all" ]'

"$tool" --landscape "$manual" 'pics\block_diagram.png' "$out/picture.pdf" 2>/dev/null
check "a picture prints on one landscape page" \
  '[ "$(pages "$out/picture.pdf")" = 1 ] && pdfinfo "$out/picture.pdf" | grep -q "842 x 595"'

"$tool" "$manual" 'pages\no_such_page.htm' "$out/missing.pdf" 2>"$out/err"
check "a missing page exits 1" '[ $? -eq 1 ]'
check "with the lookup's message" 'grep -q "Не найден файл" "$out/err"'

# A page of 64 KB or more is parsed in the background: it prints whole, not as
# one blank page.
big="$out/big"
mkdir -p "$big"
{
  echo '<html><body>'
  for i in $(seq 1 1500); do echo "<p>Paragraph $i of a long page, written to pass sixty-four kilobytes.</p>"; done
  echo '<p>LastParagraphOfTheBigPage</p></body></html>'
} >"$big/big.htm"
check "the big page is over 64 KB" '[ "$(stat -c %s "$big/big.htm")" -ge 65536 ]'
"$tool" "$big" 'big.htm' "$out/big.pdf" 2>/dev/null
check "a page over 64 KB prints" '[ $? -eq 0 ] && [ -s "$out/big.pdf" ]'
check "a page over 64 KB takes many pages" '[ "$(pages "$out/big.pdf")" -ge 10 ]'
check "a page over 64 KB prints to its end" \
  'pdftotext "$out/big.pdf" - | grep -q LastParagraphOfTheBigPage'
echo '<html><body> </body></html>' >"$big/empty.htm"
"$tool" "$big" 'empty.htm' "$out/empty.pdf" 2>"$out/err"
check "a page that lays out as nothing exits 1" '[ $? -eq 1 ] && grep -q "empty page" "$out/err"'

"$tool" "$manual" 'pages\intro.htm' /nonexistent-folder/x.pdf 2>/dev/null
check "an unwritable file exits 2" '[ $? -eq 2 ]'
"$tool" --from 50 "$manual" 'pages\intro.htm' "$out/none.pdf" 2>/dev/null
check "a range beyond the pages exits 2" '[ $? -eq 2 ]'
"$tool" --scale x "$manual" 'pages\intro.htm' "$out/bad.pdf" 2>/dev/null
check "bad arguments exit 2" '[ $? -eq 2 ]'
"$tool" "$manual" 'pages\intro.htm' 2>/dev/null
check "missing arguments exit 2" '[ $? -eq 2 ]'

# The web renderer's pages: the engine lays the page out; printed as pictures of
# its pages, so the text is checked as ink on the page, not with pdftotext.
ink() { # pixels darker than light grey on page $2 of PDF $1 at 20 dpi
  pdftoppm -r 20 -gray -f "$2" -l "$2" "$1" | tail -c +20 | od -An -tu1 -v | tr -s ' ' '\n' |
    awk '$1 != "" && $1 < 200 {n++} END {print n + 0}'
}
# One run (the engine takes a few seconds to start): page 2 of the intro exists,
# is landscape and carries ink.
# In the sanitizer build, Chromium inside the web engine frees one of its own
# objects with a smaller type's size when the page is torn down at exit (all of
# the frames are the engine's); that one check is off for the web runs.
web_env=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0")
"${web_env[@]}" "$tool" --renderer web --landscape --page-numbers --from 2 --to 2 "$manual" 'pages\intro.htm' \
  "$out/web-range.pdf" 2>/dev/null
# The engine's own PDF is written as it is: its A4 is 840.96 x 594.96 points.
check "the web renderer prints a range on landscape pages" \
  '[ $? -eq 0 ] && [ "$(pages "$out/web-range.pdf")" = 1 ] &&
   pdfinfo "$out/web-range.pdf" | grep -Eq "Page size: +84[0-2](\.[0-9]+)? x 59[45](\.[0-9]+)? pts \(A4\)"'
check "the web renderer's printout keeps the page's text and its number" \
  'pdftotext "$out/web-range.pdf" - | grep -q "^2$" && pdftotext "$out/web-range.pdf" - | grep -q "R30, DA5"'
check "the web renderer's page is not blank" '[ "$(ink "$out/web-range.pdf" 1)" -gt 50 ]'
echo '<html><body><p>.</p></body></html>' >"$big/dot.htm"
"$tool" "$big" 'dot.htm' "$out/dot.pdf" 2>/dev/null
check "the ink count sees a nearly blank page as blank" '[ "$(ink "$out/dot.pdf" 1)" -lt 5 ]'
"${web_env[@]}" "$tool" --renderer web "$big" 'empty.htm' "$out/web-empty.pdf" 2>/dev/null
check "a page that lays out as nothing exits 1 with the web renderer too" '[ $? -eq 1 ]'
"$tool" --renderer paper "$manual" 'pages\intro.htm' "$out/bad.pdf" 2>/dev/null
check "an unknown renderer exits 2" '[ $? -eq 2 ]'

exit $fail
