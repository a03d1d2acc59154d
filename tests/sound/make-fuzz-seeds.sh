#!/usr/bin/env bash
# Makes the field fuzzer's seeds with sox into OUTDIR: short sounds at the rates, channel counts
# and qualities an encoder can be asked for, of a tone, of noise and of digital silence, the same
# on every run (-R). Then writes OUTDIR/list: these and the further SEED files, comma-separated,
# as libFuzzer's -seed_inputs=@FILE reads them. Fails when a seed is larger than MAX_BYTES.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 OUTDIR MAX_BYTES [SEED...]" >&2
  exit 2
fi
out=$1
max_bytes=$2
shift 2
mkdir -p "$out"

# Rate, channels, quality (-1 the lowest, 10 the highest), signal, seconds: every rate, channel
# count, quality and signal a few times over, each short enough to decode in milliseconds.
seeds=(
  "8000 1 -1 tone 1"         "8000 2 10 noise 0.5"       "11025 1 10 silence 1"
  "16000 6 -1 tone 0.5"      "22050 2 -1 noise 0.5"      "32000 8 10 tone 0.3"
  "44100 1 10 noise 0.3"     "44100 6 10 silence 0.3"    "48000 2 10 tone 0.5"
  "48000 8 -1 noise 0.3"     "96000 1 -1 silence 0.5"    "96000 6 -1 noise 0.2"
  "192000 2 -1 tone 0.2"     "192000 8 10 noise 0.1"     "192000 1 10 silence 0.2"
)

files=()
for seed in "${seeds[@]}"; do
  read -r rate channels quality signal seconds <<<"$seed"
  case $signal in
    tone) effects=(synth "$seconds" sine 440) ;;
    noise) effects=(synth "$seconds" whitenoise) ;;
    silence) effects=(trim 0 "$seconds") ;;
  esac
  file=$out/$signal-${rate}hz-${channels}ch-q$quality.ogg
  sox -D -R -q -r "$rate" -c "$channels" -n -C "$quality" "$file" "${effects[@]}"
  files+=("$file")
done

files+=("$@")
for file in "${files[@]}"; do
  if [ "$(stat -c %s "$file")" -gt "$max_bytes" ]; then
    echo "$file: larger than $max_bytes bytes" >&2
    exit 1
  fi
done
(IFS=,; printf '%s' "${files[*]}") >"$out/list"
