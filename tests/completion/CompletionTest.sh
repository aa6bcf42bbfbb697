#!/usr/bin/env bash
# Runs the completion functions of qxctl and qxdsp in bash, as bash calls them on <Tab>, and
# checks what they offer. Usage: CompletionTest.sh COMPLETION_FOLDER
set -u
folder=$1
source /usr/share/bash-completion/bash_completion || { echo "bash-completion fehlt"; exit 1; }
source "$folder/qxctl"
source "$folder/qxdsp"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/appdata/Quietrix/Parameter" "$work/cwd/sub"
touch "$work/appdata/Quietrix/Parameter/WerkNode.par" "$work/appdata/Quietrix/Parameter/Tisch 2Node.par" \
      "$work/appdata/Quietrix/Parameter/notes.txt" "$work/cwd/neu.dsp" "$work/cwd/ALT.DSP" "$work/cwd/code.bin" \
      "$work/cwd/satz.par"
export APPDATA=$work/appdata
cd "$work/cwd" || exit 1

cases=0
failures=0
# Splits the line into words as bash does for completion ('=' is a word of its own) and calls
# the function the way complete -F does.
offered() {
  local function=$1 line=$2
  COMP_LINE=$line
  COMP_POINT=${#line}
  # A backslash keeps a blank inside its word, and the word keeps the backslash, as in bash.
  local spaced=${line//=/ = }
  spaced=${spaced//\\ /$'\x01'}
  read -ra COMP_WORDS <<<"$spaced"
  COMP_WORDS=("${COMP_WORDS[@]//$'\x01'/\\ }")
  [[ $line == *" " || $line == *= ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '
}
expect() {
  local function=$1 line=$2 want=$3 got
  cases=$((cases + 1))
  got=$(offered "$function" "$line")
  if [[ $got != "$want" ]]; then
    echo "FEHLER: \"$line\" bietet [$got] statt [$want]"
    failures=$((failures + 1))
  fi
}

expect _qxctl "qxctl " "check dump flash get info live load-set primary save-set serial set test"
expect _qxctl "qxctl --j" "--json"
expect _qxctl "qxctl set agc=" "Aus Ein"
expect _qxctl "qxctl set vox-h" "vox-haltezeit="
expect _qxctl "qxctl set mikrofonauswahl=Mikro1\\ o" "Mikro1\\ oder\\ Mikro2"
expect _qxctl "qxctl set gala-anhebung=+" "+12dB +20dB +\\ 6dB"
expect _qxctl "qxctl --simulate --json set gala-kopplung=Gr" "Groß Groß+"
expect _qxctl "qxctl set ausgang=" ""
expect _qxctl "qxctl --port 378 get ag" "agc"
expect _qxctl "qxctl --port=378 get ag" "agc"
expect _qxctl "qxctl live --count 3 --" "--count --help --json --log --port --portio --simulate --trace --version --yes"
expect _qxctl "qxctl --log x.csv " "check dump flash get info live load-set primary save-set serial set test"
expect _qxctl "qxctl test " "checksum length memory prg-compare tmp-compare"
expect _qxctl "qxctl dump " "-o flash memory"
expect _qxctl "qxctl load-set " "Tisch\\ 2 Werk satz.par sub"
expect _qxctl "qxctl --yes flash " "ALT.DSP neu.dsp sub"
expect _qxctl "qxctl --portio " "parport sim sub"
expect _qxctl "qxctl get agc --j" "--json"
expect _qxctl "qxctl --yes flash neu.dsp --si" "--simulate"
expect _qxctl "qxctl set --f" "--file"
expect _qxctl "qxctl --json live --c" "--count"
expect _qxctl "qxctl check --c" "--count"
expect _qxctl "qxctl dump flash -" "--help --json --log --port --portio --simulate --trace --version --yes -o"
expect _qxctl "qxctl dump flash -o " "ALT.DSP code.bin neu.dsp satz.par sub"
expect _qxctl "qxctl get -- --j" ""
expect _qxctl "qxctl --log x.csv -- get ag" "agc"
expect _qxdsp "qxdsp " "--help --version constants info pack"
expect _qxdsp "qxdsp pack code.bin out.dsp --t" "--type"
expect _qxdsp "qxdsp info " "ALT.DSP neu.dsp sub"

echo "$((cases - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
