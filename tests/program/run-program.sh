#!/usr/bin/env bash
# Starts the real program unattended and checks what it reports.
# Usage: run-program.sh QXTOOL BROKEN_LIBRARY CASE
set -u
qxtool=$1 broken=$2 case=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export APPDATA=$work/appdata QX_SIM_STATE=$work/sim.state QX_PARPORT_PROC_ROOT=$work/noports
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$QX_PARPORT_PROC_ROOT"

fail() { echo "FEHLER: $*"; echo "--- Ausgabe:"; cat "$work/out"; exit 1; }
expect() { grep -qF -- "$1" "$work/out" || fail "erwartet: $1"; }

case $case in
simulate)
  "$qxtool" --simulate --quit-after 2500 >"$work/out" 2>&1 || fail "Exit-Code $?"
  expect "Verbindung: VERBINDUNG HERGESTELLT"
  expect "Schnittstelle: LPT1: 0378"
  ;;
no-parport)
  "$qxtool" --portio parport --quit-after 2500 >"$work/out" 2>&1 || fail "Exit-Code $?"
  expect "Meldung: Keine Parallelschnittstelle mit der Basisadresse 0x0378"
  expect "Verbindung: KEINE VERBINDUNG"
  ;;
missing-library)
  "$qxtool" --portio /nirgends/libqxportio_x.so --quit-after 1000 >"$work/out" 2>&1
  [ $? -eq 3 ] || fail "Exit-Code 3 erwartet"
  expect "konnte nicht geladen werden"
  ;;
broken-library)
  "$qxtool" --portio "$broken" --quit-after 1000 >"$work/out" 2>&1
  [ $? -eq 3 ] || fail "Exit-Code 3 erwartet"
  expect "Out32"
  ;;
second-instance)
  "$qxtool" --simulate --quit-after 4000 >"$work/first" 2>&1 &
  first=$!
  sleep 1.5
  "$qxtool" --simulate --quit-after 1000 >"$work/out" 2>&1
  rc=$?
  wait $first
  [ $rc -eq 1 ] || fail "Exit-Code 1 erwartet, war $rc"
  expect "Meldung: Anwendung läuft bereits!!!!!"
  ;;
help)
  # Answered without any display: no window system is started for it.
  env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$qxtool" --help >"$work/out" 2>&1 || fail "Exit-Code $?"
  expect "Aufruf: qxtool [Optionen]"
  ! grep -qE "Usage|\[options\]|Displays" "$work/out" || fail "Englisch in der Hilfe"
  expect "--simulate"
  expect "QX_SIM_BASE"
  expect "Exit-Codes"
  ;;
version)
  env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$qxtool" --version >"$work/out" 2>&1 || fail "Exit-Code $?"
  grep -qE '^qxtool [0-9]+\.[0-9]+\.[0-9]+$' "$work/out" || fail "Version erwartet"
  ;;
bad-option)
  "$qxtool" --simulat >"$work/out" 2>"$work/err"
  rc=$?
  cat "$work/err" >>"$work/out"
  [ $rc -eq 2 ] || fail "Exit-Code 2 erwartet, war $rc"
  [ -s "$work/err" ] || fail "Fehler und Aufruf gehören nach stderr"
  expect "Unbekannte Option 'simulat'."
  expect "Aufruf: qxtool [Optionen]"
  ;;
sim-base)
  # The device sits at 0278: the default LPT1 finds nothing, a settings file naming LPT2 does.
  export QX_SIM_BASE=278
  "$qxtool" --simulate --quit-after 2500 >"$work/out" 2>&1 || fail "Exit-Code $?"
  expect "Verbindung: KEINE VERBINDUNG"
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[Interface]\nPort=632\nPortIndex=1\n' >"$XDG_CONFIG_HOME/Qxsetup.Ini"
  "$qxtool" --simulate --quit-after 2500 >"$work/out" 2>&1 || fail "Exit-Code $?"
  expect "Verbindung: VERBINDUNG HERGESTELLT"
  expect "Schnittstelle: LPT2: 0278"
  ;;
trace)
  "$qxtool" --simulate --trace "$work/trace" --quit-after 2500 >"$work/out" 2>&1 || fail "Exit-Code $?"
  cp "$work/trace" "$work/out"
  expect "qx.portio loaded"
  expect "qx.link sent "
  expect "check ok"
  ;;
qxctl-simulate)
  # The real command line on the simulated device; its state file carries a setting over.
  "$QXCTL" --simulate set agc=Ein >"$work/out" 2>&1 || fail "Exit-Code $?"
  "$QXCTL" --simulate --json get agc >"$work/out" 2>&1 || fail "Exit-Code $?"
  expect '"caption":"Ein"'
  ;;
qxctl-missing-library)
  "$QXCTL" --portio /nirgends/libqxportio_x.so info >"$work/out" 2>&1
  [ $? -eq 3 ] || fail "Exit-Code 3 erwartet"
  expect "konnte nicht geladen werden"
  ;;
sim-unknown-fault)
  # A misspelt fault must not run the trial without it.
  QX_SIM_FAULTS=drop=1,wackelkontakt "$QXCTL" --simulate info >"$work/out" 2>&1
  [ $? -eq 1 ] || fail "Exit-Code 1 erwartet"
  expect 'unbekannter Fehler "wackelkontakt"'
  ;;
qxctl-interrupt)
  # Ctrl+C ends the endless live display after the current poll, with the port left neutral.
  "$QXCTL" --simulate live >"$work/out" 2>&1 &
  pid=$!
  sleep 1.5
  kill -INT $pid
  wait $pid || fail "Exit-Code $?"
  expect "Pegel"
  ;;
qxctl-port-in-use)
  # A second program on the same simulated device is refused with code 5 and sends nothing.
  "$QXCTL" --simulate live >"$work/first" 2>&1 &
  pid=$!
  sleep 1.5
  "$QXCTL" --simulate info >"$work/out" 2>&1
  rc=$?
  kill -INT $pid
  wait $pid
  [ $rc -eq 5 ] || fail "Exit-Code 5 erwartet, war $rc"
  expect "Schnittstelle belegt"
  "$QXCTL" --simulate info >"$work/out" 2>&1 || fail "nach dem Ende des ersten: Exit-Code $?"
  ;;
*) fail "unbekannter Fall $case" ;;
esac
echo "ok: $case"
