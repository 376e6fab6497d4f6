# What `cmake --install` puts in the desktop's menu: both desktop entries and the AppStream
# description pass Debian's validators, the entries start the installed launchers and name
# installed icons, the icons come in every hicolor size, and the screenshots the
# description names are the ones in docs/.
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
    check "${entry##*/} is in Game;SportsGame;" grep -qx 'Categories=Game;SportsGame;' "$entry"
done
check "the game's entry starts its launcher, quoted for the blank in the path" \
    grep -qxF "Exec=\"$prefix/bin/valtrand\"" "$applications/$id.desktop"
check "the settings entry starts its launcher" \
    grep -qxF "Exec=\"$prefix/bin/valtrand-setup\"" "$applications/$id.Setup.desktop"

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

screenshots=$(sed -n 's:.*<image>.*/\([^/]*\)</image>.*:\1:p' "$metainfo")
check "the metainfo shows screenshots" test -n "$screenshots"
for shot in $screenshots; do
    check "screenshot $shot is in docs/" test -s "$source_dir/docs/$shot"
done

finish
