# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package made by cpack: its dependencies come from the programs' libraries, it
# holds the launchers, programs, data and menu entries, and, unpacked into a scratch root,
# it starts the game for a few frames in a scratch player's folder, which keeps the player's
# files when the package is unpacked over itself again (an update).
source "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY

packages="$scratch/packages"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$packages" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; echo "FAILED: cpack" >&2; exit 1; }
package=$(ls "$packages"/valtrand_*.deb)
check "one package named valtrand_VERSION_ARCH.deb" test -f "$package"

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libgl1 libegl1 libglu1-mesa libqt6widgets6 libc6 \
    qt6-qpa-plugins; do
    check "depends on $library" grep -qE "(^|, )$library( |,|$)" <<<"$depends"
done
check "in the games section" test "$(dpkg-deb -f "$package" Section)" = games

root="$scratch/root"
dpkg-deb -x "$package" "$root"
for path in usr/bin/valtrand usr/bin/valtrand-setup usr/lib/valtrand/game usr/lib/valtrand/setup; do
    check "$path is executable" test -x "$root/$path"
done
check "the programs are stripped" sh -c "! file -L '$root/usr/lib/valtrand/game' | grep -q 'not stripped'"
check "the menu entry starts the installed launcher" \
    grep -qx 'Exec=/usr/bin/valtrand' "$root/usr/share/applications/"*.desktop
check "no file of the build's own run folder was packed" \
    test "$(cat "$root/usr/share/valtrand/data/speed.zqd")" = "$(cd "$scratch" && "$build/tools/assetgen/assetgen" --data-only defaults && cat defaults/data/speed.zqd)"

export HOME="$scratch/player home"
mkdir -p -- "$HOME"
folder="$HOME/.local/share/valtrand"
check "the packaged game runs a few frames" "$root/usr/bin/valtrand" --frames 10
check_fresh_run_folder "$folder" "$root/usr/share/valtrand"

printf 1 >"$folder/data/speed.zqd"
printf 3 >"$folder/data/buty.zqd"
dpkg-deb -x "$package" "$root"
check "the game starts again after the update" "$root/usr/bin/valtrand" --frames 3
check "the player's speed survives the update" holds "$folder/data/speed.zqd" 1
check "the player's boots survive the update" holds "$folder/data/buty.zqd" 3

finish
