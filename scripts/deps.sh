#!/usr/bin/env bash
# Installs the Debian packages Quellmar needs to build, test and run, but only
# those that are missing, so that a second start costs nothing.
# desktop-file-utils: the install test validates the menu entry with it.
# help2man: makes the manual page from --help at build time.
# openbox: a small window manager; a window test needs one that frames the
# window with a title bar after it is shown, as desktops do.
# libasound2-dev: the program quiets the ALSA library's error lines, which
# SDL's sound output would otherwise print at every start without a sound card.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev xvfb xauth
  libsdl2-dev libasound2-dev
  libgif-dev libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  desktop-file-utils help2man
  openbox
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
