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
qxctl-fresh-device-lock)
  # The device's state folder does not exist yet: the first program still holds the device.
  export QX_SIM_STATE=$work/neu/tief/sim.state
  "$QXCTL" --simulate live >"$work/first" 2>&1 &
  pid=$!
  sleep 1.5
  "$QXCTL" --simulate serial 1234 >"$work/out" 2>&1
  rc=$?
  kill -INT $pid
  wait $pid
  [ $rc -eq 5 ] || fail "Exit-Code 5 erwartet, war $rc"
  expect "Schnittstelle belegt"
  ;;
qxctl-write-failures)
  # Output, record and trace that do not reach their place are failures with their own text.
  "$QXCTL" --simulate --json get >/dev/full 2>"$work/out"
  [ $? -eq 4 ] || fail "voller Datenträger: Exit-Code 4 erwartet"
  expect "Die Ausgabe kann nicht geschrieben werden"
  "$QXCTL" --simulate info >&- 2>"$work/out"
  [ $? -eq 4 ] || fail "geschlossene Ausgabe: Exit-Code 4 erwartet"
  expect "Die Ausgabe kann nicht geschrieben werden"
  # Files may grow to 4 KiB at most (the device's state fits): the record is full already.
  head -c 4096 /dev/zero >"$work/linie3.csv"
  ( ulimit -f 4; trap '' XFSZ; "$QXCTL" --simulate --log "$work/linie3.csv" serial 1234 ) >"$work/out" 2>&1
  [ $? -eq 4 ] || fail "volles Protokoll: Exit-Code 4 erwartet"
  expect "Die Protokollzeile kann nicht in \"$work/linie3.csv\" geschrieben werden (Ergebnis: ok)"
  # And 1 KiB: the trace is soon full.
  ( ulimit -f 1; trap '' XFSZ; "$QXCTL" --simulate --trace "$work/trace" info ) >"$work/out" 2>&1
  [ $? -eq 4 ] || fail "volle Spurdatei: Exit-Code 4 erwartet"
  expect "Die Spurdatei \"$work/trace\" ist unvollständig"
  ;;
fifo-no-wait)
  # A FIFO named as a file is refused at once, never waited on; as the device's state file
  # it is memory that cannot be read, also for the window.
  mkfifo "$work/fifo"
  for args in "--log $work/fifo info" "--trace $work/fifo info" "set --file $work/fifo" "--log /dev/null info"; do
    timeout 10 "$QXCTL" --simulate $args >"$work/out" 2>&1
    rc=$?
    [ $rc -eq 4 ] || fail "$args: Exit-Code 4 erwartet, war $rc"
    expect "FIFO"
    ! grep -q "QIODevice\|QFSFileEngine\|QFile" "$work/out" || fail "$args: eine Warnung von Qt"
  done
  [ -p "$work/fifo" ] || fail "die FIFO wurde ersetzt"
  QX_SIM_STATE=$work/fifo timeout 20 "$qxtool" --simulate --quit-after 2500 >"$work/out" 2>&1 || fail "Exit-Code $?"
  expect "Verbindung: VERBINDUNG HERGESTELLT"
  expect "qx.sim: Die Zustandsdatei $work/fifo kann nicht gelesen werden"
  [ -p "$work/fifo" ] || fail "die FIFO wurde ersetzt"
  ;;
sim-lost-memory)
  # A damaged state is memory the device lost, not a new device; a state that cannot be kept
  # makes the serial number fail.
  mkdir -p "$work"
  echo kaputt >"$QX_SIM_STATE"
  "$QXCTL" --simulate info >"$work/out" 2>&1 || fail "Exit-Code $?"
  expect "qx.sim: Die Zustandsdatei $QX_SIM_STATE ist beschädigt"
  expect "Seriennummer:    16383"
  expect "Programmversion: 0"
  rm "$QX_SIM_STATE"
  mkdir "$QX_SIM_STATE"
  "$QXCTL" --simulate serial 1234 >"$work/out" 2>&1
  [ $? -eq 1 ] || fail "Exit-Code 1 erwartet"
  expect "kann nicht in $QX_SIM_STATE gespeichert werden"
  expect "Die Seriennummer wurde fehlerhaft übertragen !"
  ;;
portio-empty)
  "$qxtool" --portio '' --quit-after 1000 >"$work/out" 2>&1
  [ $? -eq 2 ] || fail "qxtool: Exit-Code 2 erwartet"
  expect "--portio braucht den Namen oder Pfad einer Port-Bibliothek"
  "$QXCTL" --portio '' info >"$work/out" 2>&1
  [ $? -eq 2 ] || fail "qxctl: Exit-Code 2 erwartet"
  expect "--portio braucht den Namen oder Pfad einer Port-Bibliothek"
  ;;
qxctl-signals-keep-files)
  # SIGTERM and SIGKILL during a dump into an old file: the old file stays whole, nothing is
  # left beside it.
  echo alt >"$work/dump.txt"
  for sig in TERM KILL; do
    "$QXCTL" --simulate dump flash -o "$work/dump.txt" >"$work/out" 2>&1 &
    pid=$!
    sleep 1
    kill -$sig $pid
    wait $pid
    rc=$?
    [ "$(cat "$work/dump.txt")" = alt ] || fail "SIG$sig: die alte Datei ist verändert"
    [ "$(ls -A "$work" | grep -c dump)" -eq 1 ] || fail "SIG$sig: Reste neben der Datei: $(ls -A "$work")"
  done
  ;;
*) fail "unbekannter Fall $case" ;;
esac
echo "ok: $case"
