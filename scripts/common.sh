# Shared by scripts/run and scripts/test: install what is missing, then
# configure and build into build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${ZVIT_BUILD_DIR:-$ROOT/build}"
# The Windows side, cross-built with MinGW-w64 by scripts/package-windows:
# 64-bit for the tests under Wine and the release's twin, 32-bit as the
# product ships.
WIN64_BUILD="${ZVIT_WIN64_BUILD_DIR:-$BUILD/win64}"
WIN32_BUILD="${ZVIT_WIN32_BUILD_DIR:-$BUILD/win32}"
# The libraries and tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer; and the libFuzzer build of scripts/fuzz.
SANITIZER_BUILD="${ZVIT_SANITIZER_BUILD_DIR:-$BUILD/asan}"
FUZZ_BUILD="${ZVIT_FUZZ_BUILD_DIR:-$BUILD/fuzz}"
# The workbook reader and its tests under ThreadSanitizer.
THREAD_SANITIZER_BUILD="${ZVIT_THREAD_SANITIZER_BUILD_DIR:-$BUILD/tsan}"

# Installs the packages of the lists named (by default scripts/packages.txt)
# that are missing.
install_missing_packages() {  # [LIST…]
    local wanted missing=() lists=("$@")
    [ ${#lists[@]} -gt 0 ] || lists=("$ROOT/scripts/packages.txt")
    wanted=$(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')
    for package in $wanted; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

configure_and_build() {
    # Benchmarks on: the demo register comes from a generator beside them.
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVIT_BUILD_BENCHMARKS=ON "$@"
    cmake --build "$BUILD" --parallel "$(nproc)"
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Wine takes code page 1251 and the Ukrainian number and date conventions
# from LC_ALL=uk_UA.UTF-8, and names files in Cyrillic only when the system
# has that locale. The month and day names of dates come from the C
# library's locale data: the tests show them under uk_UA and ru_UA.
ensure_locales() {
    local missing=()
    for locale in uk_UA ru_UA; do
        locale -a 2>/dev/null | grep -qix "$locale.utf8" || missing+=("$locale")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Generating the locales ${missing[*]/%/.UTF-8}"
    for locale in "${missing[@]}"; do
        grep -q "^$locale.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null ||
            echo "$locale.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    done
    as_root locale-gen >/dev/null
}

# Configures FOLDER with the sanitizers' flags and builds it (only the
# targets named, when some are), without the Qt windows and the benchmarks,
# which the sanitizers have nothing to find in that the other tests do not
# reach.
sanitized_build() {  # FOLDER SANITIZERS EXTRA_FLAGS [TARGET…]
    local folder="$1" sanitizers="$2" flags="-fsanitize=$2 -fno-omit-frame-pointer $3"
    shift 3
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake -S "$ROOT" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZVIT_BUILD_WINDOWS=OFF -DZVIT_BUILD_BENCHMARKS=OFF \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers"
    cmake --build "$folder" --parallel "$(nproc)" "${targets[@]}"
}

# AddressSanitizer and UndefinedBehaviorSanitizer. GCC's warnings of values
# maybe used uninitialized go astray under their instrumentation
# (std::variant); the plain build keeps them.
sanitizer_build() {  # [TARGET…]
    sanitized_build "$SANITIZER_BUILD" address,undefined "-fno-sanitize-recover=undefined -Wno-maybe-uninitialized" "$@"
}

# ThreadSanitizer, on the workbook reader's tests only: its inflating
# thread is the one thread of the import.
thread_sanitizer_build() {
    sanitized_build "$THREAD_SANITIZER_BUILD" thread "" workbook_tests
}

fuzz_build() {
    cmake -S "$ROOT" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZVIT_FUZZ=ON \
        -DZVIT_BUILD_TESTS=OFF -DZVIT_BUILD_WINDOWS=OFF -DZVIT_BUILD_BENCHMARKS=OFF
    cmake --build "$FUZZ_BUILD" --parallel "$(nproc)" --target zvit-fuzz
}

# Runs a command and says how long it took, so that a CI log shows where
# its time goes.
timed() {  # NAME COMMAND…
    local name="$1" started=$SECONDS status=0
    shift
    "$@" || status=$?
    local took=$((SECONDS - started))
    echo "[time] $name: $((took / 60)) min $((took % 60)) s"
    return "$status"
}
