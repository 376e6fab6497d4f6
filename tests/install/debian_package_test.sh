# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package in debian/: dpkg-buildpackage builds valtrand and valtrand-data
# from a clean copy of the source, lintian accepts both, the files lie where Debian keeps
# games, and the two packages unpacked into a scratch root run the game for a few frames,
# with the manuals found by man. Skipped (exit 77) where the Debian tools are missing;
# scripts/install-deps installs them.
source "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY

for tool in dpkg-buildpackage dh lintian man; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is missing (scripts/install-deps installs it)"
        exit 77
    fi
done

# A clean copy: what git tracks or would track, none of the developer's build folders.
tree="$scratch/source/valtrand"
mkdir -p -- "$tree"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z -co --exclude-standard |
        xargs -0 cp --parents -t "$tree" --) || { echo "FAILED: copying the source" >&2; exit 1; }
else
    (cd "$source_dir" && tar -c --exclude='./build*' --exclude='./obj-*' .) | tar -x -C "$tree"
fi
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc -b) >"$scratch/build.log" 2>&1 ||
    { tail -n 60 "$scratch/build.log" >&2; echo "FAILED: dpkg-buildpackage" >&2; exit 1; }
game_deb=$(ls "$scratch/source"/valtrand_*_*.deb)
data_deb=$(ls "$scratch/source"/valtrand-data_*_all.deb)
check "valtrand was built" test -f "$game_deb"
check "valtrand-data was built, for every architecture" test -f "$data_deb"

lintian --fail-on error,warning --info "$game_deb" "$data_deb" >"$scratch/lintian.log" 2>&1
status=$?
grep -v 'running with root privileges' "$scratch/lintian.log"
check "lintian finds no error and no warning" test $status -eq 0
check "lintian has nothing to say at all" \
    test -z "$(grep -v 'running with root privileges' "$scratch/lintian.log")"

check "the game is in the games section" test "$(dpkg-deb -f "$game_deb" Section)" = games
check "the game depends on its data at the same version" \
    grep -qE "(^|, )valtrand-data \(= $(dpkg-deb -f "$game_deb" Version)\)" <<<"$(dpkg-deb -f "$game_deb" Depends)"
check "the data is architecture-independent" test "$(dpkg-deb -f "$data_deb" Architecture)" = all

root="$scratch/root"
dpkg-deb -x "$game_deb" "$root"
dpkg-deb -x "$data_deb" "$root"
for path in usr/games/valtrand usr/games/valtrand-setup usr/libexec/valtrand/game usr/libexec/valtrand/setup; do
    check "$path is executable" test -x "$root/$path"
done
check "the data is under /usr/share/games" test -s "$root/usr/share/games/valtrand/data/speed.zqd"
check "the textures are under /usr/share/games" test -s "$root/usr/share/games/valtrand/textures/logo.bmp"
check "only the data package holds the data" \
    sh -c "! dpkg-deb -c '$game_deb' | grep -q 'share/games/valtrand'"
check "the menu entry starts the launcher in /usr/games" \
    grep -qx 'Exec=/usr/games/valtrand' "$root/usr/share/applications/org.valtrand.Valtrand.desktop"
check "the built programs carry the hardening flags' stack protector" \
    sh -c "nm -D '$root/usr/libexec/valtrand/game' | grep -q __stack_chk_fail"

export HOME="$scratch/player home"
mkdir -p -- "$HOME"
check "the packaged game runs a few frames" "$root/usr/games/valtrand" --frames 10
check_fresh_run_folder "$HOME/.local/share/valtrand" "$root/usr/share/games/valtrand"

for page in valtrand valtrand-setup valtrand-verify; do
    check "man finds $page(6)" test "$(MANPATH="$root/usr/share/man" man -w 6 "$page")" = \
        "$root/usr/share/man/man6/$page.6.gz"
done

finish
