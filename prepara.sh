#!/usr/bin/env bash
# Brings a fresh Debian machine what the build needs, installing only what is
# missing and saying what; with --test what the test suite needs too, and with
# --pacchetti what the release packages need.
#   ./prepara.sh             the compiler, CMake, GoogleTest, nlohmann-json, libosmium with zlib, expat
#                            and bzip2, and MinGW-w64 for the Windows runner of impacchetta_scenario --windows
#   ./prepara.sh --test      Chromium, ImageMagick, Neovim, Node.js and npm as well, for the tests of the
#                            page, the picture and the editors; then `npm ci` for their clients
#   ./prepara.sh --pacchetti help2man and dpkg-dev as well, for the Debian package and its man pages
set -euo pipefail
cd "$(dirname "$0")"

con_test=false
con_pacchetti=false
for opzione in "$@"; do
  case "$opzione" in
    --test) con_test=true ;;
    --pacchetti) con_pacchetti=true ;;
    *)
      echo "uso: ./prepara.sh [--test] [--pacchetti]" >&2
      exit 2
      ;;
  esac
done

# Each Debian package with what tells that it is there.
mancanti=()
manca() { mancanti+=("$1"); }
command -v cmake >/dev/null || manca cmake
command -v g++ >/dev/null || manca g++
command -v make >/dev/null || manca make
[ -f /usr/include/gtest/gtest.h ] || manca libgtest-dev
[ -f /usr/include/nlohmann/json.hpp ] || manca nlohmann-json3-dev
# importa_scenario reads OpenStreetMap data with libosmium: PBF through zlib, XML through expat, .bz2 through bzip2.
[ -f /usr/include/osmium/osm.hpp ] || manca libosmium2-dev
[ -f /usr/include/zlib.h ] || manca zlib1g-dev
[ -f /usr/include/expat.h ] || manca libexpat1-dev
[ -f /usr/include/bzlib.h ] || manca libbz2-dev
# The packer's Windows runner is built with the Linux programs.
command -v x86_64-w64-mingw32-g++-posix >/dev/null || manca g++-mingw-w64-x86-64
if $con_test; then
  # The tests call these very paths: a stand-in elsewhere on the PATH will not do.
  [ -x /usr/bin/chromium ] || manca chromium
  [ -x /usr/bin/convert ] || manca imagemagick
  # The language server's test drives Debian's Neovim and its built-in client.
  command -v nvim >/dev/null || manca neovim
  command -v node >/dev/null || manca nodejs
  command -v npm >/dev/null || manca npm
fi
if $con_pacchetti; then
  command -v help2man >/dev/null || manca help2man
  command -v dpkg-shlibdeps >/dev/null || manca dpkg-dev
fi

if [ ${#mancanti[@]} -gt 0 ]; then
  echo "prepara.sh: mancano i pacchetti Debian ${mancanti[*]}"
  if ! command -v apt-get >/dev/null; then
    echo "prepara.sh: apt-get non c'è: installa a mano ${mancanti[*]} (i nomi sono quelli di Debian)" >&2
    exit 1
  fi
  come=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "prepara.sh: servono i permessi di root e sudo non c'è; come root esegui:" >&2
      echo "  apt-get update && apt-get install -y ${mancanti[*]}" >&2
      exit 1
    fi
    come=(sudo)
  fi
  echo "prepara.sh: li installo con ${come[*]:+sudo }apt-get"
  "${come[@]}" apt-get update -qq
  "${come[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${mancanti[@]}"
fi

# The test clients of the browser and the editors and the VS Code extension's
# packing tools, exactly the locked versions, again only when the lock is
# newer than what is installed.
if $con_test && { [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; }; then
  echo "prepara.sh: npm ci (i client del browser e dell'editor per i test, gli strumenti dell'estensione per VS Code)"
  npm ci --no-audit --no-fund --loglevel=error
fi
echo "prepara.sh: pronto"
