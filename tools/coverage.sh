#!/usr/bin/env bash
# Coverage of the test suite, for people: builds the tree with gcc's --coverage
# (Debug, no sanitizers), runs every test, then prints per folder the functions
# and lines that no test ran, followed by the list of those functions. Nothing
# compares these figures; use them to find built code no test reaches.
#   bash tools/coverage.sh [-R REGEX]    # ctest's -R: run only matching tests
# The report is also written to build-cov/coverage.txt. Needs python3.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=${ORVANE_COVERAGE_BUILD:-build-cov}
ctest_args=()
if [ "${1:-}" = "-R" ] && [ -n "${2:-}" ]; then ctest_args=(-R "$2"); fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_BENCH=OFF \
    -DCMAKE_C_FLAGS=--coverage -DCMAKE_CXX_FLAGS=--coverage \
    -DCMAKE_EXE_LINKER_FLAGS=--coverage -DCMAKE_SHARED_LINKER_FLAGS=--coverage >/dev/null
cmake --build "$build"
# Counts from an earlier run would add to this one's.
find "$build" -name '*.gcda' -delete
export SDL_AUDIODRIVER=dummy
(cd "$build" && ctest -j "$(nproc)" "${ctest_args[@]}" >ctest.log 2>&1) ||
    echo "coverage: some tests failed (see $build/ctest.log); their code still counts as far as it ran" >&2

python3 - "$src" "$build" <<'PY' | tee "$build/coverage.txt"
import json, os, subprocess, sys
from collections import defaultdict

src, build = sys.argv[1], os.path.abspath(sys.argv[2])
datas = []
for root, _, names in os.walk(build):
    datas += [os.path.join(root, n) for n in names if n.endswith(".gcda")]

# A header's functions appear in every object that includes it: a line or a
# function counts as run when any object ran it.
lines = defaultdict(int)        # (file, line) -> count
funcs = {}                      # (file, start line, name) -> [count, demangled]
product = ("game/", "port/", "shared/", "launcher/", "tools/")
for i in range(0, len(datas), 200):
    out = subprocess.run(["gcov", "-j", "-t"] + datas[i:i + 200], cwd=build,
                         capture_output=True, text=True).stdout
    for doc in out.splitlines():
        if not doc.startswith("{"):
            continue
        for f in json.loads(doc).get("files", []):
            path = os.path.relpath(os.path.abspath(os.path.join(build, f["file"])), src)
            if not path.startswith(product):
                continue
            for ln in f["lines"]:
                lines[(path, ln["line_number"])] += ln["count"]
            for fn in f["functions"]:
                key = (path, fn["start_line"], fn["name"])
                entry = funcs.setdefault(key, [0, fn["demangled_name"]])
                entry[0] += fn["execution_count"]

def folder(path):
    parts = path.split("/")
    if parts[0] == "game" and len(parts) > 3:
        return "/".join(parts[:3])
    if parts[0] == "port" and len(parts) > 3 and parts[2] == "linux":
        return "port/src/linux"
    return parts[0]

stats = defaultdict(lambda: [0, 0, 0, 0])   # functions, unrun, lines, unrun
for (path, _), count in lines.items():
    s = stats[folder(path)]
    s[2] += 1
    s[3] += count == 0
unrun = []
for (path, line, _), (count, name) in funcs.items():
    s = stats[folder(path)]
    s[0] += 1
    if count == 0:
        s[1] += 1
        unrun.append((path, line, name))

print(f"{'folder':28} {'functions':>9} {'not run':>8} {'lines':>8} {'not run':>8}")
total = [0, 0, 0, 0]
for name in sorted(stats):
    s = stats[name]
    total = [a + b for a, b in zip(total, s)]
    print(f"{name:28} {s[0]:9} {s[1]:8} {s[2]:8} {s[3]:8}")
print(f"{'all':28} {total[0]:9} {total[1]:8} {total[2]:8} {total[3]:8}")
print()
print("Functions no test ran:")
for path, line, name in sorted(unrun):
    print(f"{path}:{line} {name}")
PY
