#!/usr/bin/env bash
# Measures the program in a real terminal (tmux, 80 x 25):
#   start-up      time from start to the first painted main menu
#   key latency   time from a key press (Down) to the repainted screen
#   bytes         bytes sent to the terminal for one highlight move
#   key CPU       program CPU time per key press, over 200 highlight moves
#   idle CPU      CPU used while idle at the main menu for ten seconds
#   peak memory   maximum resident set size (/usr/bin/time -v)
# Times are taken by `script`, which sits between tmux and the program and
# logs every byte each way with its time.
# Usage: bench/terminal_bench.sh [path/to/amortix]   (default build/amortix)
set -euo pipefail

BIN=$(realpath "${1:-build/amortix}")
[[ -x "$BIN" ]] || { echo "no program at $BIN (build it first)" >&2; exit 1; }
for tool in tmux script /usr/bin/time awk; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done

WORK=$(mktemp -d)
tmx() { tmux -f /dev/null -S "$WORK/tmux.socket" "$@"; }
cleanup() { tmx kill-server 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT

now_ns() { date +%s%N; }
screen() { tmx capture-pane -p 2>/dev/null || true; }
wait_for() {  # text [timeout seconds]
  local deadline=$(( $(now_ns) + ${2:-10} * 1000000000 ))
  until screen | grep -qF -- "$1"; do
    (( $(now_ns) < deadline )) || { echo "timed out waiting for: $1" >&2; screen >&2; exit 1; }
    sleep 0.01
  done
}
file_size() { stat -c %s "$1" 2>/dev/null || echo 0; }
wait_quiet() {  # until the output log stops growing for 200 ms
  local last=-1 size
  while :; do
    size=$(file_size "$WORK/out.log")
    [[ "$size" == "$last" ]] && return
    last=$size
    sleep 0.2
  done
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime
TICK_MS=$(( 1000 / $(getconf CLK_TCK) ))
# The program's process: the descendant of the pane running BIN.
program_pid() {
  local pending=("$(tmx display -p '#{pane_pid}')") pid
  while (( ${#pending[@]} )); do
    pid=${pending[0]}; pending=("${pending[@]:1}")
    if [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == "$BIN" ]]; then echo "$pid"; return; fi
    pending+=($(ps -o pid= --ppid "$pid"))
  done
  echo "program process not found" >&2; exit 1
}

mkdir "$WORK/run"
tmx new-session -d -x 80 -y 25 "cd '$WORK/run' && LC_ALL=C.UTF-8 script -q -f \
  --log-out '$WORK/out.log' --log-in '$WORK/in.log' --log-timing '$WORK/timing' --logging-format advanced \
  -c \"/usr/bin/time -v -o '$WORK/time.txt' '$BIN'\"; sleep 60"
wait_for "AMORTIX"
wait_quiet
PID=$(program_pid)

# Start-up: the time at which the output log holds the end of "AMORTIX".
HEADER=$(head -1 "$WORK/out.log" | wc -c)
OFFSET=$(grep -abo AMORTIX "$WORK/out.log" | head -1 | cut -d: -f1)
STARTUP_MS=$(awk -v need=$(( OFFSET - HEADER + 7 )) '
  $1 == "I" || $1 == "O" { t += $2 }
  $1 == "O" { bytes += $3; if (bytes >= need) { printf "%.1f", t * 1000; exit } }' "$WORK/timing")

# One highlight move: the output burst after the key.
INPUTS_BEFORE=$(grep -c '^I' "$WORK/timing" || true)
tmx send-keys Down
wait_quiet
read -r FIRST_MS DONE_MS MOVE_BYTES < <(awk -v skip="$INPUTS_BEFORE" '
  $1 == "I" { if (inputs++ == skip) { seen = 1; next } else if (seen) exit }
  seen && $1 == "O" { if (got && $2 > 0.05) exit; t += $2; if (!got) first = t; got = 1; done = t; bytes += $3 }
  END { printf "%.2f %.2f %d\n", first * 1000, done * 1000, bytes }' "$WORK/timing")

# Program CPU per key: 200 highlight moves.
KEYS=200
CPU0=$(cpu_ticks "$PID")
for (( i = 0; i < KEYS / 2; i++ )); do tmx send-keys Down Up; done
wait_quiet
CPU1=$(cpu_ticks "$PID")
KEY_US=$(( (CPU1 - CPU0) * TICK_MS * 1000 / KEYS ))

# Idle at the main menu.
IDLE0=$(cpu_ticks "$PID")
sleep 10
IDLE1=$(cpu_ticks "$PID")
IDLE_MS=$(( (IDLE1 - IDLE0) * TICK_MS ))

# Exit: X, then any key.
tmx send-keys X
wait_for "Press any key"
tmx send-keys Space
for (( i = 0; i < 100; i++ )); do [[ -s "$WORK/time.txt" ]] && break; sleep 0.05; done
PEAK_KB=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$WORK/time.txt")

echo "start to painted main menu : ${STARTUP_MS} ms (from the start of the shell that starts it)"
echo "key press to repainted     : ${FIRST_MS} ms to the first byte, ${DONE_MS} ms to the last"
echo "bytes for one highlight move: ${MOVE_BYTES}"
echo "program CPU per key press   : ~${KEY_US} us (200 keys, ${TICK_MS} ms clock ticks)"
echo "CPU idle 10 s at main menu  : ${IDLE_MS} ms"
echo "peak memory (max RSS)       : ${PEAK_KB} KiB"
