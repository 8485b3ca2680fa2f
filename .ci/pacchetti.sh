#!/usr/bin/env bash
# The release packages as an author gets them. The README's two commands make
# them; the .deb is installed on this machine and every program is run from
# /usr/bin; the .zip is unpacked into a folder whose path has a space and an
# accented letter, and the same is run there under Wine: each program's
# --version, then the handbook's example compiled, looked at, decompiled and
# packed, and the installer run in a player's folder. What the Windows
# programs write must be byte for byte what the Linux ones wrote.
set -euo pipefail
exec </dev/null
radice=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$radice"

passo() { printf '\n== pacchetti: %s\n' "$*"; }
fallisci() {
  printf 'pacchetti: ERRORE: %s\n' "$*" >&2
  exit 1
}

versione=$(sed -n 's/^project(genera_scenario VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$versione" ] || fallisci "la versione non si legge da CMakeLists.txt"
lavoro=$(mktemp -d)
installato=false
termina() {
  if $installato; then apt-get remove -y -q genera-scenario >/dev/null || true; fi
  wineserver -k 2>/dev/null || true
  rm -rf "$lavoro"
}
trap termina EXIT

# The README's command for each package, run as it is written there.
comando_readme() {
  local comando="./prepara.sh --pacchetti && cmake --workflow --preset $1"
  grep -qxF "    $comando" README.md || fallisci "il README non dà più il comando: $comando"
  eval "$comando"
}

# One author's session in the folder $1, with the programs run as $2...
# (a folder of programs, or none for the PATH; "wine" before them, or not).
# `esempio` must hold docs/esempio.
sessione() {
  local cartella=$1 programmi=$2 emulatore=$3 estensione=$4 altro=$5
  local p uscita
  cd "$cartella"
  for p in compila_scenario esamina_scenario decompila_scenario impacchetta_scenario importa_scenario; do
    uscita=$($emulatore "$programmi$p$estensione" --version)
    [ "$uscita" = "$p $versione" ] || fallisci "$p --version dice '$uscita', non '$p $versione'"
  done
  echo "--version: $versione per tutti e cinque"
  $emulatore "${programmi}compila_scenario$estensione" docs/esempio/Colle_Alto_linea.txt \
    docs/esempio/Colle_Alto_101-.txt --documenti --strict --output mio_scenario >/dev/null
  uscita=$($emulatore "${programmi}esamina_scenario$estensione" mio_scenario Colle_Alto 101 --svg colle_alto.svg)
  [ "$uscita" = "disegno scritto: colle_alto.svg" ] || fallisci "esamina_scenario --svg dice: $uscita"
  $emulatore "${programmi}esamina_scenario$estensione" mio_scenario Colle_Alto 101 --html colle_alto.html >/dev/null
  $emulatore "${programmi}esamina_scenario$estensione" mio_scenario Colle_Alto 101 >elenco.txt
  $emulatore "${programmi}decompila_scenario$estensione" mio_scenario Colle_Alto 101 --output descrizioni >/dev/null
  $emulatore "${programmi}compila_scenario$estensione" descrizioni/Colle_Alto_linea.txt \
    descrizioni/Colle_Alto_101-.txt --output ricompilato >/dev/null
  for f in Colle_Alto_linea.dat Colle_Alto_101.sim Colle_Alto_101.dat; do
    cmp mio_scenario/$f ricompilato/$f || fallisci "decompilato e ricompilato, $f non è più lo stesso"
  done
  mkdir -p giocatore altro
  $emulatore "${programmi}impacchetta_scenario$estensione" docs/esempio Colle_Alto 101 \
    --output "giocatore/Installa_Colle_Alto$estensione" >/dev/null
  $emulatore "${programmi}impacchetta_scenario$estensione" docs/esempio Colle_Alto 101 \
    --output "altro/Installa_Colle_Alto" "--$altro" >/dev/null
  (cd giocatore && $emulatore "./Installa_Colle_Alto$estensione") || fallisci "l'installatore non termina con 0"
  for f in Colle_Alto_linea.dat Colle_Alto_101.sim Colle_Alto_101.dat Colle_Alto_101_scheda_treno.txt \
    Colle_Alto_101_rallentamenti.txt Colle_Alto_101_note.txt; do
    cmp "giocatore/$f" "mio_scenario/$f" || fallisci "l'installatore ha scritto $f diverso da compila_scenario"
  done
  echo "compilato, disegnato, decompilato e ricompilato uguale, impacchettato e installato"
  cd "$radice"
}

passo "pacchetto Debian (il comando del README)"
comando_readme pacchetto_deb
deb=build/pacchetto_deb/genera-scenario_${versione}_amd64.deb
[ -f "$deb" ] || fallisci "manca $deb"
dpkg-deb --info "$deb" | grep -E 'Package|Version|Depends'
passo "installo $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb" >/dev/null
installato=true
for p in compila_scenario esamina_scenario decompila_scenario impacchetta_scenario importa_scenario \
  installatore_scenario installatore_scenario.exe; do
  [ -x "/usr/bin/$p" ] || fallisci "il pacchetto non mette $p in /usr/bin"
done
for p in compila_scenario esamina_scenario decompila_scenario impacchetta_scenario importa_scenario; do
  man -w "$p" >/dev/null || fallisci "manca la pagina di manuale di $p"
done
linux="$lavoro/linux"
mkdir -p "$linux/docs"
cp -r /usr/share/doc/genera-scenario/docs/esempio "$linux/docs/"
sessione "$linux" /usr/bin/ "" "" windows

passo "pacchetto per Windows (il comando del README)"
comando_readme pacchetto_windows
zip=build/pacchetto_windows/genera_scenario-${versione}-windows.zip
[ -f "$zip" ] || fallisci "manca $zip"
export WINEPREFIX="$lavoro/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
timeout 600 wineboot -i >/dev/null 2>&1 || fallisci "wineboot non ha creato il prefisso"
cartella_zip="$lavoro/Scenari è/programmi di prova"
mkdir -p "$cartella_zip"
python3 -m zipfile -e "$zip" "$cartella_zip"
windows="$cartella_zip/genera_scenario-${versione}-windows"
for f in INIZIA_QUI.txt README.md docs/autori.md genera_scenario.exe installatore_scenario.exe installatore_scenario; do
  [ -f "$windows/$f" ] || fallisci "il .zip non ha $f"
done
passo "i programmi del .zip sotto Wine, in $windows"
sessione "$windows" ./ wine .exe linux

passo "i comandi di INIZIA_QUI.txt, come vi sono scritti, sotto Wine"
# In a folder of their own, unpacked afresh, as an author new to them starts.
nuovo="$lavoro/Scenari è/da capo"
mkdir -p "$nuovo"
python3 -m zipfile -e "$zip" "$nuovo"
(
  cd "$nuovo/genera_scenario-${versione}-windows"
  eseguiti=0
  while read -r -a comando; do
    wine "${comando[0]}.exe" "${comando[@]:1}" >/dev/null || fallisci "INIZIA_QUI.txt: ${comando[*]} non riesce"
    eseguiti=$((eseguiti + 1))
  done < <(sed -n 's/^  \([a-z]*_scenario \)/\1/p' INIZIA_QUI.txt | tr -d '\r')
  [ "$eseguiti" -eq 4 ] || fallisci "INIZIA_QUI.txt: $eseguiti comandi trovati, non 4"
  [ -f colle_alto.html ] && [ -f Installa_Colle_Alto.exe ] || fallisci "INIZIA_QUI.txt: la pagina o l'installatore mancano"
  echo "i $eseguiti comandi riescono"
)

passo "i file scritti sotto Wine sono quelli di Linux"
for f in mio_scenario/Colle_Alto_linea.dat mio_scenario/Colle_Alto_101.sim mio_scenario/Colle_Alto_101.dat \
  mio_scenario/Colle_Alto_101_scheda_treno.txt mio_scenario/Colle_Alto_101_rallentamenti.txt \
  mio_scenario/Colle_Alto_101_note.txt colle_alto.svg colle_alto.html \
  descrizioni/Colle_Alto_linea.txt descrizioni/Colle_Alto_101-.txt; do
  cmp "$linux/$f" "$windows/$f" || fallisci "$f scritto sotto Wine differisce da quello di Linux"
done
# The listing names its files each system's way: mio_scenario\ on Windows.
cmp <(tr '\\' / <"$windows/elenco.txt") "$linux/elenco.txt" ||
  fallisci "l'elenco di esamina_scenario sotto Wine differisce da quello di Linux, separatori a parte"
echo "identici"
passo "pacchetti riusciti"
