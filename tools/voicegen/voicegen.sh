#!/usr/bin/env bash
# Speaks the players' calls, discards and voice phrases with espeak-ng's Mandarin voice into the
# voice folders beside the program folder, named by the voice file rule:
#   <common>/tovek/v<dialect><role><sex><age><suffix>   dialect voices (dialect code 27)
#   <common>/mj/v<dialect><role><sex><age><suffix>      Mandarin voices (dialect code 00)
# The sets are the ones the client gives at seating: female roles 10 and 20 (sex 0, age 2),
# male roles 20 and 40 (sex 1, age 3). Each set: 01-04 and 09 calls, 34 discards, and one file
# per voice phrase of the quick replies (0201.wav, 0202.wav, ...): rows 1 to num of section
# [Phrase2] of the phrases file the program ships as chat.ini (UTF-8 here).
#
#   voicegen.sh <common folder> <phrases ini>
set -euo pipefail

common=$1
phrases=$2
command -v espeak-ng >/dev/null || { echo "voicegen: espeak-ng is missing (scripts/setup)" >&2; exit 1; }
command -v sox >/dev/null || { echo "voicegen: sox is missing (scripts/setup)" >&2; exit 1; }

# prefix folder espeak-variant pitch speed
sets=(
  "271002 tovek f2 62 165"
  "272002 tovek f4 74 175"
  "272013 tovek m3 42 165"
  "274013 tovek m1 30 150"
  "001002 mj f2 60 150"
  "002002 mj f4 72 160"
  "002013 mj m3 40 150"
  "004013 mj m1 28 140"
)

# suffix text
calls=(
  "01 吃" "02 碰" "03 杠" "04 胡了" "09 胡啦"
  "11 东风" "12 南风" "13 西风" "14 北风" "15 红中" "16 发财" "17 白板"
)
numbers=(一 二 三 四 五 六 七 八 九)
for i in 1 2 3 4 5 6 7 8 9; do
  calls+=("2$i ${numbers[i-1]}条" "8$i ${numbers[i-1]}万" "4$i ${numbers[i-1]}筒")
done
# Row k of [Phrase2] for k = 1..num, in order; a missing row is not spoken.
voice_phrases() {
  awk -F= '
    /^\[/ { section = $0; next }
    section == "[Phrase2]" && $1 != "" {
      key = $1; sub(/^[ \t]+|[ \t]+$/, "", key)
      value = substr($0, index($0, "=") + 1); sub(/^[ \t]+|[ \t\r]+$/, "", value)
      rows[key] = value
    }
    END { for (k = 1; k <= rows["num"] + 0 && k <= 200; k++) if (rows[k] != "") print k "\t" rows[k] }
  ' "$1"
}
while IFS=$'\t' read -r n line; do
  if [ "$n" -lt 10 ]; then calls+=("020$n $line"); else calls+=("02$n $line"); fi
done < <(voice_phrases "$phrases")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs="$work/jobs"
: >"$jobs"
for s in "${sets[@]}"; do
  read -r prefix folder variant pitch speed <<<"$s"
  mkdir -p "$common/$folder"
  for c in "${calls[@]}"; do
    suffix=${c%% *}
    text=${c#* }
    printf '%s\t%s\t%s\t%s\t%s\n' "$common/$folder/v$prefix$suffix.wav" "$variant" "$pitch" \
      "$speed" "$text" >>"$jobs"
  done
done

# One job: speak, trim the silence at both ends, 44100 Hz 16-bit mono, peaks at -3 dB.
speak() {
  local out=$1 variant=$2 pitch=$3 speed=$4 text=$5
  local raw
  raw=$(mktemp --suffix=.wav)
  espeak-ng -v "cmn+$variant" -p "$pitch" -s "$speed" -w "$raw" -- "$text"
  sox "$raw" -r 44100 -c 1 -b 16 "$out.tmp.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% \
    reverse pad 0.02 0.05 norm -3
  mv "$out.tmp.wav" "$out"
  rm -f "$raw"
}
export -f speak

tr '\n' '\0' <"$jobs" | xargs -0 -n 1 -P "$(nproc)" bash -c \
  'IFS=$'"'"'\t'"'"' read -r out variant pitch speed text <<<"$1"; speak "$out" "$variant" "$pitch" "$speed" "$text"' _
