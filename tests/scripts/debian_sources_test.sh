#!/usr/bin/env bash
# The deb-src entries that scripts/package-windows adds, written for apt
# folders laid out like a fresh Debian 12 (deb822 files only) and like a
# machine with one-line entries as well, under the errexit and pipefail of
# the scripts.
#
#   debian_sources_test.sh SCRIPTS_LIB_DEBIAN_SOURCES
set -euo pipefail

LIBRARY="$1"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failed=0

as_root() { "$@"; }

fail() { echo "FAIL: $*"; failed=1; }

# Lays out FOLDER as /etc with an apt folder and os-release of bookworm.
lay_out() {  # FOLDER
    mkdir -p "$1/apt/sources.list.d"
    printf 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"\nVERSION_CODENAME=bookworm\nID=debian\n' > "$1/os-release"
    cat > "$1/apt/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
# a comment line, as Debian's images have
URIs: http://deb.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.example/debian
Suites: trixie
Components: main
SOURCES
}

# Runs write_source_entries in a shell of its own with the folder's apt
# configuration, as package-windows would.
write_entries() {  # FOLDER
    ZVIT_APT_DIR="$1/apt" ZVIT_OS_RELEASE="$1/os-release" bash -c '
        set -euo pipefail
        as_root() { "$@"; }
        source "$0"
        write_source_entries "$ZVIT_APT_DIR/sources.list.d/zvit-deb-src"' "$LIBRARY"
}

expect_stanzas() {  # FILE EXPECTED_SUITES…
    local file="$1"
    shift
    local suites
    suites=$(awk '/^Suites:/ { sub(/^Suites:[ \t]*/, ""); print }' "$file" | paste -sd '|')
    [ "$suites" = "$(printf '%s\n' "$@" | paste -sd '|')" ] || fail "$file names the suites «$suites», not «$*»"
    grep -q '^Types: deb$' "$file" && fail "$file keeps a deb entry"
    [ "$(grep -c '^Types: deb-src$' "$file")" -eq $# ] || fail "$file has not one deb-src stanza per suite line"
}

# A fresh machine: no sources.list, no *.list.
fresh="$WORK/fresh"
lay_out "$fresh"
if write_entries "$fresh"; then
    expect_stanzas "$fresh/apt/sources.list.d/zvit-deb-src.sources" "bookworm bookworm-updates" "bookworm-security"
    [ -s "$fresh/apt/sources.list.d/zvit-deb-src.list" ] && fail "one-line entries written without any to copy"
else
    fail "a fresh machine's apt folder (deb822 only) ends the script"
fi

# One-line entries beside the deb822 ones, a deb-src and another release's among them.
mixed="$WORK/mixed"
lay_out "$mixed"
cat > "$mixed/apt/sources.list" <<'LIST'
deb http://deb.example/debian bookworm main contrib
deb-src http://deb.example/debian bookworm main
deb http://deb.example/debian bullseye main
LIST
echo 'deb [arch=amd64] http://deb.example/debian-security bookworm-security main' > "$mixed/apt/sources.list.d/security.list"
if write_entries "$mixed"; then
    expect_stanzas "$mixed/apt/sources.list.d/zvit-deb-src.sources" "bookworm bookworm-updates" "bookworm-security"
    expected=$'deb-src http://deb.example/debian bookworm main contrib\ndeb-src [arch=amd64] http://deb.example/debian-security bookworm-security main'
    [ "$(cat "$mixed/apt/sources.list.d/zvit-deb-src.list")" = "$expected" ] ||
        fail "the one-line entries are «$(cat "$mixed/apt/sources.list.d/zvit-deb-src.list")»"
else
    fail "an apt folder with one-line entries ends the script"
fi

[ "$failed" -eq 0 ] && echo "deb-src entries written for both layouts"
exit "$failed"
