#!/usr/bin/env bash
# Run by xvfb-run: on its X server, the stand-in hall listens under TITLE, the client starts
# with the hall's command line for the game server at PORT, and once the hall hears the client
# logged in and the window has painted, the whole screen is written to OUT (PNG). Each wait
# gives up after LIMIT seconds (20 when not given).
#   table_screenshot.sh HALLSIM ZARQUEN PORT TITLE OUT [LIMIT]
set -euo pipefail
hallsim=$1 zarquen=$2 port=$3 title=$4 out=$5 limit=${6:-20}

work=$(mktemp -d)
hall="" client=""
finish() {
  local status=$?
  set +e
  [ -n "$client" ] && kill "$client" 2>/dev/null
  [ -n "$hall" ] && kill "$hall" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT

# Waits up to LIMIT seconds for a line with TEXT in FILE.
wait_for() {
  for _ in $(seq $((limit * 10))); do
    grep -q -- "$2" "$1" && return 0
    sleep 0.1
  done
  echo "table_screenshot: no \"$2\" in $1:" >&2
  cat "$1" >&2
  return 1
}

"$hallsim" --title "$title" >"$work/hall.log" 2>&1 &
hall=$!
wait_for "$work/hall.log" "listening"

# The hall's line: fifteen fields and the two goods pieces, each followed by "$".
fields=(player1 S3cr3tK3y 127.0.0.1 "$port" "测试房间" 0 "" 0 "" "" 1 "$title" "Zarquen麻将" 0 0 0 goods)
line=$(printf '%s$' "${fields[@]}")
QT_QPA_PLATFORM=xcb ZQ_MESSAGE_BOX=stderr SDL_AUDIODRIVER=dummy \
  "$zarquen" "$line" >"$work/client.log" 2>&1 &
client=$!
if ! wait_for "$work/hall.log" "logged-in"; then
  cat "$work/client.log" >&2
  exit 1
fi
# The window paints a little after the login: the screen is taken again until it shows a
# painted table (many colours; the bare screen has one).
sleep 1
for _ in $(seq $((limit * 2))); do
  xwd -root -silent | convert xwd:- "png:$out"
  [ "$(convert "$out" -format %k info:)" -gt 500 ] && exit 0
  sleep 0.5
done
echo "table_screenshot: the window did not paint within $limit s" >&2
exit 1
