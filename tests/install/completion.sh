#!/usr/bin/env bash
# bash completion of nolk-text: sources the built file and asks it as bash would, word by word.
set -uo pipefail
BUILD=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
# shellcheck source=/dev/null
source "$BUILD/dist/completion/nolk-text"
complete -p nolk-text >/dev/null || { echo "FAIL: nothing registered for nolk-text"; exit 1; }

# complete LINE: the candidates for the last word of LINE (a trailing space starts a new word).
complete_line() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _nolk_text nolk-text "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
    local got
    got=$(complete_line "$1")
    if [ "$got" != "$2" ]; then
        echo "FAIL: '$1' completes to '$got', expected '$2'"
        failures=$((failures + 1))
    fi
}

mkdir -p "$WORK/dir/sub" && touch "$WORK/dir/fa.txt" "$WORK/dir/fb.txt"
D=$WORK/dir
expect "nolk-text " "--help convert detect find func"
expect "nolk-text de" "detect"
expect "nolk-text -" "--help"
expect "nolk-text detect --" "--dos --koi"
expect "nolk-text detect --dos $D/f" "$D/fa.txt $D/fb.txt"
expect "nolk-text convert --" "--from --linebreak --lossy --to"
expect "nolk-text convert --to 125" "1250 1251 1252 1253 1254 1255 1256 1257"
expect "nolk-text convert --from 6500" "65001 650012"
expect "nolk-text convert --from 866 --to 20" "20866"
expect "nolk-text convert --linebreak " "DOS MAC UNIX"
expect "nolk-text convert --to 1251 $D/fa" "$D/fa.txt"
expect "nolk-text convert --to 1251 $D/fa.txt $D/fb" "$D/fb.txt"
expect "nolk-text convert --to 1251 $D/fa.txt $D/fb.txt " ""
expect "nolk-text find --" "--all-sizes --case --escape --mask --no-recurse --replace --words"
expect "nolk-text find --mask " ""
expect "nolk-text find --mask *.txt $D/" "$D/sub"
expect "nolk-text find $D " ""
expect "nolk-text func tr" "translit transliter"
expect "nolk-text func --width 4 t" "tab translit transliter"
expect "nolk-text func sort --" "--case --dedup --desc --edge --quote --width"
expect "nolk-text func sort " ""
expect "nolk-text nosuch " ""

# Every option the help shows for a command is offered for it.
while read -r command rest; do
    for option in $(grep -o -- '--[a-z-]*' <<<"$rest"); do
        [[ " $(complete_line "nolk-text $command --") " == *" $option "* ]] ||
            { echo "FAIL: $option of $command is not offered"; failures=$((failures + 1)); }
    done
done < <("$BUILD/bin/nolk-text" --help | sed -n 's/^  \([a-z]\+\) \(.*\)$/\1 \2/p')
# Every code page is one convert accepts.
for cp in $(complete_line "nolk-text convert --to "); do
    printf 'x' >"$WORK/in.txt"
    "$BUILD/bin/nolk-text" convert --to "$cp" "$WORK/in.txt" "$WORK/out.txt" ||
        { echo "FAIL: convert refuses code page $cp"; failures=$((failures + 1)); }
done

[ $failures -eq 0 ] || exit 1
echo "1 passed, 0 failed"
