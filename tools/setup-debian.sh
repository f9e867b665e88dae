#!/usr/bin/env bash
# Installs the Debian packages that the named groups need, and only those that are
# missing, so a second run costs one dpkg-query. The Makefile names the groups
# each of its commands needs; by hand, for example: tools/setup-debian.sh build run
#
#   build       the compiler, CMake, Qt's, fontconfig's and libzip's development
#               files (libzip reads the FIGlet fonts that come packed in a ZIP)
#   run         the fonts the window draws with and Qt's Japanese strings; Xvfb too
#               when there is no display, since make run then starts Kavelo under it
#   package     dpkg-buildflags, dpkg-shlibdeps and file, which the Debian package
#               needs
#   test        the X server, clipboard and typing tools of the real-X tests, the
#               MinGW resource compiler, groff and man for the manual pages, the
#               package checks, the font faces and font-file tools of the command
#               line's font tests, faces whose glyphs reach beyond their advance
#               (DejaVu Serif Italic, C059, Z003), a colour emoji font for the
#               colour tests, clang-format for the check of the sources'
#               formatting, figlet and toilet with their fonts, which the FIGlet
#               font tests compare against, strace, which sees which files a
#               run opens, the Unicode data that terminal column counts
#               are checked against; gcc, python3, lua5.4 and
#               OCaml, which run programs with banners in their comments; and
#               what reads the HTML and SVG documents back: Chromium to lay
#               pages out, rsvg and ImageMagick to draw pictures, xmllint to
#               parse them and the comments; Doxygen, whose API reference
#               must build without a warning
#   sanitize    clang and its sanitizer and libFuzzer runtimes
#   docs        Doxygen, for make docs
#   bench       figlet and Pillow, which the command-line bench compares against
#   screenshot  Xvfb, a window manager, xdotool and ImageMagick for the screenshot
set -euo pipefail

declare -A group=(
  [build]="cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools zlib1g-dev libfontconfig-dev libzip-dev"
  [run]="qt6-translations-l10n fonts-liberation fonts-ipafont-gothic fonts-dejavu-core"
  [package]="dpkg-dev file"
  [test]="xvfb xauth xclip xdotool binutils-mingw-w64-x86-64 groff-base man-db
          dpkg-dev file lintian desktop-file-utils appstream
          fonts-dejavu-extra fonts-urw-base35 python3-fonttools clang-format
          fonts-noto-color-emoji figlet toilet toilet-fonts strace unicode-data
          gcc python3 lua5.4 ocaml-nox libxml2-utils
          chromium librsvg2-bin imagemagick doxygen"
  [docs]="doxygen"
  [sanitize]="clang libclang-rt-14-dev"
  [bench]="figlet python3-pil"
  [screenshot]="xvfb xauth openbox xdotool imagemagick"
)

[[ $# -gt 0 ]] || set -- build run
packages=()
for name in "$@"; do
  [[ -v group[$name] ]] || { echo "Unknown group: $name (one of: ${!group[*]})" >&2; exit 2; }
  read -r -a words <<<"${group[$name]//$'\n'/ }"
  packages+=("${words[@]}")
done
if [[ " $* " == *" run "* && -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  packages+=(xvfb xauth)
fi
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)

# One query for all of them; a package dpkg has never heard of is missing too.
declare -A installed=()
while read -r name status; do
  [[ $status == ii ]] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -v installed[$p] ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
