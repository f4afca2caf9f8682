#!/usr/bin/env bash
# Brings every Debian package the builds and tests need, and Debian's Dear ImGui source
# for the Windows build. Safe to run again: it only does what is missing.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELV_BUILD_DIR:-$top/build}

packages=(
  build-essential cmake ninja-build pkgconf git
  g++-mingw-w64-x86-64-posix wine64
  libimgui-dev libglfw3-dev libgl-dev libgl1-mesa-dri
  nlohmann-json3-dev fonts-inter libstb-dev
  googletest libbenchmark-dev
  clang-16 libclang-rt-16-dev
  xvfb xauth x11-utils libx11-dev libxtst-dev
  dpkg-dev
  unicode-data
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The mingw compilers must use the posix thread model (std::thread, std::mutex).
for tool in gcc g++; do
  want=/usr/bin/x86_64-w64-mingw32-$tool-posix
  if [ "$(readlink -f /usr/bin/x86_64-w64-mingw32-$tool)" != "$(readlink -f $want)" ]; then
    as_root update-alternatives --set x86_64-w64-mingw32-$tool $want >/dev/null
  fi
done

# Dear ImGui 1.86 source for the Windows build, through a private deb-src list so the
# system's own apt sources stay untouched.
imgui_dir=$build/imgui-src
if [ ! -f "$imgui_dir/imgui.h" ]; then
  apt_dir=$build/apt-src
  rm -rf "$apt_dir" && mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/dl"
  for f in /etc/apt/sources.list.d/*.sources; do
    grep -q 'debian' "$f" || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources/$(basename "$f")"
  done
  opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
  apt-get "${opts[@]}" -qq update
  (cd "$apt_dir/dl" && apt-get "${opts[@]}" -qq source --download-only imgui=1.86+ds-1)
  dsc=$(ls "$apt_dir"/dl/imgui_1.86*.dsc | head -n 1)
  rm -rf "$imgui_dir.tmp"
  dpkg-source --no-check -x "$dsc" "$imgui_dir.tmp" >/dev/null
  mv "$imgui_dir.tmp" "$imgui_dir"
  grep -q 'IMGUI_VERSION  *"1.86"' "$imgui_dir/imgui.h" || { echo "unexpected imgui version" >&2; exit 1; }
fi
echo "dependencies ready"
