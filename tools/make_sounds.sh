#!/usr/bin/env bash
# Makes resources/sounds/NN.wav: the spoken letters (espeak-ng) and the event sounds (sox).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../resources/sounds}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The game plays 8-bit unsigned mono PCM; no dither keeps the output identical run after run.
to_wav8() { # src dest rate [effects...]
  local src="$1" dest="$2" rate="$3"; shift 3
  sox -V1 -D "$src" -r "$rate" -c 1 -b 8 -e unsigned-integer "$dest" "$@"
}

# --- Letters: French letter names, trimmed, kept between 0.30 and 0.68 s.
names=(a bé cé dé euh èffe jé ache i ji ka èlle èmme ènne o pé ku èrre èsse té u vé "double vé" ixe "i grec" zèd)
speak_letter() { # number name
  local n="$1" name="$2" raw="$tmp/raw.wav" cut="$tmp/cut.wav"
  espeak-ng -v fr -s 125 -a 120 -w "$raw" "$name"
  sox -D "$raw" -r 22050 "$cut" silence 1 0.005 0.4% reverse silence 1 0.005 0.4% reverse
  local len; len="$(soxi -D "$cut")"
  local speed; speed="$(awk -v l="$len" 'BEGIN { print (l > 0.66 ? l / 0.64 : 1) }')"
  local pad; pad="$(awk -v l="$len" 'BEGIN { p = 0.30 - l; print (p > 0 ? p : 0) + 0.02 }')"
  to_wav8 "$cut" "$out/$n.wav" 22050 tempo -s "$speed" norm -3 fade t 0.005 -0 0.015 pad 0 "$pad"
}
for i in "${!names[@]}"; do
  speak_letter "$(printf '%02d' $((i + 1)))" "${names[$i]}"
done

# --- Event sounds. note: file seconds wave frequency; notes are joined or mixed, then levelled.
note() { sox -R -D -n -r 44100 -c 1 -b 16 "$tmp/$1.wav" synth "$2" "$3" "$4" "${@:5}"; }
paths() { local f; for f in "$@"; do echo "$tmp/$f.wav"; done; }
join() { local dest="$1"; shift; sox -D $(paths "$@") "$tmp/$dest.wav"; }
mix() { local dest="$1"; shift; sox -D -m $(paths "$@") "$tmp/$dest.wav"; }
event() { # number rate seconds source [effects...]
  local n="$1" rate="$2" secs="$3" src="$4"; shift 4
  to_wav8 "$tmp/$src.wav" "$out/$n.wav" "$rate" "$@" norm -5 pad 0 "$secs" trim 0 "$secs"
}
decay() { echo fade l 0.005 -0 "$1"; }   # bell-like tail over the given seconds

# 30: the computer starts thinking: three rising blips, then a wavering hum.
note b1 0.12 sine 523 $(decay 0.1); note b2 0.12 sine 659 $(decay 0.1); note b3 0.12 sine 784 $(decay 0.1)
note hum 0.63 sine 600:680 tremolo 9 50 fade q 0.05 -0 0.25
join s30 b1 b2 b3 hum; event 30 11025 0.99 s30

# A plucked string is cut while it still rings: short fades at both ends keep the cuts from clicking.
pluck() { note "$1" "$2" pluck "$3" fade q 0.004 -0 "$4"; } # file seconds note fade-out

# 31: the player's turn to spell: a short rising pluck.
pluck p1 0.18 G5 0.03; pluck p2 0.34 C6 0.08
join s31 p1 p2; event 31 22050 0.52 s31

# 32: a round starts, a word is accepted: a two-note chime.
note c1 0.22 sine E5 $(decay 0.2); note c2 0.37 sine B5 $(decay 0.35)
join s32 c1 c2; event 32 11025 0.59 s32

# 33: the computer has something to say: "ta-ta-taa".
note t1 0.11 triangle G4 fade q 0.01 -0 0.04; note t2 0.11 triangle G4 fade q 0.01 -0 0.04
note t3 0.49 triangle C5 fade q 0.01 -0 0.3
join s33 t1 t2 t3; event 33 11025 0.71 s33 lowpass 2500

# 34: a small pop for the notepad buttons and a deletion.
note pop 0.05 sine 1400:300 $(decay 0.045)
event 34 22050 0.20 pop

# 35: time is up: a bell with its inharmonic partials.
note bell1 1.4 sine 880 $(decay 1.35); note bell2 1.4 sine 2420 $(decay 0.8)
note bell3 1.4 sine 1760 $(decay 1.1)
mix s35 bell1 bell2 bell3; event 35 22050 1.40 s35

# 36: a refusal: a low buzz falling away.
note buzz 0.84 sawtooth 220:110 tremolo 14 40 fade q 0.02 -0 0.3
event 36 11025 0.84 buzz lowpass 1200

# 37: the message window opens: a soft two-note chime.
note m1 0.16 sine C6 $(decay 0.15); note m2 0.34 sine G6 $(decay 0.3)
join s37 m1 m2; event 37 11025 0.50 s37

# 38 and 44: the chrono's tick, exactly 200 samples.
sox -D -r 11025 -n -r 11025 -c 1 -b 8 -e unsigned-integer "$out/38.wav" synth 200s sine 1800 fade l 0 200s 190s vol 0.5
cp "$out/38.wav" "$out/44.wav"

# 41: the word is unknown: a questioning "hm-hm?".
note q1 0.45 triangle 392 fade q 0.03 -0 0.1; note gap 0.12 sine 0 vol 0
note q2 0.78 triangle 440:587 fade q 0.03 -0 0.3
join s41 q1 gap q2; event 41 11025 1.35 s41 lowpass 2000

# 42: end of game or a compliment: an arpeggio into a held chord.
for f in C5 E5 G5; do note "a$f" 0.14 square "$f" vol 0.5 fade q 0.005 -0 0.05; done
note ch1 1.13 triangle C5 fade q 0.01 -0 0.6; note ch2 1.13 triangle E5 fade q 0.01 -0 0.6
note ch3 1.13 triangle C6 fade q 0.01 -0 0.6; mix chord ch1 ch2 ch3
join s42 aC5 aE5 aG5 chord; event 42 22050 1.55 s42 lowpass 4000

# 43: the player's word is complete: a bright rising sweep and sparkles.
note rise 0.6 sine 400:1600 fade q 0.02 -0 0.05
pluck sp1 0.2 C6 0.03; pluck sp2 0.2 E6 0.03; pluck sp3 0.4 G6 0.1
join s43 rise sp1 sp2 sp3; event 43 22050 1.40 s43
