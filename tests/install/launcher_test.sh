# The launchers of an installation made by `cmake --install`: the player's own run folder
# made and filled on the first start, kept through later starts and a newer installation,
# the program started there with the arguments passed on, and a clear failure when the
# folder cannot be made.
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
