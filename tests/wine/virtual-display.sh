# A virtual display of its own (Xvfb) for the windows of a test, sourced by
# the scripts that show windows there: the release's smoke test and the
# key presses' test.
#
#   start_virtual_display WORK SIZE [WINDOW_MANAGER]
#                           the display (its log in WORK), a window manager
#                           on it when named; exports its name as DISPLAY and
#                           ZVIT_WINE_DISPLAY (wine-session shows windows there)
#   end_virtual_display     ends the window manager and the display

virtual_display_pids=()

start_virtual_display() {  # WORK SIZE [WINDOW_MANAGER]
    local work="$1" size="$2" manager="${3:-}"
    # Xvfb names its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    virtual_display_pids+=($!)
    local xvfb=$! waited=0
    until [ -s "$work/display" ]; do
        if [ "$waited" -ge 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
            echo "The virtual display did not start:" >&2
            cat "$work/xvfb.log" >&2
            exit 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    export DISPLAY=":$(cat "$work/display")" ZVIT_WINE_DISPLAY=":$(cat "$work/display")"
    if [ -n "$manager" ]; then
        "$manager" >"$work/$manager.log" 2>&1 &
        virtual_display_pids=($! "${virtual_display_pids[@]}")
    fi
}

end_virtual_display() {
    local pid
    for pid in "${virtual_display_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    virtual_display_pids=()
}
