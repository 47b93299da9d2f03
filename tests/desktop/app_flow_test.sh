#!/usr/bin/env bash
# One settlement from files to the saved package inside the desktop window
# under Xvfb: the two round files named on the command line (as "open with"
# names them, through the host's opened-file path), the questions answered,
# the overview with its money card, one recipient marked paid, "엑셀 받기",
# and the ZIP found where the save dialog put it, with its bank workbook.
# The window test host clicks by role and accessible name
# (tests/desktop/settlement_flow_steps.json) and answers its save dialog
# with a fixed folder (--save-dir); the product's host has neither.
# A step that finds nothing must fail the run and name itself.
# Results, screenshots and the package: build/artifacts/desktop-app-flow*.
#   tests/desktop/app_flow_test.sh [path/to/moasem-desktop-app-test]
set -euo pipefail
cd "$(dirname "$0")/../.."
exe=$(realpath "${1:-build/bin/moasem-desktop-app-test}")
steps=$(realpath tests/desktop/settlement_flow_steps.json)
out=$(realpath -m build/artifacts)
mkdir -p "$out"

work=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$work" "$home"' EXIT
mkdir "$work/saved"
cp build/fixtures/3회차_후원내역.csv build/fixtures/4회차_후원내역.csv "$work/"

name=desktop-app-flow
rm -f "$out/$name.json" "$out/$name.png" "$out/$name-overview.png" "$out/$name-paid.png" "$out/$name.zip"
status=0
(cd "$work" && HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" DBUS_SESSION_BUS_ADDRESS=disabled: \
  LIBGL_ALWAYS_SOFTWARE=1 WEBKIT_DISABLE_COMPOSITING_MODE=1 \
  timeout 300 xvfb-run -a -s "-screen 0 1600x1000x24" "$exe" --self-test "$out/$name.json" --screenshot "$out/$name.png" \
  --wait-for "3회차_후원내역.csv" --wait-for "파일 2개 · 3회차, 4회차" --wait-for "어느 플랫폼 방송을 정산할까요?" \
  --steps "$steps" --save-dir "$work/saved" 3회차_후원내역.csv 4회차_후원내역.csv \
  2> >(tee "$out/$name.log" >&2)) || status=$?
if [ -f "$out/$name.json" ]; then cat "$out/$name.json"; else echo "$name: no results written"; status=1; fi
[ -s "$out/$name.png" ] || { echo "$name: no screenshot"; status=1; }
[ -s "$out/$name-overview.png" ] || { echo "$name: no screenshot of the overview"; status=1; }

# The package the page saved through the save dialog, and what is in it.
zips=("$work"/saved/*.zip)
if [ "${#zips[@]}" -ne 1 ] || [ ! -s "${zips[0]}" ]; then
  echo "one ZIP should be in the save folder: $(ls -A "$work/saved")"
  exit 1
fi
cp "${zips[0]}" "$out/$name.zip"
echo "saved: $(basename "${zips[0]}")"
[[ $(basename "${zips[0]}") =~ ^정산_.+\.zip$ ]] || { echo "unexpected name of the package"; status=1; }
# Python reads the entry names by their UTF-8 flag (unzip here does not).
/usr/bin/python3 - "${zips[0]}" <<'PY' || status=1
import io, sys, zipfile
package = zipfile.ZipFile(sys.argv[1])
names = package.namelist()
print("\n".join(names))
missing = [part for part in ("은행_대량이체.xlsx", "이체_목록.csv") if part not in names]
if missing:
    sys.exit(f"not in the package: {missing}")
bank = zipfile.ZipFile(io.BytesIO(package.read("은행_대량이체.xlsx")))
if "xl/workbook.xml" not in bank.namelist():
    sys.exit("the bank workbook is not a workbook")
PY

# A step that finds nothing fails the run and names itself.
echo '[{ "do": "click", "role": "button", "name": "없는 버튼", "timeoutMs": 500 }]' >"$work/missing.json"
rm -f "$out/$name-missing.json"
if (cd "$work" && HOME="$home" XDG_CACHE_HOME="$home/cache" DBUS_SESSION_BUS_ADDRESS=disabled: \
  LIBGL_ALWAYS_SOFTWARE=1 WEBKIT_DISABLE_COMPOSITING_MODE=1 \
  timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" "$exe" --self-test "$out/$name-missing.json" --screenshot "$work/missing.png" \
  --wait-for "어느 플랫폼 방송을 정산할까요?" --steps "$work/missing.json" 3회차_후원내역.csv 2>/dev/null); then
  echo "a step that finds nothing should fail the run"
  status=1
fi
grep -q '"error": "not found in 500 ms: .*없는 버튼' "$out/$name-missing.json" || { echo "the failed step should be named"; status=1; }
exit $status
