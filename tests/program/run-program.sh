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
*) fail "unbekannter Fall $case" ;;
esac
echo "ok: $case"
