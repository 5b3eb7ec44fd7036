#!/usr/bin/env bash
# The demo folder's first firm, whose card the demo fills in: its register of
# this year gives the general declaration and one per community, and every
# file validates against the tax office's schemas (xmllint).
# Usage: demo_tax_office_files_test.sh SOURCE_DIR BIN_FOLDER
set -euo pipefail
SOURCE="$1"
BIN="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

"$SOURCE/scripts/make-demo" "$WORK/demo" "$BIN"
"$BIN/zvit" --program-dir "$WORK/demo" --firm "ТОВ «Агрофірма Світанок»" xml "$WORK/demo/Реєстр ділянок.xlsx" \
    --year "$(date +%Y)" --by-community --out "$WORK/out" > "$WORK/said.txt"
cat "$WORK/said.txt"

declarations=$(grep -c -e '^загальна' -e '^громада' "$WORK/said.txt")
[ "$declarations" -ge 3 ] || { echo "expected the general declaration and two communities or more" >&2; exit 1; }
files=("$WORK"/out/*.xml)
[ "${#files[@]}" -eq $((2 * declarations)) ] || { echo "expected $((2 * declarations)) files" >&2; exit 1; }
for file in "${files[@]}"; do
    name=$(basename "$file")
    # The form's code follows the region, the district and the tax code.
    xmllint --noout --schema "$SOURCE/tests/data/tax-office-schemas/${name:14:8}.xsd" "$file"
done
