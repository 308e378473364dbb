#!/usr/bin/env bash
# Installs the Debian packages and npm modules the build and tests need, when they are missing.
# As root it installs them; as another user it prints the apt-get line to run.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config clang-format git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  fonts-dejavu-core
  libbox2d-dev
  nlohmann-json3-dev
  libboost-dev libssl-dev openssl
  libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  nodejs npm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# nodejs may come from another source than Debian; a working node and npm are enough.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]+"${filtered[@]}"}")
fi

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "missing packages; run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

# The development servers and the reference client come from the npm registry, pinned by lock file.
if [[ -f devserver/package-lock.json ]]; then
  if [[ ! -d devserver/node_modules ]] || [[ devserver/package-lock.json -nt devserver/node_modules/.package-lock.json ]]; then
    (cd devserver && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi

# The sprites: SVG files written from the mapping and the icon sets (npm, pinned by lock file),
# again whenever the mapping, the script or the lock file is newer than the last build.
art=scripts/art
if [[ ! -d $art/node_modules ]] || [[ $art/package-lock.json -nt $art/node_modules/.package-lock.json ]]; then
  (cd $art && npm ci --no-audit --no-fund --loglevel=error)
fi
stamp=assets/sprites/.stamp
if [[ ! -f $stamp || assets/sprite-map.txt -nt $stamp || $art/build.mjs -nt $stamp ||
      $art/package-lock.json -nt $stamp ]]; then
  node $art/build.mjs
fi
