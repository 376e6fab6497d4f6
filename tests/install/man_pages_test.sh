# SPDX-License-Identifier: GPL-3.0-or-later
# The manuals installed by `cmake --install`: each renders with man and with groff without a
# single warning, `man` finds them by name, and every option a program's --help prints is
# described in its page.
source "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
for tool in man groff; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is missing (scripts/install-deps installs it)"
        exit 77
    fi
done

prefix="$scratch/prefix"
install_into "$prefix"
export HOME="$scratch/home"
mkdir -p -- "$HOME"
for page in valtrand valtrand-setup valtrand-verify; do
    file="$prefix/share/man/man6/$page.6"
    check "$page.6 is installed" test -s "$file"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$scratch/$page.txt" 2>"$scratch/$page.warnings"
    check "man -l renders $page.6" test -s "$scratch/$page.txt"
    check "man -l renders $page.6 without warnings" test ! -s "$scratch/$page.warnings"
    cat "$scratch/$page.warnings"
    groff -ww -man -z "$file" 2>"$scratch/$page.groff"
    check "groff -ww renders $page.6 without warnings" test ! -s "$scratch/$page.groff"
    cat "$scratch/$page.groff"
    check "man finds $page(6) by name" test "$(MANPATH="$prefix/share/man" man -w 6 "$page")" = "$file"

    "$prefix/bin/$page" --help >"$scratch/$page.help"
    options=$(grep -oE -- '--[a-z]+' "$scratch/$page.help" | sort -u)
    check "$page --help names options" test -n "$options"
    for option in $options; do
        # groff writes a hyphen as \- in the source; the rendered page holds it plainly.
        check "$page(6) describes $option" grep -qF -- "$option" "$scratch/$page.txt"
    done
done

finish
