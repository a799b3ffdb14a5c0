#!/usr/bin/env bash
# The game under a real window manager, as players run it: openbox with and without a
# compositor, a window manager that comes after the game and goes again, the icon, a
# minimise, and weston's Xwayland.
#
# usage: desktop_rows.sh ROW | --list
#
# One row a run, in an X server of its own (ctest runs each as wm.ROW). Each row says
# what it does and what must come of it, and ends with nothing of the game left: no
# process of its group, no window of it on the server. A new row is a function below
# and a line in the table at the end. GRAVEMOOR_GAME_DIR, when set, is the folder of
# another build's game to run the rows against (this build's icons stay the reference).

# --- Rows

# BoxesStayAbove COMPOSITOR: each box (welcome, help, end) stays above the game and
# keeps the focus when the game window is clicked, so a plain Return closes it.
BoxesStayAbove() {
    Desktop "$1"
    StartGame
    WaitWelcome
    ClickGameUnder "$welcomeBox" welcome
    WaitFirstFrame
    xdotool key F1
    WaitWindow "$helpCaption" 10
    ClickGameUnder "$window" help
    CloseGame
    WaitWindow "$quitCaption" 20
    ClickGameUnder "$window" end
    Ends 0
}

# NoNotResponding BOX COMPOSITOR: the window manager's close (its close button) while
# the welcome or the help box is up. openbox then pings the game and marks it
# "[Not Responding]" in its visible name 6 s later if no answer came; 10 s on,
# neither the game nor the box is marked, both answer pings of ours meanwhile, and
# the close comes to the end box once the box is dismissed.
NoNotResponding() {
    Desktop "$2"
    StartGame
    WaitWelcome
    local box=$welcomeBox caption=$welcomeCaption
    if [ "$1" = help ]; then
        Greet
        xdotool key F1
        WaitWindow "$helpCaption" 10
        box=$window caption=$helpCaption
    fi
    wmctrl -i -c "$gameWindow" || fail "wmctrl could not ask openbox to close the game"
    # The whole time is watched, so that a failure says what was marked from when, and
    # how many pings went unanswered.
    local start=$SECONDS until=$((SECONDS + 10)) w pings=0 missed=0 last=
    local -A marked=()
    while [ -z "$last" ]; do
        [ $SECONDS -lt $until ] || last=1
        for w in "$gameWindow" "$box"; do
            if [ -z "${marked[$w]:-}" ] && xprop -id "$w" _NET_WM_VISIBLE_NAME | grep -qF '[Not Responding]'; then
                marked[$w]="$w marked [Not Responding] from $((SECONDS - start)) s on"
            fi
            [ -n "$last" ] && continue
            pings=$((pings + 1))
            "$XPROBE" ping "$w" 2000 || { missed=$((missed + 1)) && log "$w missed a ping"; }
        done
        sleep 0.5
    done
    [ ${#marked[@]} -eq 0 ] && [ $missed -eq 0 ] ||
        fail "after openbox's close: ${marked[*]:-no mark}; $missed of $pings pings unanswered"
    [ "$(WindowName "$box")" = "$caption" ] || fail "the box \"$caption\" went by itself"
    DismissBox "$box"
    WaitWindow "$quitCaption" 20
    sleep 0.5
    Shot end-box
    DismissBox "$window"
    Ends 0
}

# A window manager that starts after the game: a maximise fills the screen with the
# game's picture; one that replaces it keeps it so; once none runs, a huge resize is
# held at the cap again.
LateWindowManager() {
    Desktop bare
    StartGame
    WaitWelcome
    Greet
    green400=$("$XPROBE" green-box "$gameWindow") || fail "no green in the game window"
    StartWindowManager
    WaitManaged "$gameWindow"
    Maximised first
    local first=$wmPid
    StartWindowManager --replace
    wait "$first" 2>/dev/null || true
    WaitManaged "$gameWindow"
    Maximised replacing
    StopWindowManager || fail "openbox did not go"
    local deadline=$((SECONDS + 10))
    until xwininfo -id "$gameWindow" -children | grep -q '^  Parent window id: .*(the root window)'; do
        [ $SECONDS -lt $deadline ] || fail "the game window was not given back to the root"
        sleep 0.05
    done
    # The game hears of the window manager's end from the server, and after a
    # grace for a replacement takes the window's resizes again.
    deadline=$((SECONDS + 10))
    until xwininfo -id "$gameWindow" -events | grep -qx ' *ResizeRedirect'; do
        [ $SECONDS -lt $deadline ] || fail "the game did not take its window's resizes again"
        sleep 0.05
    done
    xdotool windowsize "$gameWindow" 40000 300
    WaitSize "$gameWindow" - 300 20
    log "with no window manager left, asked for 40000 x 300, got ${winW} x ${winH}"
    [ "$winW" -eq 16384 ] || fail "the window is $winW wide, not held at 16384"
    Quits 0
}

# Minimised under openbox the game draws nothing and takes little processor time (a
# loose bound; the figure is the rest benchmark's); restored, its picture is as before.
MinimiseRestore() {
    Desktop openbox
    StartGreeted
    "$XPROBE" save "$gameWindow" before.ppm || fail "cannot read the game window"
    xdotool windowminimize "$gameWindow"
    local deadline=$((SECONDS + 10))
    until xprop -id "$gameWindow" WM_STATE | grep -q 'window state: Iconic' &&
        MapState "$gameWindow" IsUnMapped; do
        [ $SECONDS -lt $deadline ] || fail "the game window was not minimised"
        sleep 0.05
    done
    local start end ticks
    start=$(CpuTicks "$game")
    sleep 3
    end=$(CpuTicks "$game")
    ticks=$(getconf CLK_TCK)
    log "minimised: $((end - start)) ticks of processor time in 3 s ($ticks a second)"
    [ $(((end - start) * 100)) -lt $((5 * 3 * ticks)) ] ||
        fail "minimised, the game took $((end - start)) ticks in 3 s, 5 % of a core or more"
    xdotool windowactivate "$gameWindow"
    # openbox may map the frame more than once on the way back: wait for the frame
    # drawn, whatever the window's map state meanwhile.
    deadline=$((SECONDS + 20))
    until xprop -id "$gameWindow" WM_STATE | grep -q 'window state: Normal' &&
        MapState "$gameWindow" IsViewable && "$XPROBE" wait-frame "$gameWindow" 1000 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "restored, the game window shows no frame"
        sleep 0.05
    done
    "$XPROBE" wait-same "$gameWindow" before.ppm 5000 || {
        WindowShot after-restore
        fail "restored, the game window does not show its picture again"
    }
    Quits 0
}

# weston with Xwayland, headless: asked for Wayland itself, the game says it runs on
# X11, and there shows its boxes and ends on a close.
WestonXwayland() {
    StartWeston
    StartGame SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$westonSocket" XDG_RUNTIME_DIR="$westonRuntime"
    WaitWelcome
    grep -q "^gravemoor: SDL_VIDEODRIVER=wayland asks for Wayland itself" game.err ||
        fail "the game does not say it runs on X11"
    DismissBox "$welcomeBox"
    WaitFirstFrame
    CloseGame
    Dismiss "$quitCaption" 20
    Ends 0
}

# --- The boxes under openbox, xfwm4 and metacity

# CaptionWhole WM: the welcome box's caption and the end box's, the verdict, show whole in
# the window manager's title bar: as it names the box, if it does (_NET_WM_VISIBLE_NAME),
# and in the bar's pixels, as wide as the same caption in the bar of a dialog far wider.
CaptionWhole() {
    Desktop "$1"
    StartGame
    WaitWelcome
    CaptionShown "$welcomeBox" "$welcomeCaption"
    DismissBox "$welcomeBox"
    WaitFirstFrame
    CloseGame
    WaitWindow "$quitCaption" 20
    local box=$window
    CaptionShown "$box" "$quitCaption"
    DismissBox "$box"
    Ends 0
}

# OuterSize WM: the game window's outer size, frame and all, is 400 x 400.
OuterSize() {
    Desktop "$1"
    StartGame
    WaitWelcome
    WaitManaged "$gameWindow"
    local l r t b
    read -r l r t b <<<"$(xprop -id "$gameWindow" _NET_FRAME_EXTENTS | sed 's/^.*= //; s/,//g')"
    log "the frame: $l $r $t $b (left right top bottom)"
    WaitSize "$gameWindow" $((400 - l - r)) $((400 - t - b)) 5
    log "outer size $((winW + l + r)) x $((winH + t + b)), the frame $l $r $t $b"
    Greet
    WindowShot outer-size
    Quits 0
}

# KeysAfterBoxes WM: keys typed to whatever has the keyboard answer each box, and the next
# key after each reaches the game: the box gives the keyboard back as it goes.
KeysAfterBoxes() {
    Desktop "$1"
    StartGame
    WaitWelcome
    Geometry "$gameWindow"
    xdotool mousemove --window "$gameWindow" $((winW / 2)) $((winH / 2))
    # The window manager's focus may follow a box a moment after it shows.
    TypeAnswersBoxes 0.5
}

# CloseInHelpKeepsFrame WM: a close while the help box is up leaves the last frame in the
# game window outside the box's place (its frame included), under the end box.
CloseInHelpKeepsFrame() {
    Desktop "$1"
    StartGreeted
    KeepsFrameUnderEndBox
    Ends 0
}

# openbox replaced (--replace) while the welcome box is up: a Return typed to the focus
# still answers it.
ReplaceInBox() {
    Desktop openbox
    StartGame
    WaitWelcome
    local first=$wmPid
    StartWindowManager --replace
    wait "$first" 2>/dev/null || true
    WaitManaged "$welcomeBox"
    sleep 1
    xdotool key Return
    WaitGone "$welcomeBox" "$welcomeCaption" 5
    WaitFirstFrame
    Quits 0
}

# No X server, only Wayland (weston headless, DISPLAY unset): the game says it needs an X
# server and ends with 1, without starting SDL's Wayland driver (which crashes there).
WaylandOnly() {
    StartWeston
    StartGame -u DISPLAY WAYLAND_DISPLAY="$westonSocket" XDG_RUNTIME_DIR="$westonRuntime"
    Ended 1
    grep -q '^gravemoor: cannot open the display: DISPLAY is not set: the game needs an X server' game.err ||
        fail "standard error does not say that the game needs an X server"
}

# Under weston with Xwayland, weston an X11 client of the row's X server so that keys typed
# there reach it: keys typed as a player types them, a third of a second apart, answer each
# box and the next one reaches the game. Return, F1: help; Return, F1: help again; Escape,
# g: g reaches the game; once weston gives the game window the keyboard again, f reaches it
# too; the end box answers space. (Xwayland keeps a box's surface and the keyboard for a
# second after its window goes, and weston gives the keyboard to no program at all while
# its close animation runs after that: a key typed then is lost whatever the game does.)
WestonKeysAfterBoxes() {
    StartXvfb 1280x1024x24
    outer=$DISPLAY
    StartWeston x11
    StartGame
    WaitWelcome
    WaitFocus "$welcomeBox"
    PlayerTypes Return F1
    WaitOutput 112 5000 "F1 after the welcome box"
    WaitWindow "$helpCaption" 10
    WaitFocus "$window"
    PlayerTypes Return F1
    WaitOutput 112112 5000 "F1 after the help box"
    WaitWindow "$helpCaption" 10
    WaitFocus "$window"
    PlayerTypes Escape g
    WaitOutput 11211271 5000 "g after the second help box"
    WaitFocus "$gameWindow"
    PlayerTypes f
    WaitOutput 1121127170 5000 "f once weston gave the game window the keyboard again"
    CloseGame
    WaitWindow "$quitCaption" 20
    WaitFocus "$window"
    PlayerTypes space
    Ends 0
}

# PlayerTypes KEY...: the keys typed on the outer server, a third of a second apart.
PlayerTypes() { DISPLAY=$outer xdotool key --delay 333 "$@"; }

# WaitFocus ID: the window has the X focus (weston's window manager gives it as weston gives
# the window's surface the keyboard).
WaitFocus() {
    local deadline=$((SECONDS + 10))
    until [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$(($1))" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window $1 did not get the focus within 10 s"
        sleep 0.05
    done
}

# CaptionShown BOX CAPTION: see CaptionWhole.
CaptionShown() {
    local visible box ref refPid deadline=$((SECONDS + 10))
    WaitManaged "$1"
    sleep 0.5
    visible=$(xprop -id "$1" _NET_WM_VISIBLE_NAME | sed -n 's/^.* = "\(.*\)"$/\1/p')
    [ -z "$visible" ] || [ "$visible" = "$2" ] || fail "the window manager names \"$2\" \"$visible\""
    box=$("$XPROBE" title-ink "$1") || fail "cannot read the title bar of \"$2\""
    "$XPROBE" titled "$gameWindow" "$2" 900 100 >reference.id &
    refPid=$!
    until ref=$(cat reference.id) && [ -n "$ref" ] && xprop -id "$ref" _NET_FRAME_EXTENTS | grep -q '='; do
        [ $SECONDS -lt $deadline ] || fail "no reference dialog"
        sleep 0.05
    done
    sleep 0.5
    ref=$("$XPROBE" title-ink "$ref") || fail "cannot read the reference's title bar"
    kill "$refPid"
    wait "$refPid" 2>/dev/null || true
    log "\"$2\" in its title bar: $box (columns, pixels); in a dialog 900 wide: $ref"
    [ "${box%% *}" -gt 0 ] && [ "${box%% *}" -ge $((${ref%% *} - 1)) ] ||
        { Shot "caption-cut" && fail "the caption \"$2\" is cut in the title bar: $box against $ref"; }
    sleep 0.5
}

# --- What the rows share

# Desktop bare | openbox | picom | xcompmgr | xfwm4 | metacity: a server of the row's own,
# with openbox and the compositor named (none for bare or openbox alone), or xfwm4 or
# metacity alone.
Desktop() {
    StartXvfb
    case $1 in
    bare) ;;
    openbox) StartWindowManager ;;
    xfwm4 | metacity) StartOtherWindowManager "$1" ;;
    *) StartWindowManager && StartCompositor "$1" ;;
    esac
}

# StartOtherWindowManager xfwm4 | metacity: started as a desktop starts it (xfwm4 with a
# session bus for its settings, no compositing), as the kit's RunWindowManager runs one.
StartOtherWindowManager() {
    case $1 in
    xfwm4) RunWindowManager xfwm4 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable ;;
    metacity) RunWindowManager metacity metacity --replace ;;
    esac
}

# StackIndex ID: where the window is in the root's _NET_CLIENT_LIST_STACKING, bottom 0.
StackIndex() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //' | tr ',' '\n' |
        awk -v want="$(($1))" '{ if ($1 + 0 == want) { print NR - 1; exit } }'
}

# ClickGameUnder BOX NAME: a click on the game window beside the box; for a second then the
# box is above the game and has the focus, and a Return that names no window closes it.
ClickGameUnder() {
    local box=$1 caption i top under active focus
    caption=$(WindowName "$box")
    Geometry "$gameWindow"
    xdotool mousemove --window "$gameWindow" 20 20 click 1
    sleep 0.3
    for i in 1 2 3 4 5 6 7 8 9 10; do
        top=$(StackIndex "$box") under=$(StackIndex "$gameWindow")
        [ -n "$top" ] && [ -n "$under" ] || fail "the game ($under) or \"$caption\" ($top) is not in the stacking list"
        [ "$top" -gt "$under" ] ||
            { Shot "below-$i" && fail "after a click on the game, \"$caption\" is below it: $(xprop -root _NET_CLIENT_LIST_STACKING)"; }
        active=$(xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }')
        [ $((active)) -eq $((box)) ] || fail "the active window is $active, not \"$caption\" ($box)"
        focus=$(xdotool getwindowfocus)
        [ "$focus" -eq $((box)) ] || fail "the focus is on $focus, not \"$caption\" ($box)"
        sleep 0.1
    done
    Shot "above-$2"
    xdotool key Return
    WaitGone "$box" "$caption" 10
}

# WaitManaged ID: openbox has framed the window (it sets _NET_FRAME_EXTENTS).
WaitManaged() {
    local deadline=$((SECONDS + 10))
    until xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='; do
        [ $SECONDS -lt $deadline ] || fail "openbox did not take the window $1"
        sleep 0.05
    done
}

# Maximised first | replacing: that openbox maximises the game, whose window takes the
# screen less the frame, and the picture fills it: the view keeps its vertical angle,
# so the course's green takes the same share of the height as at 400 x 400 (green400:
# left top right bottom) and reaches as far right of the middle as the height has grown.
Maximised() {
    local extents left right top bottom box left0 top0 right0 bottom0 state screenW screenH
    read -r screenW screenH < <(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
    wmctrl -i -r "$gameWindow" -b add,maximized_vert,maximized_horz || fail "wmctrl could not maximise"
    # A maximised frame loses its border: the extents are read again on every look.
    local deadline=$((SECONDS + 20))
    until state=$(xprop -id "$gameWindow" _NET_WM_STATE) && [[ $state == *MAXIMIZED_VERT* ]] &&
        [[ $state == *MAXIMIZED_HORZ* ]] &&
        extents=$(xprop -id "$gameWindow" _NET_FRAME_EXTENTS | sed 's/^.*= //; s/,//g') &&
        read -r left right top bottom <<<"$extents" && Geometry "$gameWindow" &&
        [ "$winW" -eq $((screenW - left - right)) ] && [ "$winH" -eq $((screenH - top - bottom)) ]; do
        [ $SECONDS -lt $deadline ] || { Shot "maximised-$1" &&
            fail "maximised under the $1 openbox, the window is ${winW}x$winH; the screen less the frame ($extents) is $((screenW - left - right))x$((screenH - top - bottom))"; }
        sleep 0.05
    done
    WaitFirstFrame
    Shot "maximised-$1"
    box=$("$XPROBE" green-box "$gameWindow") || fail "no green in the maximised window"
    read -r left top right bottom <<<"$box"
    read -r left0 top0 right0 bottom0 <<<"$green400"
    log "maximised to ${winW}x$winH: green from x $left to $right, y $top to $bottom"
    # Shares of the height in hundredths, 2 of slack for the rounding of the pixels.
    local share
    for share in "$top $top0" "$bottom $bottom0"; do
        read -r now then <<<"$share"
        [ $((now * 100 / winH - then * 100 / 400)) -le 2 ] && [ $((then * 100 / 400 - now * 100 / winH)) -le 2 ] ||
            fail "the green is at rows $top to $bottom of $winH, at $top0 to $bottom0 of 400 before"
    done
    [ $(((right - winW / 2) * 400 * 100)) -ge $(((right0 - 200) * winH * 95)) ] ||
        fail "the green ends at x $right of $winW; at 400 x 400 it ended at $right0"
}

# MapState ID STATE: the window's map state is STATE (IsViewable, IsUnMapped ...).
MapState() { xwininfo -id "$1" | grep -q "Map State: $2"; }

# StartWeston [x11]: weston headless with Xwayland, in a runtime folder of the row's own, or
# with x11 a window of the X server of DISPLAY (its input weston's); DISPLAY becomes its
# Xwayland (started at the first X client).
StartWeston() {
    local backend=(--backend=headless-backend.so)
    [ "${1:-}" != x11 ] || backend=(--backend=x11-backend.so --use-pixman --width=1024 --height=768)
    westonRuntime=$kitOut/weston-runtime westonSocket=gravemoor-wm-$$
    mkdir -p "$westonRuntime"
    chmod 700 "$westonRuntime"
    : >"$kitOut/weston.log"
    # A process group of its own: its Xwayland and its shell's clients go with it.
    XDG_RUNTIME_DIR=$westonRuntime setsid timeout "$xvfbLimit" weston "${backend[@]}" \
        --xwayland --socket="$westonSocket" --log="$kitOut/weston.log" >"$kitOut/weston.out" 2>&1 &
    westonPid=$!
    AtExit StopWeston
    local deadline=$((SECONDS + 20)) display
    until display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$kitOut/weston.log") &&
        [ -n "$display" ]; do
        kill -0 "$westonPid" 2>/dev/null || {
            cat "$kitOut/weston.out" "$kitOut/weston.log" >&2
            fail "weston did not start"
        }
        [ $SECONDS -lt $deadline ] || fail "weston's Xwayland gave no display within 20 s"
        sleep 0.05
    done
    DISPLAY=$display
    export DISPLAY
    log "weston (pid $westonPid) on $westonSocket, Xwayland on $DISPLAY"
}

# StopWeston: weston and all of its group end.
StopWeston() {
    local deadline=$((SECONDS + 5))
    kill -TERM -- "-$westonPid" 2>/dev/null
    while [ -n "$(GroupMembers "$westonPid")" ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    [ -z "$(GroupMembers "$westonPid")" ] || kill -KILL -- "-$westonPid" 2>/dev/null
    wait "$westonPid" 2>/dev/null
}

# Under a window manager its own and the compositor's windows stay: none with the
# game's class or a box's caption is left.
NoWindowsLeft() {
    local caption
    ! xwininfo -root -tree | grep -F '("gravemoor" ' || fail "windows of the game are left"
    for caption in "$welcomeCaption" "$helpCaption" "$quitCaption" "$winCaption" "$gameCaption"; do
        [ -z "$(FindWindow "$caption")" ] || fail "a window \"$caption\" is left"
    done
}

# --- The table: row name | the function with its arguments | what must come of it.
# It is read before the tier is: naming the rows needs no X server.
# shellcheck source=../lib/kit.sh
source "$(dirname "$0")/../lib/kit.sh"
RowAsked "$@" <<'ROWS'
boxes-above            | BoxesStayAbove openbox     | openbox: a click on the game leaves each box above it, focused; a plain Return closes it
boxes-above-picom      | BoxesStayAbove picom       | openbox and picom: the same
boxes-above-xcompmgr   | BoxesStayAbove xcompmgr    | openbox and xcompmgr: the same
close-in-welcome       | NoNotResponding welcome openbox  | openbox closes the game in the welcome box: no [Not Responding] in 10 s, pings answered, then the end box
close-in-help          | NoNotResponding help openbox     | openbox closes the game in the help box: the same
close-in-welcome-picom | NoNotResponding welcome picom    | the same under picom
close-in-help-picom    | NoNotResponding help picom       | the same in the help box under picom
close-in-welcome-xcompmgr | NoNotResponding welcome xcompmgr | the same under xcompmgr
close-in-help-xcompmgr | NoNotResponding help xcompmgr    | the same in the help box under xcompmgr
late-window-manager    | LateWindowManager          | openbox after the game: maximised, the picture fills the window; replaced, the same; gone, 40000 x 300 held at 16384
minimise-restore       | MinimiseRestore            | openbox: minimised, under 5 % of a core over 3 s; restored, the same picture
weston-xwayland        | WestonXwayland             | weston headless, SDL_VIDEODRIVER=wayland: on X11 (said), welcome box, close, end box, status 0
caption-whole-openbox  | CaptionWhole openbox       | openbox: the welcome and the end box captions whole in their title bars
caption-whole-xfwm4    | CaptionWhole xfwm4         | xfwm4: the same
caption-whole-metacity | CaptionWhole metacity      | metacity: the same
outer-size-openbox     | OuterSize openbox          | openbox: the game window 400 x 400 with its frame, quit 0
outer-size-xfwm4       | OuterSize xfwm4            | xfwm4: the same
outer-size-metacity    | OuterSize metacity         | metacity: the same
keys-after-boxes-openbox | KeysAfterBoxes openbox   | openbox: typed keys answer each box, and the next key reaches the game
keys-after-boxes-xfwm4 | KeysAfterBoxes xfwm4       | xfwm4: the same
keys-after-boxes-metacity | KeysAfterBoxes metacity | metacity: the same
close-in-help-frame-openbox | CloseInHelpKeepsFrame openbox | openbox: a close in the help box leaves the last frame outside its place, quit 0
close-in-help-frame-xfwm4 | CloseInHelpKeepsFrame xfwm4 | xfwm4: the same
close-in-help-frame-metacity | CloseInHelpKeepsFrame metacity | metacity: the same
replace-in-box         | ReplaceInBox               | openbox --replace while the welcome box is up: a typed Return answers it, quit 0
wayland-only           | WaylandOnly                | weston headless, no DISPLAY: says it needs an X server, status 1, no crash
keys-after-boxes-weston | WestonKeysAfterBoxes     | weston (X11 backend) with Xwayland: keys typed a third of a second apart answer each box, and the next one reaches the game
ROWS

# Another build's game, when named.
GRAVEMOOR_BIN=${GRAVEMOOR_GAME_DIR:-${GRAVEMOOR_BIN:-}}
# shellcheck source=../program/lib.sh
source "$(dirname "$0")/../program/lib.sh"
StartRow wm
RunRow
