#!/usr/bin/env bash
# Fails when a file outside port/src/linux/ includes an operating-system
# header: only the platform layer calls the operating system. tests/ set up
# hostile conditions with the system directly and are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
headers='csignal|unistd\.h|sys/[^>"]*|dlfcn\.h|pthread\.h|signal\.h|ucontext\.h|fcntl\.h|spawn\.h|dirent\.h|netdb\.h|netinet/[^>"]*|arpa/[^>"]*|poll\.h'
found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($headers)[>\"]" \
            game port shared launcher tools bench fuzz 2>/dev/null |
        grep -v '^port/src/linux/' || true)
if [ -n "$found" ]; then
    echo "Operating-system headers outside port/src/linux/:" >&2
    echo "$found" >&2
    exit 1
fi
