#!/usr/bin/env bash
# Prints, at the end of a failed test run, the output each failing test gave
# (from ctest's log), then the lines that say why, last, so that even a short
# tail of a long log shows the cause.
# Usage: tools/print-failed-tests.sh BUILD_DIR
set -uo pipefail
log="$1/Testing/Temporary/LastTest.log"
failed="$1/Testing/Temporary/LastTestsFailed.log"
[ -f "$log" ] && [ -f "$failed" ] || exit 0
section() {
    # Each run of a test is a section from its "Testing:" line to its "time
    # elapsed" line; a repeated test has one per run. The last 120 lines of
    # each are kept.
    awk -v name="$1" '
        index($0, "Testing: ") && substr($0, index($0, "Testing: ") + 9) == name { inside = 1; n = 0 }
        inside { lines[n++] = $0 }
        inside && index($0, "\"" name "\" time elapsed") {
            inside = 0
            for (i = (n > 120 ? n - 120 : 0); i < n; i++) print lines[i]
        }
    ' "$log"
}
names=$(cut -d: -f2- "$failed")
for name in $names; do
    echo "===== output of the failing test $name ====="
    section "$name"
done
echo "===== why they failed ====="
for name in $names; do
    section "$name" |
        grep -E -i '^ +#[0-3] |failure|expected|which is|actual|instead|error|sanitizer|leak|summary:|exception|timeout|test failed' |
        grep -v -E '^\[  FAILED  \] .*listed below|^Test Failed\.$|in testing::|gtest\.cc' | head -12 | sed "s/^/$name: /"
done
