# SPDX-License-Identifier: GPL-3.0-or-later
# The README's uninstall line for `cmake --install` (scripts/uninstall): every installed file
# removed and no folder left empty, while a file of another program under the same prefix,
# its folders and the player's own folder stay.
source "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY

prefix="$scratch/prefix"
mkdir -p -- "$prefix/share/icons/hicolor"
printf 'theme' >"$prefix/share/icons/hicolor/index.theme"
install_into "$prefix"
export HOME="$scratch/home"
mkdir -p -- "$HOME"
check "the installed game starts" "$prefix/bin/valtrand" --frames 1

# The manifest of this installation alone (the build folder's is shared with the other tests):
# everything the prefix holds now but the other program's file.
find "$prefix" \( -type f -o -type l \) ! -name index.theme >"$scratch/manifest"
check "the manifest lists files" test -s "$scratch/manifest"
check "uninstalling succeeds" "$source_dir/scripts/uninstall" "$scratch/manifest"
check "no installed file is left" test -z "$(find "$prefix" \( -type f -o -type l \) ! -name index.theme)"
check "no empty folder is left" test -z "$(find "$prefix" -mindepth 1 -type d -empty)"
check "the other program's file stays" holds "$prefix/share/icons/hicolor/index.theme" theme
check "the prefix itself stays" test -d "$prefix"
check "the player's folder stays" test -s "$HOME/.local/share/valtrand/data/speed.zqd"

finish
