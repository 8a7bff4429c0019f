#!/bin/sh
# Installs from Debian's packages whatever the build and the tests need, and
# fetches TinyXML's source package into the build tree. Safe to run again:
# each step is skipped when its result is already there.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DEPS="$ROOT/build/deps"

PACKAGES="wine64 wine g++-mingw-w64-x86-64-posix xvfb cmake make googletest
clang libclang-rt-14-dev dpkg-dev imagemagick xdotool x11-utils fonts-wine fonts-liberation"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing_packages() {
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
    done
}

install_packages() {
    need=$(missing_packages)
    [ -z "$need" ] && return 0
    echo "setup: installing $need" | tr '\n' ' '; echo
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends $need
}

# A deb-src list of our own, made from the system's deb lists, so that the
# system's apt configuration is never touched.
write_private_sources() {
    apt="$DEPS/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    : > "$apt/sources.list"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt/sources.list.d/$(basename "$f")"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >> "$apt/sources.list"
    done
}

private_apt() {
    apt="$DEPS/apt"
    apt-get -o Dir::Etc::SourceList="$apt/sources.list" \
            -o Dir::Etc::SourceParts="$apt/sources.list.d" \
            -o Dir::State::Lists="$apt/lists" \
            -o Dir::Cache="$apt/cache" \
            -o Debug::NoLocking=1 "$@"
}

# TinyXML without Debian's patch that forces the standard-library string
# option; the other patches (security fixes, entity encoding) are applied.
fetch_tinyxml() {
    [ -f "$DEPS/tinyxml/tinyxml.h" ] && return 0
    write_private_sources
    private_apt update -qq
    work="$DEPS/tinyxml-src"
    rm -rf "$work"; mkdir -p "$work"
    (cd "$work" && private_apt source --download-only -qq tinyxml)
    dsc=$(ls "$work"/tinyxml_*.dsc | head -1)
    (cd "$work" && dpkg-source --no-check -x --skip-patches "$dsc" src >/dev/null)
    src="$work/src"
    if [ -f "$src/debian/patches/series" ]; then
        grep -v '^#' "$src/debian/patches/series" | while read -r p; do
            [ -z "$p" ] && continue
            case "$p" in *enforce-use-stl*) continue ;; esac
            patch -s -d "$src" -p1 < "$src/debian/patches/$p"
        done
    fi
    rm -rf "$DEPS/tinyxml"; mkdir -p "$DEPS/tinyxml"
    cp "$src"/tinyxml.h "$src"/tinystr.h "$src"/tinyxml.cpp "$src"/tinystr.cpp \
       "$src"/tinyxmlerror.cpp "$src"/tinyxmlparser.cpp "$DEPS/tinyxml/"
    rm -rf "$work"
}

install_packages
fetch_tinyxml
echo "setup: ready"
