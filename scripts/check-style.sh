#!/usr/bin/env bash
# Checks the house style without changing anything: clang-format for the C++
# code, Prettier and ESLint for the TypeScript code. Exits non-zero and names
# the files when anything differs; `bash scripts/format.sh` fixes the layout.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
echo "== clang-format"
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format-14 --dry-run --Werror --style=file || status=1
echo "== prettier"
git ls-files -z '*.ts' '*.tsx' | xargs -0 -r npx --no-install prettier --check --log-level warn || status=1
echo "== eslint"
git ls-files -z '*.ts' '*.tsx' | xargs -0 -r npx --no-install eslint --max-warnings 0 || status=1
exit $status
