# What the programs print reads as UTF-8, accents as letters: every program's
# help, a listing of a scenario whose names have accented letters, and a
# diagnostic that quotes one. The real programs, their output sent to a file
# (a pipe or a file on Windows as on Linux), each byte decoded strictly.
#   -DCOMPILA -DESAMINA -DDECOMPILA -DIMPACCHETTA -DIMPORTA=<programs>  -DSORGENTE=<project folder>
#   -DLAVORO=<scratch folder>  [-DEMULATORE=<runner>]
cmake_minimum_required(VERSION 3.25)
unset(ENV{DISPLAY})

file(REMOVE_RECURSE "${LAVORO}")
file(MAKE_DIRECTORY "${LAVORO}")

find_program(iconv iconv REQUIRED)

# Runs a program with its outputs in files; `testo` is what it printed there
# (`quale`: uscita or errori), once `iconv` has found every byte strict UTF-8.
function(stampa stato_atteso quale)
  execute_process(COMMAND ${EMULATORE} ${ARGN} WORKING_DIRECTORY "${LAVORO}"
    OUTPUT_FILE "${LAVORO}/uscita" ERROR_FILE "${LAVORO}/errori" RESULT_VARIABLE stato)
  file(READ "${LAVORO}/${quale}" letto)
  if(NOT stato EQUAL stato_atteso)
    file(READ "${LAVORO}/errori" errori)
    message(FATAL_ERROR "exit status ${stato}, expected ${stato_atteso}: ${ARGN}\n${errori}")
  endif()
  execute_process(COMMAND ${iconv} -f UTF-8 -t UTF-32LE "${LAVORO}/${quale}" OUTPUT_QUIET
    RESULT_VARIABLE non_utf8 ERROR_VARIABLE perche)
  if(NOT non_utf8 EQUAL 0)
    message(FATAL_ERROR "${ARGN}: the ${quale} is not UTF-8 (${perche}):\n${letto}")
  endif()
  set(testo "${letto}" PARENT_SCOPE)
endfunction()

function(contiene testo atteso)
  string(FIND "${testo}" "${atteso}" dove)
  if(dove EQUAL -1)
    message(FATAL_ERROR "'${atteso}' not found in:\n${testo}")
  endif()
endfunction()

foreach(voce "${COMPILA};già" "${ESAMINA};velocità" "${DECOMPILA};già" "${IMPACCHETTA};è" "${IMPORTA};già")
  list(GET voce 0 programma)
  list(GET voce 1 parola)
  stampa(0 uscita "${programma}" --help)
  contiene("${testo}" "${parola}")
endforeach()

# The handbook's example with names the single-byte files hold as C0 and C8,
# and a keyword with E0.
string(ASCII 192 a_grave_maiuscola)
string(ASCII 200 e_grave_maiuscola)
string(ASCII 224 a_grave)
file(READ "${SORGENTE}/docs/esempio/Colle_Alto_linea.txt" linea)
file(READ "${SORGENTE}/docs/esempio/Colle_Alto_101-.txt" treno)
string(REPLACE "SANT'ANNA" "SANT'ANNA DELLA CITT${a_grave_maiuscola}" treno "${treno}")
string(REPLACE "(del Colle )" "(PI${e_grave_maiuscola} ALTO)" linea "${linea}")
file(WRITE "${LAVORO}/Citta_linea.txt" "${linea}")
file(WRITE "${LAVORO}/Citta_101-.txt" "${treno}")
stampa(0 uscita "${COMPILA}" Citta_linea.txt Citta_101-.txt)
contiene("${testo}" "indicatori di velocità")
stampa(0 uscita "${ESAMINA}" . Citta 101)
contiene("${testo}" "SANT'ANNA DELLA CITTÀ")
contiene("${testo}" "(PIÈ ALTO)")
# The run's table, its title and a station's name.
stampa(0 uscita "${ESAMINA}" . Citta 101 --marcia)
contiene("${testo}" "Marcia più veloce del treno 101")
contiene("${testo}" "SANT'ANNA DELLA CITTÀ")

# A keyword with an accent, quoted back by its warning, and an error after it.
string(REPLACE "[rallentamenti]" "c${a_grave}bina, 3\r\n[rallentamenti]" sbagliato "${treno}")
string(REPLACE "segnale,    5500," "segnale,    1650," sbagliato "${sbagliato}")
file(WRITE "${LAVORO}/Citta_101-.txt" "${sbagliato}")
stampa(1 errori "${COMPILA}" Citta_linea.txt Citta_101-.txt)
contiene("${testo}" "voce 'càbina' non riconosciuta")
contiene("${testo}" "c'è già il segnale")
contiene("${testo}" "i file già presenti")
