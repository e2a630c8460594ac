#!/usr/bin/env bash
# Installs what is missing, builds Quellmar (release) and starts it with the
# given arguments. Without a DATAFOLDER it starts on the demo data set, which
# is generated into build/demo-data/ once and again whenever the generator
# changes.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build --target quellmar quellmar-demodata

# Is a DATAFOLDER among the arguments? Options with a value take the next one.
has_folder=0
wants_info=0
skip_next=0
only_folders=0
for arg in "$@"; do
  if [[ $skip_next -eq 1 ]]; then skip_next=0; continue; fi
  if [[ $only_folders -eq 1 ]]; then has_folder=1; continue; fi
  case "$arg" in
    --) only_folders=1 ;;
    --script|--dump) skip_next=1 ;;
    --help|-h|--version) wants_info=1 ;;
    -) ;;
    -*) ;;
    *) has_folder=1 ;;
  esac
done

args=("$@")
if [[ $has_folder -eq 0 && $wants_info -eq 0 ]]; then
  demo=build/demo-data
  stamp=$demo/.generator
  generator=build/quellmar-demodata
  if [[ ! -f $stamp || $generator -nt $stamp ]]; then
    rm -rf "$demo"
    "$generator" "$demo"
    touch "$stamp"
  fi
  args+=("$demo/")
fi

exec build/quellmar "${args[@]}"
