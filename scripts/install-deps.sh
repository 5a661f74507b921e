#!/bin/sh
# Installs every Debian package needed to build, test and run the program.
set -e
SUDO=
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    build-essential cmake pkg-config \
    qt6-base-dev qt6-base-dev-tools libqt6charts6-dev libqt6opengl6-dev libqt6svg6-dev \
    qt6-tools-dev qt6-tools-dev-tools libgl-dev \
    qt6-qpa-plugins libqt6printsupport6 \
    libsqlcipher-dev sqlcipher \
    libjpeg62-turbo-dev libssl-dev libxlsxwriter-dev zlib1g-dev qt6-translations-l10n \
    poppler-utils unzip fonts-noto-cjk fonts-wqy-zenhei fonts-arphic-uming
