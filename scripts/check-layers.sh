#!/usr/bin/env bash
# Fails when the engine layer (src/Engine) includes game code: the engine must build and test alone.
set -euo pipefail
cd "$(dirname "$0")/.."
game='(Toolkit|Infrastructure|Mechanics)/'
# Any path that names a game folder, directly or by climbing out of src/Engine.
hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]([^\">]*/)?${game}|^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](\.\./)+" \
  src/Engine --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' || true)
if [ -n "$hits" ]; then
  echo "Layer check failed: the engine includes game code (src/Engine may include only Engine/ and libraries):"
  echo "$hits"
  exit 1
fi
echo "Layer check passed: src/Engine includes no game code."
