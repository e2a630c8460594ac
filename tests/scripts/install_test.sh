#!/usr/bin/env bash
# cmake --install into a temporary prefix: the files a desktop needs and the
# manual page are all there, the menu entry passes desktop-file-validate (when installed), and
# the installed program starts on the installed demo data when it knows no
# other folder. Usage: install_test.sh BUILD_DIR
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

passed=0
failed=0
check() { # name, condition...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name"; fi
}

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1
check "cmake --install succeeds" test $? -eq 0 || cat "$prefix.log"
rm -f "$prefix.log"

expected=(
  bin/quellmar
  bin/quellmar-demodata
  share/applications/quellmar.desktop
  share/man/man1/quellmar.1
  share/quellmar/demo-data/Global.BSA
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/quellmar.png")
done
for file in "${expected[@]}"; do
  check "installs $file" test -s "$prefix/$file"
done
check "the programs can be run" test -x "$prefix/bin/quellmar" -a -x "$prefix/bin/quellmar-demodata"
check "the icon is a PNG" eval "head -c 8 '$prefix/share/icons/hicolor/48x48/apps/quellmar.png' | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a'"
echo "Installed files:"
(cd "$prefix" && find . -type f | sort | grep -v '/demo-data/' ; echo "./share/quellmar/demo-data/ ($(find share/quellmar/demo-data -type f | wc -l) files)")

if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate" desktop-file-validate "$prefix/share/applications/quellmar.desktop"
else
  echo "desktop-file-validate not installed (Debian package desktop-file-utils): not checked"
fi
check "the manual page is made from --help" grep -q 'Render at does' "$prefix/share/man/man1/quellmar.1"
check "the entry starts the installed name" grep -qx 'Exec=quellmar' "$prefix/share/applications/quellmar.desktop"
check "the entry names the icon" grep -qx 'Icon=quellmar' "$prefix/share/applications/quellmar.desktop"

# Started as from the menu: no DATAFOLDER, no settings yet. A window on Qt's
# offscreen platform, ended by SIGTERM once start-up is done (the sound
# device's thread is there); it made the sound cache in the folder it used,
# and its settings name no data folder, since none was chosen in the window.
home=$prefix/home
mkdir -p "$home"
(cd "$home" && exec env -u WAYLAND_DISPLAY DISPLAY=:0 QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" HOME="$home" "$prefix/bin/quellmar" 2>"$home/err") &
pid=$!
for _ in $(seq 600); do
  grep -qs '^SDLAudio' /proc/$pid/task/*/comm && break
  sleep 0.1
done
kill -TERM $pid
wait $pid
check "the installed program ends with 0" test $? -eq 0
check "it started on the installed demo data" test -d "$prefix/share/quellmar/demo-data/Cache"
check "it remembers no data folder it was not given in the window" eval "! grep -q '^data=' '$home/config/quellmar/quellmar.conf'"
check "it wrote its settings" test -s "$home/config/quellmar/quellmar.conf"
check "it found every file there" eval "! grep -q 'no readable' '$home/err'"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
