#!/usr/bin/env bash
# Fails on the shortcuts the game's code gave up: entering a state by a string (enter by class,
# Enter<TState>() or EnterNamed<TState>()), passing a string literal as a stored key (every key
# is made in src/Infrastructure/Saving/SaveKey.h), a task forgotten with no owner (start it on its
# owner: StartRoutine on a component, ICoroutineHandler::StartCoroutine in a plain class), a
# screen hidden as a side effect of getting it and a component that resolves services by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
report() {
  if [ -n "$2" ]; then
    echo "$1" >&2
    echo "$2" >&2
    status=1
  fi
}
report "A state entered by a string (use Enter<TState>() or EnterNamed<TState>()):" \
  "$(grep -rnE '(EnterGlobalState|EnterNamed|\bEnter(<[^>]*>)?)\("' src --include='*.cpp' --include='*.h' || true)"
report "A string literal passed as a stored key (add it to src/Infrastructure/Saving/SaveKey.h):" \
  "$(grep -rnE 'SaveService::[A-Za-z]+\("' src --include='*.cpp' --include='*.h' || true)"
game=(src/Infrastructure src/Mechanics src/Toolkit)
report "A task forgotten in game code (start it on the owner that stops it):" \
  "$(grep -rnE '(\)|_move)\.Forget\(\)' "${game[@]}" --include='*.cpp' --include='*.h' || true)"
report "A screen got with a flag (GetScreen<T>() only gets; hide with Deactivate() or Hide()):" \
  "$(grep -rnE 'GetScreen<[^>]*>\([^)]' src --include='*.cpp' --include='*.h' || true)"
report "An InjectDependencies override doing more than container.Inject(*this) (take the services in Construct(...)):" \
  "$(grep -rn 'InjectDependencies(' "${game[@]}" --include='*.cpp' --include='*.h' |
    grep -vE 'override;$|override \{ container\.Inject\(\*this\); \}$|\) \{ container\.Inject\(\*this\); \}$' || true)"
[ $status -eq 0 ] && echo "Convention check passed: states are entered by class, stored keys come from SaveKey.h, tasks have owners."
exit $status
