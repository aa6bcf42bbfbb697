#!/usr/bin/env bash
# Compares the processor time two builds of qxtool spend polling the simulated device, both
# running at the same time in a window on their own X server (Xvfb), so that what the machine
# does meanwhile weighs on both more alike; the two swap their order every round. One build
# after the other moves by 10-20 % with a neighbour's load; side by side a round moved by 2-4 %
# on a quiet machine and up to 15 % on a busy one, so trust only the mean of several rounds.
#
#   scripts/compare-polling.sh [--seconds N] [--rounds N] QXTOOL_A QXTOOL_B
#
# Prints each round's shares and B/A, then the mean of B/A. Exit codes: 0 done, 1 a run
# failed, 2 wrong usage.
set -euo pipefail

usage() {
  sed -n '8p' "$0" | sed 's/^#   //'
}

seconds=20
rounds=6
programs=()
while (($#)); do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --seconds) seconds=${2:?}; shift 2 ;;
    --rounds) rounds=${2:?}; shift 2 ;;
    -*) echo "unbekannte Option: $1" >&2; usage >&2; exit 2 ;;
    *) programs+=("$1"); shift ;;
  esac
done
if ((${#programs[@]} != 2)) || ! [[ $seconds =~ ^[0-9]+$ && $rounds =~ ^[0-9]+$ ]]; then
  usage >&2
  exit 2
fi
for program in "${programs[@]}"; do
  [[ -x $program ]] || { echo "kein Programm: $program" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb fehlt (apt-get install xvfb)" >&2; exit 1; }

work=$(mktemp -d)
server=
cleanup() {
  [[ -n $server ]] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 50); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "Xvfb startet nicht" >&2; exit 1; }
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY

# Run time in nanoseconds of all threads of a process.
run_time() {
  cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {print s}'
}

ratios=()
for round in $(seq "$rounds"); do
  order=(0 1)
  ((round % 2 == 0)) && order=(1 0)
  pids=()
  for i in "${order[@]}"; do
    home="$work/$round-$i"
    mkdir -p "$home"
    env APPDATA="$home" XDG_CONFIG_HOME="$home" XDG_RUNTIME_DIR="$home" QX_SIM_STATE="$home/sim.state" \
      QT_QPA_PLATFORM=xcb "${programs[$i]}" --simulate --quit-after $(((seconds + 8) * 1000)) >/dev/null 2>&1 &
    pids[i]=$!
  done
  sleep 6 # connected and polling
  before=("$(run_time "${pids[0]}")" "$(run_time "${pids[1]}")")
  sleep "$seconds"
  after=("$(run_time "${pids[0]}")" "$(run_time "${pids[1]}")")
  wait "${pids[0]}" "${pids[1]}" || { echo "Lauf $round fehlgeschlagen" >&2; exit 1; }
  line=$(awk -v a0="${before[0]}" -v a1="${after[0]}" -v b0="${before[1]}" -v b1="${after[1]}" -v s="$seconds" \
    'BEGIN { a = (a1 - a0) / s / 1e7; b = (b1 - b0) / s / 1e7; printf "%.3f %.3f %.4f", a, b, b / a }')
  read -r a b ratio <<<"$line"
  ratios+=("$ratio")
  printf 'round %d: A %s %%, B %s %% of a core, B/A %s\n' "$round" "$a" "$b" "$ratio"
done
printf '%s\n' "${ratios[@]}" | awk '{s += $1} END {printf "mean B/A over %d rounds: %.3f\n", NR, s / NR}'
