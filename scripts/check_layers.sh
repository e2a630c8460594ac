#!/bin/sh
# Checks that #include lines between the top-level folders follow the layers:
# a folder includes itself and the layers below it, never one above it nor
# one beside it on the same line (so no two folders include each other).
# Run by ctest (layers_check); usage: scripts/check_layers.sh [SOURCE_DIR]

# The layers, bottom first; folders on one line are side by side.
LAYERS='
platform numerics
data
assets
writers
sound
world
render
export
app
tools
tests bench fuzz
'

cd "${1:-$(dirname "$0")/..}" || exit 2

printf '%s\n' "$LAYERS" | awk '
    NF > 0 { rank++; for (i = 1; i <= NF; i++) layer[$i] = rank }
    END { for (f in layer) print f, layer[f] }
' > "${TMPDIR:-/tmp}/qm_layers.$$"

status=0
find . -path ./build -prune -o -path './build-*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
    sed 's|^\./||' | sort | while read -r file; do
        grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' "$file" |
            sed "s|^\([0-9]*\):.*\"\([^\"/]*\)/.*|$file \1 \2|"
    done |
    awk -v layers="${TMPDIR:-/tmp}/qm_layers.$$" '
        BEGIN { while ((getline line < layers) > 0) { split(line, f, " "); rank[f[1]] = f[2] } }
        {
            split($1, path, "/"); from = path[1]; to = $3
            if (!(from in rank) || from == to)
                next
            if (!(to in rank)) {
                printf "%s:%s: includes \"%s/...\", a folder the layers do not list\n", $1, $2, to
                bad = 1
            } else if (rank[to] >= rank[from]) {
                printf "%s:%s: %s/ includes %s/, which is %s it\n", $1, $2, from, to,
                       rank[to] == rank[from] ? "beside" : "above"
                bad = 1
            }
        }
        END { exit bad }
    ' || status=1
rm -f "${TMPDIR:-/tmp}/qm_layers.$$"
exit $status
