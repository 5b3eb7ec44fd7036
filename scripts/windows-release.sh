# Shared by scripts/package-windows and scripts/test: where the static Qt and
# the libraries of the Windows release are cached, and what names each build.
# Sourced after common.sh.

RELEASE_TRIPLE=i686-w64-mingw32
RELEASE_TOOLCHAIN="$ROOT/cmake/toolchain-$RELEASE_TRIPLE.cmake"
RELEASE_BUILD="${ZVIT_RELEASE_BUILD_DIR:-$BUILD/release}"
RELEASE_DIST="$ROOT/dist"
# Outside the build tree, so that a fresh clone or a clean build finds it.
RELEASE_CACHE="${ZVIT_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zvit}"

# Qt's base module as Debian ships it, for the windows only: what the
# program does not use stays out, and every third-party library it does use
# is built in, so that the program needs no DLL but Windows' own.
QT_CONFIGURE_OPTIONS=(
    -static -static-runtime -release -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz -qt-doubleconversion
    -no-opengl -no-dbus -no-icu -no-glib
    -no-feature-zstd -no-feature-network -no-feature-sql -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml
    # Debian's source has no wintab headers.
    -no-feature-tabletevent
    # The Direct2D platform plugin is not wanted, and without DirectWrite 3
    # as well it fails to link.
    -no-feature-direct2d -no-feature-directwrite3
)

# The Debian source version of a package installed here, so that the target
# libraries are built from the very sources of the host's tools and headers.
debian_source_version() {  # PACKAGE
    dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null
}

# A short hash of its standard input: the name of one configuration.
identity_hash() {
    sha256sum | cut -c1-12
}

# What shapes every build for the target: the compiler and the toolchain files.
toolchain_identity() {
    "$RELEASE_TRIPLE-g++-posix" --version | head -n 1
    cat "$ROOT/cmake/mingw-w64.cmake" "$RELEASE_TOOLCHAIN"
}

qt_source_version() {
    debian_source_version qt6-base-dev-tools
}

# The folder of the static Qt: its version, the target and a hash of all that
# shapes the build. It exists only once the build is complete.
qt_prefix() {
    local version upstream
    version=$(qt_source_version)
    upstream=${version%%+*}
    echo "$RELEASE_CACHE/qt-$upstream-i686-$({
        echo "$version"
        printf '%s\n' "${QT_CONFIGURE_OPTIONS[@]}"
        toolchain_identity
    } | identity_hash)"
}

# libzip and expat, for the native workbook reader.
READER_LIBRARIES=(libzip libexpat1-dev)

reader_libraries_prefix() {
    echo "$RELEASE_CACHE/reader-libraries-i686-$({
        for package in "${READER_LIBRARIES[@]}"; do debian_source_version "$package"; done
        declare -f build_libzip build_expat 2>/dev/null
        toolchain_identity
    } | identity_hash)"
}
