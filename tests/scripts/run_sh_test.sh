#!/usr/bin/env bash
# ./run.sh as a user calls it from another folder: every option that takes a
# value reaches the program, relative paths are the caller's, and the demo
# data is used exactly when no DATAFOLDER is given.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_AUDIODRIVER=dummy
printf 'frame\nscreenshot walk.gif\n' > s.txt
mkdir bare

passed=0
failed=0
check() { # name, condition...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name"; cat err 2>/dev/null; fi
}
run() { "$root/run.sh" "$@" >out 2>err; echo $? >status; }
status() { [[ $(cat status) == "$1" ]]; }
said() { grep -q -- "$1" err; }
quiet_about_data() { ! grep -q "no readable" err; }

run --headless --script s.txt
check "relative script and screenshot" eval 'status 0 && [[ -s walk.gif ]] && quiet_about_data'
rm -f walk.gif

# Built, generated and converted by now: with nothing to build, and a sound
# device (the dummy one), nothing at all is said, whether the session has
# an XDG_RUNTIME_DIR or not.
( unset XDG_RUNTIME_DIR; run --headless --script s.txt )
check "nothing to build, nothing said" eval 'status 0 && [[ -s walk.gif && ! -s err ]]'
rm -f walk.gif

for option in "--scale integer" "--fps 30" "--scale=aspect" "--output out"; do
  run $option --headless --script s.txt
  check "$option keeps the demo data" eval 'status 0 && [[ -s walk.gif ]] && quiet_about_data'
  rm -f walk.gif
done

run --output dumps --dump index
check "--output and --dump from here" eval 'status 0 && [[ -s dumps/GlobalIndex.txt ]]'

run --headless --script s.txt bare
check "a relative DATAFOLDER" eval 'status 0 && said "in bare/:"'
run --headless --script s.txt -- bare
check "a DATAFOLDER after --" eval 'status 0 && said "in bare/:"'
run --headless --script s.txt nowhere
check "a folder that is not there" eval 'status 2 && said "no such folder: nowhere"'
run --version
check "--version" eval 'status 0 && grep -q "^quellmar " out'

# Nothing was written into the checkout.
check "the checkout stays clean" eval '[[ ! -e "$root/Cache" && ! -e "$root/walk.gif" && ! -e "$root/GlobalIndex.txt" ]]'

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
