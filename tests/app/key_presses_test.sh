#!/usr/bin/env bash
# The windows driven by whole key presses, as a user drives them: on a
# virtual display with a window manager (openbox), each key one press and
# one release (xdotool), pressed once its window is in front and has been
# read a moment; and each must do its work at once, with no second press:
#   - Escape closes the preview, three times over (under Wine the release of
#     the Escape that closed a window never reaches the program, whose next
#     press of it Qt then marks as a repeat);
#   - Enter answers the options dialog, the tax office's files dialog, the
#     question of the register's warnings and the message that the files are
#     saved;
#   - under a Latin layout (us) and the Ukrainian one (ua), Alt and the key
#     of «К» (R) open the firm's card from the main window and press
#     «Скасувати» in it, and Alt and the key of a letter no caption
#     underlines (Ч, X) types nothing into the card's field: Enter then saves
#     the card as it was;
#   - Enter answers the question on leaving, and the program ends.
# The same keys drive the Linux build and, under Wine, the Windows one.
#
#   key_presses_test.sh WORK HOST_BIN_DIR native
#   key_presses_test.sh WORK HOST_BIN_DIR wine WINE_SESSION ZVITIZXLS_EXE
#
# HOST_BIN_DIR holds the Linux build's programs, which lay out the demo
# program folder.
set -euo pipefail

work="$1" host_bin="$2" mode="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/tests/wine/virtual-display.sh"
register="Реєстр ділянок.xlsx"
failed=0

rm -rf "$work"
mkdir -p "$work"
# A moment to read a window before its key, longer than a keyboard's repeat
# delay: a press that comes sooner after the same key's press, whose release
# never came, is that key's repeat.
readingPause=1.3

case "$mode" in
    native)
        program="$work/program"
        start_program() {
            env -u LC_ALL -u QT_QPA_PLATFORM LANG=uk_UA.UTF-8 "$host_bin/ZvitIzXLS" --program-dir "$program" "$program/$register" \
                >"$work/ZvitIzXLS.log" 2>&1 &
        }
        end_session() { :; }
        ;;
    wine)
        session="$4" exe="$5" prefix="$work/prefix"
        program="$prefix/drive_c/ZvitIzXLS"
        start_program() {
            "$session" "$prefix" run 'C:\ZvitIzXLS\ZvitIzXLS.exe' "C:\\ZvitIzXLS\\$register" >"$work/ZvitIzXLS.log" 2>&1 &
        }
        end_session() { "$session" "$prefix" end; }
        ;;
    *)
        echo "usage: key_presses_test.sh WORK HOST_BIN_DIR native | wine WINE_SESSION ZVITIZXLS_EXE" >&2
        exit 2
        ;;
esac

end_everything() {
    end_session
    end_virtual_display
}
trap end_everything EXIT
start_virtual_display "$work" 1366x768 openbox
if [ "$mode" = wine ]; then
    "$session" "$prefix" start
    mkdir -p "$program"
    cp "$exe" "$program/ZvitIzXLS.exe"
fi
"$root/scripts/make-demo" "$work/demo" "$host_bin"
mkdir -p "$program"
cp "$work/demo/FIRM_SETTINGS.INI" "$work/demo/SETTINGS.INI" "$work/demo/$register" "$program/"

fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}

# The first shown window whose title matches the pattern, if any.
shown_window() {  # TITLE_PATTERN
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true
}

# Waits up to LIMIT seconds until a window whose title matches is in front.
wait_in_front() {  # TITLE_PATTERN LIMIT
    local start=$SECONDS active
    while [ $((SECONDS - start)) -lt "$2" ]; do
        active=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
        [[ "$active" =~ $1 ]] && return 0
        sleep 0.2
    done
    return 1
}

# Waits up to LIMIT seconds until no window whose title matches is shown.
wait_gone() {  # TITLE_PATTERN LIMIT
    local start=$SECONDS
    while [ $((SECONDS - start)) -lt "$2" ]; do
        [ -n "$(shown_window "$1")" ] || return 0
        sleep 0.2
    done
    return 1
}

# The window comes to the front; then its key, pressed once, closes it.
# A window left open is told and given the key once more, then Escape, so
# that the steps after it still run.
key_closes() {  # TITLE_PATTERN KEY WHAT
    if ! wait_in_front "$1" 30; then
        fail "$3: the window «$1» did not come to the front (in front: $(xdotool getactivewindow getwindowname 2>/dev/null))"
        return
    fi
    sleep "$readingPause"
    xdotool key "$2"
    if ! wait_gone "$1" 5; then
        fail "$3: one press of $2 left «$1» open"
        xdotool key "$2"
        wait_gone "$1" 5 || { xdotool key Escape; wait_gone "$1" 5 || true; }
    fi
}

main_window='— ZvitIzXLS$'
options='^Опції$'
preview='^Перегляд декларації'
tax_office_files='^Зберегти для податкової'
message='^ZvitIzXLS$'
warnings='^Попередження перевірки$'
card='^Картка підприємства'

start_program
if ! wait_in_front "$main_window" 90; then
    fail "the main window did not come up: $(cat "$work/ZvitIzXLS.log")"
    exit 1
fi

for trial in 1 2 3; do
    sleep "$readingPause"
    xdotool key F8
    key_closes "$options" Return "preview $trial, the options dialog"
    key_closes "$preview" Escape "preview $trial"
    wait_in_front "$main_window" 10 || true
done

sleep "$readingPause"
xdotool key F10
key_closes "$options" Return "the tax office's files, the options dialog"
key_closes "$tax_office_files" Return "the tax office's files dialog"
key_closes "$warnings" Return "the demo register's warnings, said before the files are written"
key_closes "$message" Return "the message that the tax office's files are saved"

# The card's items, each a line of its section, in order.
card_items() { sed -n '/^\[FirmCard/,/^\[/{/=/p}' "$program/SETTINGS.INI" | sort; }
card_before=$(card_items)
# The key of «К» and of «Ч» as each layout names it.
for layout in us ua; do
    setxkbmap "$layout"
    case "$layout" in
        us) key_ka=alt+r key_che=alt+x ;;
        ua) key_ka=alt+Cyrillic_ka key_che=alt+Cyrillic_che ;;
    esac
    wait_in_front "$main_window" 10 || true
    sleep "$readingPause"
    xdotool key "$key_ka"
    key_closes "$card" "$key_ka" "layout $layout, «Скасувати» of the firm's card"
    wait_in_front "$main_window" 10 || true
    sleep "$readingPause"
    xdotool key "$key_ka"
    if wait_in_front "$card" 10; then
        xdotool key "$key_che"
        key_closes "$card" Return "layout $layout, the firm's card after Alt and a letter of no caption"
    else
        fail "layout $layout: Alt and the key of «К» did not open the firm's card"
    fi
done
setxkbmap us
if [ "$(card_items)" != "$card_before" ]; then
    fail "Alt and a letter of no caption changed the firm's card: $(card_items)"
fi

wait_in_front "$main_window" 10 || true
sleep "$readingPause"
xdotool key alt+F4
key_closes '^Попередження$' Return "the question on leaving"
if ! wait_gone "$main_window" 10; then
    fail "the program did not end once the question on leaving was answered"
fi

echo "key presses ($mode): $failed failed"
[ "$failed" -eq 0 ]
