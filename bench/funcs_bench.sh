#!/usr/bin/env bash
# The text functions through nolk-text beside the tools a user would reach for: sorting a million
# Russian prose lines against sort, case change and transliteration of 50 MB, justify and wrap of 10 MB,
# then escapes and wrap over inputs made to be slow.
set -euo pipefail
BUILD=${1:-build}
TOOL="$BUILD/bin/nolk-text"
[ -x "$TOOL" ] || { echo "funcs_bench: $TOOL is not built"; exit 0; }
DATA=/tmp/nolk-funcs-bench
mkdir -p "$DATA"
export LC_ALL=ru_RU.UTF-8

# Russian prose from a fixed vocabulary: sentences of 4 to 14 words, one to a line.
prose() { # LINES SEED
    awk -v n="$1" -v seed="$2" 'BEGIN {
        w = "в и не на я быть он с что а по это она этот к но они мы как из у который то за свой " \
            "весь год от так о для ты же все тот мочь вы человек такой его сказать только или ещё " \
            "бы себя один как уже до время если сам когда другой вот говорить наш мой знать стать " \
            "при чтобы дело жизнь кто первый очень два день её новый рука даже во со раз где там " \
            "под можно ну какой после их работа без самый потом надо хотеть ли слово идти большой " \
            "должен место иметь ничто то сейчас тут лицо каждый друг нет теперь ни глаз тоже тогда " \
            "видеть вопрос через да здесь дом да потому сторона какой-то думать сделать страна жить " \
            "чем мир об последний случай голова более делать что-то смотреть ребёнок просто конечно " \
            "сила российский конец перед несколько вид система всегда работать между три продолжать " \
            "ёлка ёж съёмка объявление щука шёпот чаща юность яблоко Москва Россия Пётр Иван"
        nw = split(w, word, " "); srand(seed)
        for (i = 0; i < n; i++) {
            len = 4 + int(rand() * 11); s = ""
            for (j = 0; j < len; j++) {
                t = word[1 + int(rand() * nw)]
                s = s (j ? (rand() < 0.1 ? ", " : " ") : "") t
            }
            print s (rand() < 0.8 ? "." : (rand() < 0.5 ? "?" : "!"))
        }
    }' | sed 's/^./\U&/' # awk may not know Cyrillic capitals; sed in this locale does
}

# The same lines with CR LF, as the editor hands a selection over.
crlf() { sed 's/$/\r/' "$1" >"$2"; }

make_input() { # NAME LINES SEED: LF and CR LF files, made once
    [ -s "$DATA/$1.lf" ] || prose "$2" "$3" >"$DATA/$1.lf"
    [ -s "$DATA/$1.crlf" ] || crlf "$DATA/$1.lf" "$DATA/$1.crlf"
}
make_input lines1m 1000000 1
make_input prose50m 700000 2
make_input prose10m 140000 3
size() { echo "$(($(stat -c %s "$1") / 1048576)) MB"; }

# run LABEL INPUT COMMAND...: wall time, processor time (user + system: the machine may be shared)
# and peak memory of one run, the output thrown away
run() {
    local label=$1 input=$2
    shift 2
    /usr/bin/time -f "%e %U %S %M" -o "$DATA/time" "$@" <"$input" >"$DATA/out" || true
    read -r secs user sys kb <"$DATA/time"
    printf "  %-42s %6s s wall %6s s cpu %5s MB peak\n" "$label" "$secs" \
        "$(LC_ALL=C awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')" "$((kb / 1024))"
}

echo "== sorting $(wc -l <"$DATA/lines1m.lf") Russian prose lines ($(size "$DATA/lines1m.crlf")), LC_ALL=$LC_ALL"
run "nolk-text func sort" "$DATA/lines1m.crlf" "$TOOL" func sort
run "nolk-text func sort --case" "$DATA/lines1m.crlf" "$TOOL" func sort --case
run "nolk-text func sort --dedup" "$DATA/lines1m.crlf" "$TOOL" func sort --dedup
run "sort --parallel=1" "$DATA/lines1m.lf" sort --parallel=1

echo "== case change and transliteration of $(size "$DATA/prose50m.crlf")"
run "nolk-text func registr" "$DATA/prose50m.crlf" "$TOOL" func registr
run "sed 's/.*/\\U&/'" "$DATA/prose50m.crlf" sed 's/.*/\U&/'
run "uconv -x Any-Upper" "$DATA/prose50m.crlf" uconv -x Any-Upper
run "nolk-text func translit" "$DATA/prose50m.crlf" "$TOOL" func translit
run "sed y/cyrillic/latin keys/" "$DATA/prose50m.crlf" sed \
    'y/йцукенгшщзхъфывапролджэячсмитьбюЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ/qwertyuiop[]asdfghjkl;'"'"'zxcvbnm,.QWERTYUIOP{}ASDFGHJKL:"ZXCVBNM<>/'
run "nolk-text func transliter" "$DATA/prose50m.crlf" "$TOOL" func transliter
run "uconv -x Cyrillic-Latin" "$DATA/prose50m.crlf" uconv -x Cyrillic-Latin

echo "== justify and wrap of $(size "$DATA/prose10m.crlf") at 109 columns"
"$TOOL" func deletelinebreak <"$DATA/prose10m.crlf" >"$DATA/paragraph10m"
"$TOOL" func wrap --edge 109 <"$DATA/paragraph10m" >"$DATA/wrapped10m"
run "nolk-text func wrap (one 10 MB paragraph)" "$DATA/paragraph10m" "$TOOL" func wrap --edge 109
run "fmt -w 109 (the same)" "$DATA/paragraph10m" fmt -w 109
run "nolk-text func justify (its lines)" "$DATA/wrapped10m" "$TOOL" func justify --edge 109
run "nolk-text func left (its lines)" "$DATA/wrapped10m" "$TOOL" func left --edge 109

# Inputs that once took time growing with the square of their size.
[ -s "$DATA/escapes800k" ] || python3 -c 'print("\\t" * 400000, end="")' >"$DATA/escapes800k"
[ -s "$DATA/decimal800k" ] || python3 -c 'print("\\65" * 266666, end="")' >"$DATA/decimal800k"
for name in hyphens:- spaces:' ' tabs:'\t'; do
    file="$DATA/${name%%:*}1m"
    [ -s "$file" ] || python3 -c "import sys; print('x' + '${name#*:}' * 1000000 + 'x', end='')" >"$file"
done
echo "== pathological inputs"
run "nolk-text func escapes (800 KB of \\t)" "$DATA/escapes800k" "$TOOL" func escapes
run "nolk-text func escapes (800 KB of \\65)" "$DATA/decimal800k" "$TOOL" func escapes
run "nolk-text func wrap (1 MB of -)" "$DATA/hyphens1m" "$TOOL" func wrap --edge 109
run "nolk-text func wrap (1 MB of spaces)" "$DATA/spaces1m" "$TOOL" func wrap --edge 109
run "nolk-text func wrap (1 MB of tabs)" "$DATA/tabs1m" "$TOOL" func wrap --edge 109
