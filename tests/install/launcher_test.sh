# SPDX-License-Identifier: GPL-3.0-or-later
# The launchers of an installation made by `cmake --install`: the player's own run folder
# made and filled on the first start, kept through later starts and a newer installation,
# the program started there with the arguments passed on, launchers started together on an
# empty folder, links planted in the player's folder never written through, links to a
# removed installation cleaned up, and a clear failure when the folder cannot be made.
source "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY

prefix="$scratch/prefix one"
install_into "$prefix"
share="$prefix/share/valtrand"
export HOME="$scratch/home of \$player 'o\"k"
mkdir -p -- "$HOME"
folder="$HOME/.local/share/valtrand"

# First start: the game runs its five frames in the new folder and ends by itself.
check "the game ran five frames and ended with success" "$prefix/bin/valtrand" --frames 5
check_fresh_run_folder "$folder" "$share"
check "the game runs in the player's folder" \
    test "$(working_directory_of "$prefix/lib/valtrand/game" "$prefix/bin/valtrand")" = "$folder"
check "the settings program runs in the player's folder" \
    test "$(working_directory_of "$prefix/lib/valtrand/setup" "$prefix/bin/valtrand-setup")" = "$folder"
check "the game's own usage error comes back through the launcher" \
    test "$("$prefix/bin/valtrand" --frames none >/dev/null 2>&1; echo $?)" = 2

# The player changes settings and equipment, loses a file and brings textures of their own.
printf 1 >"$folder/data/speed.zqd"
printf 4 >"$folder/data/helm.zqd"
printf 'Anna\nBeata' >"$folder/data/imiona.zqd"
rm -- "$folder/data/narty.zqd"
rm -- "$folder/textures"
mkdir -- "$folder/textures"
cp -- "$share/textures/logo.bmp" "$folder/textures/logo.bmp"
check "a second start" "$prefix/bin/valtrand" --frames 2
check "changed speed kept" holds "$folder/data/speed.zqd" 1
check "changed helmet kept" holds "$folder/data/helm.zqd" 4
check "changed roster kept" holds "$folder/data/imiona.zqd" "$(printf 'Anna\nBeata')"
check "a lost file comes back as its default" same_file "$share/data/narty.zqd" "$folder/data/narty.zqd"
check "the player's own textures folder left alone" test ! -L "$folder/textures"
rm -rf -- "$folder/textures"

# A newer installation elsewhere, with a changed default and a new data file.
newer="$scratch/prefix two"
install_into "$newer"
printf 2 >"$newer/share/valtrand/data/speed.zqd"
printf 7 >"$newer/share/valtrand/data/new.zqd"
check "a start from the newer installation" "$newer/bin/valtrand" --frames 2
check "the player's speed survives the update" holds "$folder/data/speed.zqd" 1
check "the player's helmet survives the update" holds "$folder/data/helm.zqd" 4
check "a new default file arrives" holds "$folder/data/new.zqd" 7
check "textures now from the newer installation" links_to "$folder/textures" "$newer/share/valtrand/textures"
check "sounds now from the newer installation" links_to "$folder/m2.wav" "$newer/share/valtrand/m2.wav"

# The installation that the links point at is removed; the next launcher re-points the links
# it has sounds for and removes the one it has none for.
printf x >"$newer/share/valtrand/gone.wav"
check "a start with an extra sound" "$newer/bin/valtrand" --frames 1
check "the extra sound linked" links_to "$folder/gone.wav" "$newer/share/valtrand/gone.wav"
rm -rf -- "$newer"
check "a start after the newer installation was removed" "$prefix/bin/valtrand" --frames 1
check "the textures link points at this installation again" links_to "$folder/textures" "$share/textures"
check "the link to the removed sound is gone" test ! -L "$folder/gone.wav"
dangling=$(find "$folder" -xtype l | head -n 1)
check "no link in the player's folder dangles" test -z "$dangling"
check "no temporary folder left in data/" test -z "$(find "$folder/data" -name '.valtrand-launcher.*')"

# --help and --version answer without touching the player's folder.
rm -rf -- "$folder"
for launcher in valtrand valtrand-setup; do
    check "$launcher --help prints the usage" sh -c "'$prefix/bin/$launcher' --help | grep -q -- '^  --help'"
    check "$launcher --version names the version and the licence" \
        sh -c "'$prefix/bin/$launcher' --version | grep -q 'GPL version 3 or later'"
done
check "and no folder was made" test ! -e "$folder"

# Launchers started together on an empty folder all start: none trips over another's copy.
for count in 2 3; do
    rm -rf -- "$folder"
    pids=()
    for i in $(seq "$count"); do
        "$prefix/bin/valtrand" --frames 1 >/dev/null 2>"$scratch/together-$i" &
        pids+=($!)
    done
    for i in $(seq "$count"); do
        wait "${pids[$((i - 1))]}"
        check "launcher $i of $count started together ended with success" test $? -eq 0
        check "launcher $i of $count said nothing wrong" test ! -s "$scratch/together-$i"
    done
    check_fresh_run_folder "$folder" "$share"
done

# Links planted in the player's data folder: at the name the launcher once copied through,
# at its temporary folder's prefix, and at two targets (to a file, and dangling). Nothing
# they point at is written, created or has its mode changed.
rm -rf -- "$folder"
mkdir -p -- "$folder/data" "$scratch/outside"
printf 'keep' >"$scratch/outside/victim"
chmod 0444 "$scratch/outside/victim"
ln -s -- "$scratch/outside/victim" "$folder/data/helm.zqd.new"
ln -s -- "$scratch/outside/victim" "$folder/data/narty.zqd"
ln -s -- "$scratch/outside/created" "$folder/data/buty.zqd"
ln -s -- "$scratch/outside" "$folder/data/.valtrand-launcher.XXXXXXXX"
check "a start with planted links" "$prefix/bin/valtrand" --frames 1
check "the linked file is unchanged" holds "$scratch/outside/victim" keep
check "and keeps its mode" test "$(stat -c %a -- "$scratch/outside/victim")" = 444
check "nothing created where a dangling link points" test ! -e "$scratch/outside/created"
check "nothing else written outside" test "$(ls -A -- "$scratch/outside")" = victim
check "the link at a target is left as the player's" test -L "$folder/data/narty.zqd"
check "a default still arrives beside the links" same_file "$share/data/helm.zqd" "$folder/data/helm.zqd"

# A file where data/ should be: the message names data.
rm -rf -- "$folder"
mkdir -p -- "$folder"
printf x >"$folder/data"
"$prefix/bin/valtrand" --frames 1 2>"$scratch/stderr"
check "a file in place of data/ fails the start" test $? -ne 0
check "the message names the data folder" grep -qF "cannot create the folder $folder/data:" "$scratch/stderr"
rm -rf -- "$folder"

# XDG_DATA_HOME chooses the place when it is an absolute path, and is ignored otherwise.
export XDG_DATA_HOME="$scratch/xdg data"
check "a start with XDG_DATA_HOME" "$prefix/bin/valtrand" --frames 1
check_fresh_run_folder "$XDG_DATA_HOME/valtrand" "$share"
rm -rf -- "$folder"
(cd "$scratch" && XDG_DATA_HOME="relative" "$prefix/bin/valtrand" --frames 1)
check "a relative XDG_DATA_HOME is ignored" test -d "$folder/data"
check "and nothing made under it" test ! -e "$scratch/relative"

# A folder that cannot be made: the reason on standard error and in a notification, a
# failing exit status, and no program started.
blocker="$scratch/a <file> & more"
printf x >"$blocker"
mkdir -- "$scratch/tools"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/notified"\n' "$scratch" >"$scratch/tools/notify-send"
chmod +x "$scratch/tools/notify-send"
XDG_DATA_HOME="$blocker" DISPLAY=:99 PATH="$scratch/tools:$PATH" \
    "$prefix/bin/valtrand" --frames 1 2>"$scratch/stderr"
status=$?
check "the failing start ends with a failure status" test $status -ne 0
check "standard error names the folder and the reason" \
    grep -qF "cannot create the folder $blocker/valtrand: Not a directory" "$scratch/stderr"
check "the desktop was notified, with the path's markup characters escaped" \
    grep -qF "cannot create the folder $scratch/a &lt;file&gt; &amp; more/valtrand" "$scratch/notified"
XDG_DATA_HOME="$blocker" "$prefix/bin/valtrand" --frames 1 2>/dev/null
check "without a desktop it fails all the same" test $? -ne 0

finish
