#!/usr/bin/env bash
# Checks the house style without changing anything: clang-format for the C++
# code, no C++ name given two meanings in the core (scripts/style/
# duplicate_names.py), Prettier and ESLint for the TypeScript code. Exits
# non-zero and names the files when anything differs; `bash scripts/format.sh`
# fixes the layout.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
echo "== clang-format"
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format-14 --dry-run --Werror --style=file || status=1
echo "== duplicate C++ names"
python3 scripts/style/duplicate_names_test.py >/dev/null 2>&1 ||
  { echo "its own cases fail: python3 scripts/style/duplicate_names_test.py"; status=1; }
python3 scripts/style/duplicate_names.py || status=1
echo "== prettier"
git ls-files -z '*.ts' '*.tsx' | xargs -0 -r npx --no-install prettier --check --log-level warn || status=1
echo "== eslint"
git ls-files -z '*.ts' '*.tsx' | xargs -0 -r npx --no-install eslint --max-warnings 0 || status=1
exit $status
