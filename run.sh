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
  # Ninja's "no work to do" at every start says nothing: ask first (a dry
  # run only looks at the files), and build, with all its output, when there
  # is something to build.
  targets=(--target quellmar quellmar-demodata)
  if [[ $(cmake --build build "${targets[@]}" -- -n 2>&1) != "ninja: no work to do." ]]; then
    cmake --build build "${targets[@]}"
  fi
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
