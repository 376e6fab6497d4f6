# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the install tests: scratch folders, checks that count failures, and installing
# the build into a scratch prefix. Each test script is run as: bash SCRIPT BUILD SOURCE.
set -u
build=$1
source_dir=$2
failures=0
checks=0

# Every scratch path holds a blank and characters a careless script would trip over.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/valtrand install test.XXXXXX")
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

same_file() { cmp -s -- "$1" "$2"; }
holds() { [ "$(cat -- "$1")" = "$2" ]; }
links_to() { [ -L "$1" ] && [ "$(readlink -f -- "$1")" = "$(readlink -f -- "$2")" ]; }

install_into() {  # install_into PREFIX
    cmake --install "$build" --prefix "$1" >"$scratch/install.log" 2>&1 ||
        { cat "$scratch/install.log" >&2; echo "FAILED: cmake --install into $1" >&2; exit 1; }
}

# The players' data folder holds every installed default, byte for byte, and the textures
# and sounds are links into the installation.
check_fresh_run_folder() {  # check_fresh_run_folder FOLDER SHARE
    local folder=$1 share=$2 default
    check "the run folder $folder was made" test -d "$folder/data"
    for default in "$share/data"/*; do
        check "default ${default##*/} copied" same_file "$default" "$folder/data/${default##*/}"
        check "copied ${default##*/} writable by the player" test -w "$folder/data/${default##*/}"
    done
    check "textures linked into the installation" links_to "$folder/textures" "$share/textures"
    check "a texture reached through the link" test -s "$folder/textures/logo.bmp"
    for sound in najazd jump start wind land m2; do
        check "$sound.wav linked" links_to "$folder/$sound.wav" "$share/$sound.wav"
    done
}

# Starts a launcher in the background and prints the working directory of the program it
# became; the program is stopped afterwards. Empty when it did not come up within 20 s.
working_directory_of() {  # working_directory_of PROGRAM-PATH LAUNCHER [ARGS...]
    local program=$1 pid tries=0 cwd=""
    shift
    "$@" >/dev/null 2>&1 &
    pid=$!
    while [ $tries -lt 200 ]; do
        if [ "$(readlink -f "/proc/$pid/exe" 2>/dev/null)" = "$(readlink -f -- "$program")" ]; then
            cwd=$(readlink "/proc/$pid/cwd")
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
        tries=$((tries + 1))
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    printf '%s' "$cwd"
}

finish() {
    echo "$((checks - failures)) passed, $failures failed"
    [ $failures -eq 0 ]
}
