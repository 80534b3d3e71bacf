#!/usr/bin/env bash
# Prints the HTML layout of 12 and of 50 tables with headless Chromium to A4 PDF, at its default
# margins, and checks the pages: the tables on at most 1 and 2 pages (with "Gdzie kto gra" at
# most one more), the dry run's head and the header row on every page of them. Skipped (77)
# without chromium or pdfinfo. Usage: print_pages_test.sh PRINT_PAGE_PROGRAM
set -euo pipefail
program=$1
command -v chromium >/dev/null && command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null ||
  { echo "chromium or poppler-utils missing: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)

failures=0
# tables, pages the tables may take, pages in all
for shape in "12 1 2" "50 2 3"; do
  read -r tables table_pages all_pages <<<"$shape"
  "$program" "$tables" >"$work/round-$tables.html"
  chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync "${sandbox[@]}" \
    --user-data-dir="$work/profile-$tables" --no-pdf-header-footer \
    --print-to-pdf="$work/round-$tables.pdf" "file://$work/round-$tables.html" >/dev/null 2>&1
  pages=$(pdfinfo "$work/round-$tables.pdf" | awk '/^Pages:/ {print $2}')
  size=$(pdfinfo "$work/round-$tables.pdf" | awk -F': *' '/^Page size:/ {print $2}')
  echo "$tables tables: $pages pages ($size)"
  [[ "$size" == "594.96 x 841.92 pts (A4)" ]] || { echo "  not A4 portrait" >&2; failures=$((failures + 1)); }
  [ "$pages" -le "$all_pages" ] || { echo "  more than $all_pages pages" >&2; failures=$((failures + 1)); }
  last_table_page=0
  for ((page = 1; page <= pages; page++)); do
    text=$(pdftotext -layout -f "$page" -l "$page" "$work/round-$tables.pdf" -)
    grep -q "PODGLĄD — nic nie zostało zapisane" <<<"$text" ||
      { echo "  page $page: no dry-run head" >&2; failures=$((failures + 1)); }
    if grep -qE "^ *[0-9]+ +nr [0-9]+ " <<<"$text"; then
      last_table_page=$page
      grep -qE "Stół +Zaczyna" <<<"$text" ||
        { echo "  page $page: no header row" >&2; failures=$((failures + 1)); }
    fi
    # A name of 30 characters stays on one line.
    if grep -qE "Pierwszeimię Nazwisko-Dwuczłonowe[0-9]*$" <<<"$text" &&
      grep -qE "^ *x+ " <<<"$text"; then
      echo "  page $page: a name broken across lines" >&2; failures=$((failures + 1))
    fi
  done
  [ "$last_table_page" -le "$table_pages" ] ||
    { echo "  the tables take $last_table_page pages" >&2; failures=$((failures + 1)); }
  grep -q "Pauza: nr $((tables * 2 + 1))" <(pdftotext "$work/round-$tables.pdf" -) ||
    { echo "  no bye line" >&2; failures=$((failures + 1)); }
done
exit $((failures > 0))
