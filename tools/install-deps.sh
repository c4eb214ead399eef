#!/usr/bin/env bash
# Installs what building, running and testing need on a fresh Debian machine.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    g++ cmake ninja-build pkg-config \
    libsdl2-dev libx11-dev libgl1-mesa-dev libgl1-mesa-dri mesa-utils \
    xvfb xauth \
    googletest libbenchmark-dev >/dev/null
