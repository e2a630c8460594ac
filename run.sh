#!/usr/bin/env bash
# Installs what is missing, builds Quellmar (release) and starts it with the
# given arguments, from the folder it was called in. The demo data set is
# generated into build/demo-data/ once (and again whenever the generator
# changes) and handed over with --demo-data, which the program uses only when
# no DATAFOLDER is given: the program alone reads its command line.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

(
  cd "$root"
  ./scripts/deps.sh
  if [[ ! -f build/build.ninja ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build build --target quellmar quellmar-demodata
) >&2

demo=$root/build/demo-data
stamp=$demo/.generator
generator=$root/build/quellmar-demodata
if [[ ! -f $stamp || $generator -nt $stamp ]]; then
  rm -rf "$demo"
  "$generator" "$demo" >&2
  touch "$stamp"
fi

exec "$root/build/quellmar" --demo-data "$demo/" "$@"
