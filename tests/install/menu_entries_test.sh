# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in the desktop's menu: both desktop entries and the AppStream
# description pass Debian's validators, the game's entry is the one game in the Games menu and
# offers the settings program as its translated "Settings" action, the settings program's own
# entry is under Settings, the entries start the installed launchers and name installed
# icons, the icons come in every hicolor size and as SVG, and the description names no
# web address.
source "$(dirname "$0")/lib.sh"

prefix="$scratch/menu prefix"
install_into "$prefix"
applications="$prefix/share/applications"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$prefix/share/metainfo/"*.metainfo.xml)
metainfo="$prefix/share/metainfo/$id.metainfo.xml"

check "the component has an id" test -n "$id"
for entry in "$applications/$id.desktop" "$applications/$id.Setup.desktop"; do
    check "${entry##*/} exists" test -f "$entry"
    check "${entry##*/} passes desktop-file-validate" desktop-file-validate "$entry"
done
check "the game is in Game;SportsGame;" grep -qx 'Categories=Game;SportsGame;' "$applications/$id.desktop"
check "the settings program is not a second game" grep -qx 'Categories=Settings;' "$applications/$id.Setup.desktop"
check "the game's entry starts its launcher, quoted for the blank in the path" \
    grep -qxF "Exec=\"$prefix/bin/valtrand\"" "$applications/$id.desktop"
check "the settings entry starts its launcher" \
    grep -qxF "Exec=\"$prefix/bin/valtrand-setup\"" "$applications/$id.Setup.desktop"

# The action's lines, from its group header to the end of the file.
action=$(sed -n '/^\[Desktop Action Settings\]$/,$p' "$applications/$id.desktop")
check "the game's entry lists its Settings action" grep -qx 'Actions=Settings;' "$applications/$id.desktop"
check "the action starts the settings launcher" \
    grep -qxF "Exec=\"$prefix/bin/valtrand-setup\"" <<<"$action"
for name in 'Name=Settings' 'Name\[de\]=Einstellungen' 'Name\[pl\]=Ustawienia'; do
    check "the action is named: $name" grep -qx "$name" <<<"$action"
done

# A prefix with characters the Exec line must escape inside its quotes: $ " and %.
odd="$scratch/odd \$dir \"q\" 100%"
install_into "$odd"
check "an entry under an odd prefix passes desktop-file-validate" \
    desktop-file-validate "$odd/share/applications/$id.desktop"
check "and escapes the prefix's characters" grep -qxF \
    "Exec=\"$scratch/odd \\\\\$dir \\\\\"q\\\\\" 100%%/bin/valtrand\"" "$odd/share/applications/$id.desktop"

check "the metainfo passes appstreamcli validate" appstreamcli validate --no-net --strict "$metainfo"
check "the metainfo launches the game's entry" \
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"

png_size() {  # width x height from the PNG header
    od -An -tu1 -j16 -N8 -- "$1" |
        awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}
for size in 16 32 48 64 128 256; do
    for icon in "$id" "$id.Setup"; do
        file="$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png"
        check "$icon at $size px" test "$(png_size "$file")" = "${size}x$size"
    done
done
for icon in "$id" "$id.Setup"; do
    check "an entry names the icon $icon" grep -qxF "Icon=$icon" "$applications"/*.desktop
done

for icon in "$id" "$id.Setup"; do
    svg="$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
    check "$icon as SVG" grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$svg"
    if command -v rsvg-convert >/dev/null; then
        check "$icon.svg draws" rsvg-convert -w 64 -o "$scratch/$icon.png" "$svg"
    fi
done

# Every address the description names must be real; until the project has a web page of its
# own it names none (no homepage, no screenshots to fetch).
check "the metainfo names no web address" sh -c "! grep -q 'http' '$metainfo'"
check "the metainfo carries the licence" \
    grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo"

finish
