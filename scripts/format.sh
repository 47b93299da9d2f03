#!/usr/bin/env bash
# Applies the house style: clang-format (.clang-format) to the C++ code and
# Prettier (.prettierrc.json) to the TypeScript code.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format-14 -i --style=file
git ls-files -z '*.ts' '*.tsx' | xargs -0 -r npx --no-install prettier --log-level warn --write
