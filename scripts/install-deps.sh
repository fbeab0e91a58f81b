#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when one is missing.
# Usage: scripts/install-deps.sh [run|test|fuzz|package]
#   run      building and running the console and the shell (make run, make shell)
#   test     run's, and what the tests need: compilers and test libraries, a
#            virtual X server, the package and metadata checkers (make test)
#            and clang-format (scripts/check-format.sh)
#   fuzz     as test (scripts/ci-fuzz.sh)
#   package  run's, and what packing the .deb needs (scripts/build-deb.sh)
set -euo pipefail

packages=(build-essential g++ cmake make pkg-config
          qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev libxcb1-dev
          libedit-dev nlohmann-json3-dev fonts-liberation2
          libmosquitto-dev libssl-dev)
case "${1:-run}" in
  run) ;;
  # The desktop tests run the real program under real window managers
  # (openbox on Xvfb, and GNOME's mutter, headless with its XWayland), read
  # its windows as the window manager and a screen reader see them (xprop,
  # Xlib, the AT-SPI bus) and give it input through XTEST and mutter's seat.
  # The screen-reader test starts its session bus with dbus-run-session;
  # dbus-x11 stays out, since with it every program on a display without a
  # session bus starts one of its own (dbus-launch) for as long as the display
  # lives. The MQTT tests start Debian's own broker and talk to it through its
  # clients and paho; openssl makes their TLS certificates.
  test|fuzz)
    packages+=(clang clang-format googletest libgtest-dev libgmock-dev libbenchmark-dev
               xvfb xauth desktop-file-utils libclang-rt-14-dev llvm dpkg-dev file
               openbox mutter xwayland x11-utils xdotool libx11-dev libxtst-dev
               at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0
               lintian appstream man-db python3 locales
               mosquitto mosquitto-clients python3-paho-mqtt openssl)
    ;;
  package) packages+=(dpkg-dev file) ;;
  *)
    echo "usage: $0 [run|test|fuzz|package]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root or install sudo, then try again." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${SUDO[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
