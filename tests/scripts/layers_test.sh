#!/usr/bin/env bash
# The layers check on small trees: a tree that keeps the layers passes, and
# each way of breaking them (an include upward or sideways, a link upward, a
# link to a layer whose headers are never included, render/ seeing more of
# the world than the frame description) is named with its file.
set -uo pipefail
check_layers="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
tree() { # a fresh, well-layered tree: world uses data, render draws the world's frame description
  rm -rf "$work/tree"; mkdir -p "$work/tree"/{data,world,render,tests}
  cd "$work/tree" || exit 2
  echo 'int f();' > data/d.h
  printf '#include "data/d.h"\n' > world/w.h
  printf '#include "data/d.h"\n' > world/frame_description.h
  printf '#include "world/frame_description.h"\n' > render/r.cpp
  echo 'add_library(qm_data STATIC d.cpp)' > data/CMakeLists.txt
  printf 'add_library(qm_world STATIC w.cpp) # the rules\ntarget_link_libraries(qm_world\n  PUBLIC qm_data Threads::Threads)\n' > world/CMakeLists.txt
  printf 'add_library(qm_render STATIC r.cpp)\ntarget_link_libraries(qm_render PUBLIC qm_world)\n' > render/CMakeLists.txt
}
expect() { # name, wanted status, wanted line (empty: no output)
  local out status
  out=$(sh "$check_layers" . 2>&1); status=$?
  if [[ $status == "$2" && ( -z $3 && -z $out || -n $3 && $out == *"$3"* ) ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); echo "FAILED: $1 (status $status)"; echo "$out"
  fi
}

tree
expect "a tree that keeps the layers" 0 ""

tree; printf '#include "render/r.h"\n' >> world/w.h
expect "an include upward" 1 'world/w.h:2: world/ includes render/, which is above it'

tree; mkdir bench; printf '#include "tests/t.h"\n' > bench/b.cpp
expect "an include sideways" 1 'bench/b.cpp:1: bench/ includes tests/, which is beside it'

tree; printf 'target_link_libraries(qm_data PRIVATE qm_render)\n' >> data/CMakeLists.txt
expect "a link upward" 1 'data/CMakeLists.txt: qm_data links qm_render from render/, which is above it'

tree; sed -i 's/PUBLIC qm_world/PUBLIC\n  qm_world qm_data/' render/CMakeLists.txt
expect "a link to a layer never included, over two lines" 1 \
  'render/CMakeLists.txt: qm_render links qm_data, but nothing in render/ includes data/'

tree; printf '#include "world/w.h"\n' >> render/r.cpp
expect "render/ seeing the world past its description" 1 \
  'render/r.cpp:2: render/ includes from world/ more than world/frame_description.h'

tree; printf '#include "world/w.h"\n' >> world/frame_description.h
expect "a frame description that leans on the world" 1 \
  'world/frame_description.h:2: the frame description includes another header of world/'

echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
