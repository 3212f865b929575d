#!/usr/bin/env bash
# The desktop entry: valid for the desktop's own tools, and it claims the types of the files
# that the highlighters are chosen for.
set -euo pipefail
SOURCE=$1 BUILD=$2
ENTRY=$SOURCE/dist/nolk.desktop
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$ENTRY" || fail "desktop-file-validate found faults"
[ -z "$(desktop-file-validate "$ENTRY")" ] || fail "desktop-file-validate has remarks"

value() { sed -n "s/^$1=//p" "$ENTRY"; }
[ "$(value Exec)" = "nolk %F" ] || fail "Exec is $(value Exec)"
[ "$(value Icon)" = nolk ] || fail "Icon is $(value Icon)"
for category in Utility TextEditor; do
    [[ ";$(value Categories)" == *";$category;"* ]] || fail "Categories: $(value Categories)"
done
[ -n "$(value 'Name\[ru\]')" ] && [ -n "$(value 'GenericName\[ru\]')" ] || fail "no Russian name"

IFS=';' read -r -a TYPES <<<"$(value MimeType)"
MIME=/usr/share/mime
for type in "${TYPES[@]}"; do
    grep -qx "$type" "$MIME/types" || fail "$type is not a type the MIME database knows"
done
# Each highlighter mask whose type the database knows: one of its types is claimed.
for glob in $(cat "$BUILD/dist/highlighter-globs.txt"); do
    known=$(awk -F: -v g="$glob" '$3 == g { print $2 }' "$MIME/globs2" | sort -u)
    [ -n "$known" ] || continue
    claimed=no
    for type in $known; do
        [[ " ${TYPES[*]} " == *" $type "* ]] && claimed=yes
    done
    [ $claimed = yes ] || fail "no type of $glob ($(echo $known)) is in MimeType"
done

# The desktop database built from the entry offers NOLK for those types, as xdg-mime sees it.
mkdir -p "$WORK/data/applications"
cp "$ENTRY" "$WORK/data/applications/"
update-desktop-database "$WORK/data/applications"
for type in text/plain text/x-pascal text/x-c++src application/x-php; do
    got=$(XDG_DATA_HOME="$WORK/none" XDG_DATA_DIRS="$WORK/data" XDG_CONFIG_HOME="$WORK/config" \
        HOME="$WORK" xdg-mime query default "$type")
    [ "$got" = nolk.desktop ] || fail "xdg-mime offers '$got' for $type"
done
echo "1 passed, 0 failed"
