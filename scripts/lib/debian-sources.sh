# Debian's source packages for scripts/package-windows: the deb-src entries
# that apt-get source needs, and the newest source the archive serves.
# Sourced; needs as_root of common.sh.

# The folder of apt's configuration and the file that names the release;
# tests lay out folders of their own.
APT_DIR="${ZVIT_APT_DIR:-/etc/apt}"
OS_RELEASE="${ZVIT_OS_RELEASE:-/etc/os-release}"

# The deb-src twins of the deb entries of this release's suites, in both of
# apt's formats: the deb822 stanzas of sources.list.d/*.sources (all a fresh
# Debian 12 has) and the one-line entries of sources.list and *.list. A
# format of which the machine has no file gets an empty file.
write_source_entries() {  # TARGET_WITHOUT_EXTENSION
    local target="$1" codename
    codename=$(. "$OS_RELEASE" && echo "$VERSION_CODENAME")
    existing_files "$APT_DIR"/sources.list.d/*.sources |
        xargs -0 -r cat |
        awk -v RS= -v ORS='\n\n' -v codename="$codename" \
            '/(^|\n)Types:[^\n]*deb/ && $0 ~ "\nSuites:[ \t]*" codename { gsub(/Types:[^\n]*/, "Types: deb-src"); print }' |
        as_root tee "$target.sources" >/dev/null
    existing_files "$APT_DIR"/sources.list "$APT_DIR"/sources.list.d/*.list |
        xargs -0 -r cat |
        awk -v codename="$codename" '$1 == "deb" && $0 ~ " " codename "(-[a-z]+)? " { $1 = "deb-src"; print }' |
        as_root tee "$target.list" >/dev/null
}

# The names given that are files, NUL-separated; an unmatched glob is no file.
existing_files() {  # NAME…
    local name
    for name in "$@"; do
        [ -f "$name" ] && printf '%s\0' "$name"
    done
    return 0
}

# apt-get source needs source entries for the suites the system installs from.
ensure_source_entries() {
    apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:' && return 0
    echo "Adding source entries for Debian's archive"
    write_source_entries "$APT_DIR/sources.list.d/zvit-deb-src"
    as_root apt-get update -qq
}

# The versions of a source package that the archive offers, newest first by
# dpkg's ordering.
source_versions_newest_first() {  # SOURCE_PACKAGE
    local versions=() newest i
    mapfile -t versions < <(apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -u)
    while [ ${#versions[@]} -gt 0 ]; do
        newest=0
        for i in "${!versions[@]}"; do
            dpkg --compare-versions "${versions[i]}" gt "${versions[newest]}" && newest=$i
        done
        echo "${versions[newest]}"
        unset 'versions[newest]'
        versions=("${versions[@]}")
    done
}

newest_source_version() {  # SOURCE_PACKAGE
    source_versions_newest_first "$1" | sed -n 1p
}

# Unpacks Debian's source of PACKAGE into DIR, the newest version that the
# archive serves, with the security fixes of its debian/patches (those named
# after a CVE) applied; Debian's other patches fit the package to Debian and
# stay out. SOURCES_FILE gets a line on what was taken, and on newer versions
# the archive listed but did not serve.
fetch_debian_source() {  # PACKAGE DIR SOURCES_FILE
    local package="$1" dir="$2" sources_file="$3" download version fetched="" unfetched=()
    download=$(mktemp -d)
    for version in $(source_versions_newest_first "$package"); do
        if (cd "$download" && apt-get source -qq --download-only -o APT::Sandbox::User=root "$package=$version"); then
            fetched=$version
            break
        fi
        unfetched+=("$version")
        rm -f "$download"/*
    done
    if [ -z "$fetched" ]; then
        echo "No source of $package could be fetched" >&2
        return 1
    fi
    dpkg-source --skip-patches -x "$download"/*.dsc "$dir" >/dev/null
    rm -rf "$download"
    local patch applied=()
    for patch in $(grep -i 'cve-[0-9]' "$dir/debian/patches/series" 2>/dev/null || true); do
        patch -d "$dir" -p1 -s < "$dir/debian/patches/$patch"
        applied+=("$patch")
    done
    echo "$package $fetched${applied[*]:+, with ${applied[*]}}${unfetched[*]:+ (the archive did not serve ${unfetched[*]})}" \
        >> "$sources_file"
}
