#!/bin/sh
# Runs a test program with a throw-away HOME, either beside a real Secret Service (gnome-keyring
# unlocked on a private D-Bus session) or with no session bus at all.
#   run_with_keyring.sh keyring|none PROGRAM [ARGS...]
set -u
mode=$1
shift
base=$(mktemp -d "${TMPDIR:-/tmp}/velmora-keyring.XXXXXX") || exit 1
trap 'rm -rf "$base"' EXIT
mkdir "$base/home" "$base/run"
chmod 700 "$base/run"
export HOME="$base/home"
export XDG_RUNTIME_DIR="$base/run"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME DBUS_SESSION_BUS_ADDRESS
# Tells the test that HOME is its own to search.
export VELMORA_PRIVATE_HOME="$HOME"

case "$mode" in
keyring)
    # The daemon answers before it has made its "login" collection; a test that writes at once
    # would meet no collection (and a prompt that cannot show). Wait for the collection's file.
    dbus-run-session -- sh -c '
        printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null
        tries=0
        while [ ! -f "$HOME/.local/share/keyrings/login.keyring" ] && [ $tries -lt 100 ]; do
            sleep 0.05
            tries=$((tries + 1))
        done
        exec "$@"' sh "$@"
    ;;
none)
    # A bus address that leads nowhere, so nothing can be started on demand either.
    DBUS_SESSION_BUS_ADDRESS="unix:path=$base/run/no-bus" "$@"
    ;;
*)
    echo "unknown mode: $mode" >&2
    exit 2
    ;;
esac
status=$?
exit $status
