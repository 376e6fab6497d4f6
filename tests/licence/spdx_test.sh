# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/spdx: --check fails on a source file or script without its licence line and names
# it; adding puts the line first, in the file's comment form (after a "#!" line), leaves
# documents and data alone, keeps each file's mode, and changes nothing when run again.
# Then the real tree: every source file and script carries the line.
set -u
source_dir=$1
failures=0
checks=0
scratch=$(mktemp -d "${TMPDIR:-/tmp}/valtrand spdx test.XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
check() {  # check DESCRIPTION COMMAND...
    checks=$((checks + 1))
    local description=$1
    shift
    if ! "$@"; then
        echo "FAILED: $description" >&2
        failures=$((failures + 1))
    fi
}
line="SPDX-License-Identifier: GPL-3.0-or-later"
first_lines() { head -n "$2" -- "$scratch/tree/$1"; }

# A small tree outside git, with the script in its scripts/ folder.
tree="$scratch/tree"
mkdir -p -- "$tree/scripts" "$tree/game" "$tree/docs" "$tree/fuzz/regressions/replay"
cp -- "$source_dir/scripts/spdx" "$tree/scripts/spdx"
printf '// The game.\nint main() {}\n' >"$tree/game/main.cpp"
printf '#pragma once\n' >"$tree/game/game.h"
printf 'project(X)\n' >"$tree/CMakeLists.txt"
printf '#!/bin/sh\necho hello\n' >"$tree/scripts/hello"
chmod 0755 "$tree/scripts/hello"
printf '.TH X 6\n' >"$tree/docs/x.6"
printf 'notes\n' >"$tree/docs/notes.txt"
printf 'binary' >"$tree/fuzz/regressions/replay/crash.cpp"
printf '// %s\n#pragma once\n' "$line" >"$tree/game/done.h"

"$tree/scripts/spdx" --check >/dev/null 2>"$scratch/missing"
check "--check fails on files without the line" test $? -ne 0
for file in game/main.cpp game/game.h CMakeLists.txt scripts/hello; do
    check "--check names $file" grep -qxF "  $file" "$scratch/missing"
done
check "--check names no file that has the line" sh -c "! grep -q done.h '$scratch/missing'"
check "--check changed nothing" test "$(cat "$tree/game/game.h")" = "#pragma once"

check "adding succeeds" "$tree/scripts/spdx" >/dev/null
check "C++: the first line" test "$(first_lines game/main.cpp 2)" = "$(printf '// %s\n// The game.' "$line")"
check "CMake: the first line" test "$(first_lines CMakeLists.txt 1)" = "# $line"
check "a script: after its #! line" test "$(first_lines scripts/hello 2)" = "$(printf '#!/bin/sh\n# %s' "$line")"
check "a script keeps its mode" test "$(stat -c %a -- "$tree/scripts/hello")" = 755
check "the script still runs" test "$("$tree/scripts/hello")" = hello
check "a fuzz input is left alone" test "$(cat "$tree/fuzz/regressions/replay/crash.cpp")" = binary
check "a document is left alone" test "$(cat "$tree/docs/notes.txt")" = notes
check "a file that had the line keeps it once" test "$(grep -c SPDX "$tree/game/done.h")" = 1
check "now --check passes" "$tree/scripts/spdx" --check >/dev/null
before=$(cd "$tree" && find . -type f -exec md5sum {} + | sort)
check "adding again succeeds" "$tree/scripts/spdx" >/dev/null
check "and changes nothing" test "$(cd "$tree" && find . -type f -exec md5sum {} + | sort)" = "$before"

check "every source file and script of the project carries its licence line" \
    "$source_dir/scripts/spdx" --check

echo "$((checks - failures)) passed, $failures failed"
[ $failures -eq 0 ]
