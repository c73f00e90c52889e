#!/usr/bin/env bash
# Time and memory of `amortix render` on hostile printer streams, against
# the size of the stream, five runs each (median and range):
#   - a run of digits after ESC * b, 8 MiB against 64 MiB: the ratio of the
#     times per MiB is about 1 when the digits are read once;
#   - a page overprinted without end (80 letters a line, lines ended by CR
#     alone), 8 MiB against 64 MiB: the peak memory barely grows (the page's
#     cells merge), printed as memory per MiB of input;
# and, with tmux, a bracketed paste of 160 KB against 2 MB into the Loan
# Name field: seconds until the key after the paste is handled, and the
# program's peak memory.
# Usage: bench/hostile_input_bench.sh [path/to/amortix]   (default build/amortix)
set -euo pipefail

BIN=$(realpath "${1:-build/amortix}")
[[ -x "$BIN" ]] || { echo "no program at $BIN (build it first)" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "/usr/bin/time is needed" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'for s in "$WORK"/tmux.*; do tmux -S "$s" kill-server 2>/dev/null || true; done; rm -rf "$WORK"' EXIT
cd "$WORK"

# "seconds peakKB" of one run.
measure() { /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -1; }
# Median and range of five values.
summary() { sort -g | awk '{v[NR]=$1} END {printf "median %s (%s to %s)", v[3], v[1], v[5]}'; }

python3 - <<'PY'
for mib in (8, 64):
    open(f"digits{mib}.prn", "wb").write(b"A\x1b*b" + b"7" * (mib << 20) + b"Wend")
    line = bytes(range(65, 65 + 26)) * 3 + b"AB\r"
    open(f"overprint{mib}.prn", "wb").write(line * ((mib << 20) // len(line)))
PY

for kind in digits overprint; do
  for mib in 8 64; do
    : >"$kind$mib.runs"
    for run in 1 2 3 4 5; do measure "$BIN" render -o out.pdf "$kind$mib.prn" >>"$kind$mib.runs"; done
  done
done
for mib in 8 64; do
  echo "digits    $mib MiB: seconds $(cut -d' ' -f1 digits$mib.runs | summary)"
done
t8=$(cut -d' ' -f1 digits8.runs | sort -g | sed -n 3p)
t64=$(cut -d' ' -f1 digits64.runs | sort -g | sed -n 3p)
printf 'digits    seconds per MiB, 64 MiB against 8 MiB: ratio %.2f\n' "$(echo "($t64 / 64) / (($t8 + 0.001) / 8)" | bc -l)"
for mib in 8 64; do
  echo "overprint $mib MiB: peak KB $(cut -d' ' -f2 overprint$mib.runs | summary)"
done
m8=$(cut -d' ' -f2 overprint8.runs | sort -g | sed -n 3p)
m64=$(cut -d' ' -f2 overprint64.runs | sort -g | sed -n 3p)
printf 'overprint peak memory, 64 MiB against 8 MiB: ratio %.2f (%.0f bytes a byte of input at 64 MiB)\n' \
  "$(echo "$m64 / $m8" | bc -l)" "$(echo "$m64 * 1024 / (64 * 1048576)" | bc -l)"

command -v tmux >/dev/null || { echo "no tmux: the paste is not measured"; exit 0; }
paste_run() {  # bytes run: "seconds peakKB"
  local socket="$WORK/tmux.$1.$2"  # a server of its own each time
  tmux -f /dev/null -S "$socket" new-session -d -x 80 -y 25 "cd '$WORK' && LC_ALL=C.UTF-8 '$BIN'; sleep 600"
  until tmux -S "$socket" capture-pane -p | grep -q AMORTIX; do sleep 0.05; done
  tmux -S "$socket" send-keys N
  until tmux -S "$socket" capture-pane -p | grep -q "LOAN INFORMATION"; do sleep 0.05; done
  head -c "$1" /dev/zero | tr '\0' x >paste.txt
  tmux -S "$socket" load-buffer paste.txt
  local row start end pid
  row=$(tmux -S "$socket" display -p '#{cursor_y}')
  start=$(date +%s.%N)
  tmux -S "$socket" paste-buffer -p
  tmux -S "$socket" send-keys Down
  until [ "$(tmux -S "$socket" display -p '#{cursor_y}')" != "$row" ]; do sleep 0.005; done
  end=$(date +%s.%N)
  pid=$(pgrep -P "$(tmux -S "$socket" display -p '#{pane_pid}')" amortix)
  echo "$(echo "$end - $start" | bc) $(awk '/VmHWM/ {print $2}' /proc/"$pid"/status)"
  tmux -S "$socket" kill-server
}
for bytes in 160000 2000000; do
  : >"paste$bytes.runs"
  for run in 1 2 3 4 5; do paste_run "$bytes" "$run" >>"paste$bytes.runs"; done
  echo "paste $bytes bytes: seconds $(cut -d' ' -f1 paste$bytes.runs | summary), peak KB $(cut -d' ' -f2 paste$bytes.runs | summary)"
done
s1=$(cut -d' ' -f1 paste160000.runs | sort -g | sed -n 3p)
s2=$(cut -d' ' -f1 paste2000000.runs | sort -g | sed -n 3p)
printf 'paste seconds, 2 MB against 160 KB: ratio %.2f\n' "$(echo "$s2 / $s1" | bc -l)"
