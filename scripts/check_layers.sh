#!/bin/sh
# Checks that the top-level folders follow the layers, in three ways:
# - #include lines: a folder includes itself and the layers below it, never
#   one above it nor one beside it on the same line (so no two folders
#   include each other);
# - CMake link lines: a library or program links only libraries of its own
#   folder and of the layers below it, and only those whose headers its
#   folder includes (a link to a layer it never uses hides a dependency that
#   is not there, and keeps it from being dropped);
# - the frame seam: render/ includes from world/ only the frame description.
# Run by ctest (layers_check); usage: scripts/check_layers.sh [SOURCE_DIR]

# The layers, bottom first; folders on one line are side by side.
LAYERS='
core
platform numerics
data
assets
writers
sound
world
render
export
browse
app
tools
tests bench fuzz
'

cd "${1:-$(dirname "$0")/..}" || exit 2

work=$(mktemp -d "${TMPDIR:-/tmp}/qm_layers.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT

printf '%s\n' "$LAYERS" | awk '
    NF > 0 { rank++; for (i = 1; i <= NF; i++) layer[$i] = rank }
    END { for (f in layer) print f, layer[f] }
' > "$work/layers"

# Every include of another folder's header: FILE LINE FOLDER.
find . -path ./build -prune -o -path './build-*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
    sed 's|^\./||' | sort | while read -r file; do
        grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' "$file" |
            sed "s|^\([0-9]*\):.*\"\([^\"/]*\)/.*|$file \1 \2|"
    done > "$work/includes"

# Every link: FILE FOLDER TARGET LINKED... and every library: "library TARGET
# FOLDER", from the CMake files below each listed folder (comments dropped,
# a command's arguments joined onto one line).
awk '{ print $1 }' "$work/layers" | while read -r folder; do
    [ -d "$folder" ] && find "$folder" -name CMakeLists.txt
done | sort | while read -r cmake; do
    sed 's/#.*//' "$cmake" | tr '\n' ' ' | sed 's/)/)\n/g' |
        awk -v file="$cmake" '
            BEGIN { split(file, path, "/"); folder = path[1] }
            match($0, /(add_library|add_executable|target_link_libraries)[[:space:]]*\(/) {
                command = substr($0, RSTART, RLENGTH)
                sub(/[[:space:]]*\($/, "", command)
                args = substr($0, RSTART + RLENGTH)
                sub(/\).*/, "", args)
                n = split(args, word, /[[:space:]]+/)
                line = ""
                for (i = 1; i <= n; i++) if (word[i] != "") line = line " " word[i]
                split(line, w, " ")
                if (command == "target_link_libraries") print "link", file, folder line
                else print "target", w[1], folder
            }'
    done > "$work/cmake"

status=0
awk -v layers="$work/layers" -v includes="$work/includes" '
    BEGIN {
        while ((getline line < layers) > 0) { split(line, f, " "); rank[f[1]] = f[2] }
        while ((getline line < includes) > 0) {
            split(line, f, " "); split(f[1], path, "/")
            from = path[1]; to = f[3]
            uses[from, to] = 1
            if (!(from in rank) || from == to)
                continue
            if (!(to in rank)) {
                printf "%s:%s: includes \"%s/...\", a folder the layers do not list\n", f[1], f[2], to
                bad = 1
            } else if (rank[to] >= rank[from]) {
                printf "%s:%s: %s/ includes %s/, which is %s it\n", f[1], f[2], from, to,
                       rank[to] == rank[from] ? "beside" : "above"
                bad = 1
            }
        }
    }
    $1 == "target" { owner[$2] = $3; next }
    $1 == "link" { links[++count] = $0 }
    END {
        for (i = 1; i <= count; i++) {
            n = split(links[i], w, " ")
            file = w[2]; from = w[3]; target = w[4]
            for (j = 5; j <= n; j++) {
                if (!(w[j] in owner))
                    continue            # a system library, a keyword
                to = owner[w[j]]
                if (to == from)
                    continue
                if (rank[to] >= rank[from]) {
                    printf "%s: %s links %s from %s/, which is %s it\n", file, target, w[j], to,
                           rank[to] == rank[from] ? "beside" : "above"
                    bad = 1
                } else if (!((from, to) in uses)) {
                    printf "%s: %s links %s, but nothing in %s/ includes %s/\n", file, target, w[j], from, to
                    bad = 1
                }
            }
        }
        exit bad
    }
' "$work/cmake" || status=1

# The frame seam: render/ draws what the world describes of a frame and sees
# nothing else of the world, so it includes from world/ only the header of
# that description, which itself stands on the layers below the world.
seam=world/frame_description.h
[ -d render ] && find render -name '*.cpp' -o -name '*.h' | sort | while read -r file; do
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"world/' "$file" | grep -v "\"$seam\"" |
        sed "s|^\([0-9]*\):.*|$file:\1: render/ includes from world/ more than $seam|"
done > "$work/seam"
[ -f "$seam" ] && grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"world/' "$seam" |
    sed "s|^\([0-9]*\):.*|$seam:\1: the frame description includes another header of world/|" >> "$work/seam"
if [ -s "$work/seam" ]; then
    cat "$work/seam"
    status=1
fi
exit $status
