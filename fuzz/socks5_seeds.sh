#!/usr/bin/env bash
# Records the seeds of socks5_fuzz from a real SOCKS5 server: microsocks on loopback, with a user
# and a password and without, and tablesim behind it as the game server. Each exchange sends the
# requests the client sends (the greeting, the authentication, the CONNECT request, the login
# frame) and keeps the replies they draw. A seed is those replies in order, as socks5_fuzz reads
# its inputs: each behind its length byte (the game server's answer to the login behind 255,
# the rest of the input, and cut after two frames) and the size of the pieces it arrives in:
# 0 (each reply in one piece) in the seed named for the exchange, 1 (byte by byte) in the one
# named "<exchange>-bytes".
#
#   fuzz/socks5_seeds.sh <tablesim program> <output folder>
set -euo pipefail
tablesim=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

user=zqproxy
pass=Pw-7f3kq9-secret

"$tablesim" --port 0 >"$work/tablesim.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  game_port=$(sed -n 's/^tablesim: listening on \([0-9]*\)$/\1/p' "$work/tablesim.log")
  [[ -n $game_port ]] && break
  sleep 0.1
done
[[ -n ${game_port:-} ]] || { echo "tablesim did not start" >&2; exit 1; }

start_proxy() {  # port, then microsocks' options
  local port=$1
  shift
  microsocks -i 127.0.0.1 -p "$port" "$@" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "microsocks did not start on $port" >&2
  exit 1
}
auth_port=$((20000 + RANDOM % 20000))
open_port=$((auth_port + 1))
start_proxy "$auth_port" -u "$user" -P "$pass"
start_proxy "$open_port"

byte() { printf "\\x$(printf %02x "$1")"; }
text() { byte "${#1}"; printf '%s' "$1"; }
greeting() { printf '\x05\x02\x00\x02'; }
auth() { byte 1; text "$1"; text "$2"; }
connect_to() {  # port on 127.0.0.1
  printf '\x05\x01\x00\x01\x7f\x00\x00\x01'
  byte $(($1 / 256))
  byte $(($1 % 256))
}
login() {  # the login frame: command 18, value 3 = 0x100, the account and the key
  head -c 272 /dev/zero >"$work/login"
  printf '\x12' | dd of="$work/login" bs=1 seek=3 conv=notrunc status=none
  printf '\x01' | dd of="$work/login" bs=1 seek=14 conv=notrunc status=none
  printf 'player1' | dd of="$work/login" bs=1 seek=16 conv=notrunc status=none
  printf 'S3cr3tK3y' | dd of="$work/login" bs=1 seek=32 conv=notrunc status=none
  cat "$work/login"
}

# One exchange with the proxy on `port`: each further argument is a request (a function and its
# arguments, one word); the seed gets the reply each one draws. The last reply is the game
# server's when `game` is set.
exchange() {  # seed name, port, game (yes/no), requests...
  local name=$1 port=$2 game=$3
  shift 3
  local seed="$out/$name" n=0 reply="$work/reply"
  : >"$seed"
  : >"$seed-bytes"
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  for request in "$@"; do
    n=$((n + 1))
    # In one write: microsocks reads each request with one read.
    eval "$request" >"$work/request"
    cat "$work/request" >&3
    timeout 0.5 cat <&3 >"$reply" || true
    if [[ $game == yes && $n == "$#" ]]; then
      head -c 544 "$reply" >"$work/kept"
      length=255
    else
      cp "$reply" "$work/kept"
      length=$(stat -c %s "$reply")
    fi
    { byte "$length"; byte 0; cat "$work/kept"; } >>"$seed"
    { byte "$length"; byte 1; cat "$work/kept"; } >>"$seed-bytes"
  done
  exec 3<&-
}

exchange auth-connect-login "$auth_port" yes greeting "auth $user $pass" "connect_to $game_port" login
exchange open-connect-login "$open_port" yes greeting "connect_to $game_port" login
exchange auth-refused "$auth_port" no greeting "auth $user wrong-password"
exchange connect-refused "$auth_port" no greeting "auth $user $pass" "connect_to 1"
exchange open-connect-refused "$open_port" no greeting "connect_to 1"
# A proxy that takes none of the methods offered: microsocks with a password, greeted with the
# method without one alone.
exchange greeting-refused "$auth_port" no "printf '\x05\x01\x00'"
