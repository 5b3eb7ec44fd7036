# What can be told of the release's Windows programs without running them,
# and whether this machine can run them. Sourced by scripts/package-windows
# and scripts/smoke-test-windows; needs install_missing_packages and as_root
# of common.sh.

# objdump of either MinGW-w64 target reads both PE32 and PE32+.
PE_OBJDUMP=x86_64-w64-mingw32-objdump

# The BFD name of an executable's format: pei-i386 (PE32, 32-bit x86) or
# pei-x86-64 (PE32+).
pe_format() {  # EXE
    "$PE_OBJDUMP" -f "$1" | sed -n 's/.*file format \([^ ]*\).*/\1/p'
}

# "dll function" for every function an executable imports by name, the DLL's
# name in lower case; "dll #ordinal" for one imported by ordinal.
imported_functions() {  # EXE
    "$PE_OBJDUMP" -p "$1" | awk '
        /^\tDLL Name:/ { dll = tolower($3); next }
        /^$/ { dll = "" }
        dll != "" && /^\t[0-9a-f]+\t/ {
            if ($2 ~ /^[0-9]+$/ && NF >= 3) print dll, $3
            else if ($2 ~ /^<none>$/ || NF == 2) print dll, "#" $NF
        }' | sort -u
}

# Every DLL a program imports must be one of Windows' own: those Wine has, and
# the API sets (api-ms-win-…), which Windows' loader resolves itself.
check_windows_dlls_only() {  # EXE…
    local exe dll wine_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows status=0
    for exe in "$@"; do
        for dll in $(imported_functions "$exe" | cut -d' ' -f1 | sort -u); do
            if [[ "$dll" != api-ms-win-* ]] && [ ! -e "$wine_dlls/$dll" ]; then
                echo "$(basename "$exe") needs $dll, which is no part of Windows" >&2
                status=1
            fi
        done
    done
    return "$status"
}

# Every function the programs import must be one that the oldest Windows the
# release names offers: the reviewed list holds each with the Windows that
# brought it. A new import fails here until someone has looked up its first
# Windows and added it, raising the floor in README.txt if it must.
check_imports_reviewed() {  # REVIEWED_LIST EXE…
    local list="$1" exe status=0 unreviewed
    shift
    for exe in "$@"; do
        unreviewed=$(comm -23 <(imported_functions "$exe") \
                              <(grep -v -E '^\s*(#|$)' "$list" | awk '{ print tolower($1), $2 }' | sort -u))
        if [ -n "$unreviewed" ]; then
            echo "$(basename "$exe") imports what $(basename "$list") does not list; find the first Windows of each" >&2
            echo "and add it there (the oldest Windows the release starts on is the newest of them):" >&2
            sed 's/^/  /' <<< "$unreviewed" >&2
            status=1
        fi
    done
    return "$status"
}

# The newest Windows among the reviewed list's entries that the programs
# import: the oldest Windows they start on.
windows_floor() {  # REVIEWED_LIST EXE…
    local list="$1"
    shift
    local exe
    for exe in "$@"; do imported_functions "$exe"; done | sort -u |
        join - <(grep -v -E '^\s*(#|$)' "$list" | awk '{ print tolower($1) " " $2, $3 }' | sort -k1,1 -k2,2) \
            -j1 -o 2.3 2>/dev/null | sort -V | tail -n 1
}

# Whether the kernel runs 32-bit x86 programs: a program of 93 bytes that
# only exits is started.
runs_32bit_programs() {
    local probe status=0
    probe=$(mktemp)
    {
        # ELF header: 32-bit, little-endian, an executable for the 80386,
        # entry 0x08048054, one program header right after it.
        printf '\177ELF\1\1\1\0\0\0\0\0\0\0\0\0'
        printf '\2\0\3\0\1\0\0\0\124\200\4\10\64\0\0\0\0\0\0\0\0\0\0\0\64\0\40\0\1\0\0\0\0\0\0\0'
        # Its program header: the whole file at 0x08048000, readable and executable.
        printf '\1\0\0\0\0\0\0\0\0\200\4\10\0\200\4\10\135\0\0\0\135\0\0\0\5\0\0\0\0\20\0\0'
        # exit(0): mov eax, 1; xor ebx, ebx; int 0x80
        printf '\270\1\0\0\0\61\333\315\200'
    } > "$probe"
    chmod +x "$probe"
    "$probe" 2>/dev/null || status=$?
    rm -f "$probe"
    return "$status"
}

# The 32-bit Wine, for the 32-bit programs: installed only where the kernel
# runs them, for Debian's wine command prefers it and fails where it cannot.
ensure_32bit_wine() {
    dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed' && return 0
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        echo "Adding the i386 architecture for the 32-bit Wine"
        as_root dpkg --add-architecture i386
    fi
    install_missing_packages <(echo wine32:i386)
}
