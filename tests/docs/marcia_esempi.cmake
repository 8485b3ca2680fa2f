# The examples of docs/marcia.md, run as the guide shows them on docs/esempio:
# the running times it prints, the page with the run's graphs, and the
# timetable's warnings once the documents file has the entries it shows.
#   -DSORGENTE=<project folder>  -DLAVORO=<scratch folder>  -DCOMPILA=<compila_scenario>
#   -DESAMINA=<esamina_scenario>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../processo_comune.cmake)

file(REMOVE_RECURSE "${LAVORO}")
file(MAKE_DIRECTORY "${LAVORO}/docs")
file(COPY "${SORGENTE}/docs/esempio" DESTINATION "${LAVORO}/docs")
set(cartella_esecuzione "${LAVORO}")
file(READ "${SORGENTE}/docs/marcia.md" guida)

# The guide's commands of a program on lines of their own, as lists of arguments, in order.
function(comandi_della_guida programma risultato)
  string(REGEX MATCHALL "\n    ${programma} [^\n]+" righe "${guida}")
  if(righe STREQUAL "")
    message(FATAL_ERROR "the guide shows no command of ${programma}")
  endif()
  set(comandi)
  foreach(riga IN LISTS righe)
    string(STRIP "${riga}" riga)
    string(REPLACE ";" "\\;" riga "${riga}")
    list(APPEND comandi "${riga}")
  endforeach()
  set(${risultato} "${comandi}" PARENT_SCOPE)
endfunction()

function(argomenti_di riga risultato)
  separate_arguments(parti UNIX_COMMAND "${riga}")
  list(REMOVE_AT parti 0)
  set(${risultato} "${parti}" PARENT_SCOPE)
endfunction()

# A block of the guide by its info string.
function(blocco_della_guida nome risultato)
  string(REGEX MATCH "```${nome}\n([^`]*)```" trovato "${guida}")
  if(trovato STREQUAL "")
    message(FATAL_ERROR "the guide shows no ${nome} block")
  endif()
  set(${risultato} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Fails unless a program's text `detto` is the guide's block `nome`: both UTF-8.
function(come_la_guida nome detto chi)
  blocco_della_guida(${nome} mostrato)
  if(NOT detto STREQUAL mostrato)
    message(FATAL_ERROR "the guide shows\n${mostrato}\nbut ${chi}\n${detto}")
  endif()
endfunction()

comandi_della_guida(compila_scenario compilazioni)
comandi_della_guida(esamina_scenario esami)
list(GET compilazioni 0 compila_prima)
list(GET compilazioni 1 compila_orari)
list(GET esami 0 esamina_testo)
list(GET esami 1 esamina_pagina)

argomenti_di("${compila_prima}" argomenti)
esegui(0 "${COMPILA}" ${argomenti})

argomenti_di("${esamina_testo}" argomenti)
esegui(0 "${ESAMINA}" ${argomenti})
come_la_guida(marcia "${uscita}" "esamina_scenario --marcia prints")

argomenti_di("${esamina_pagina}" argomenti)
esegui(0 "${ESAMINA}" ${argomenti})
list(FIND argomenti "--html" dove)
math(EXPR dove "${dove} + 1")
list(GET argomenti ${dove} pagina)
file(READ "${LAVORO}/${pagina}" testo_pagina)
if(NOT testo_pagina MATCHES "\"marcia\":{" OR NOT testo_pagina MATCHES "\"orari\":\\[")
  message(FATAL_ERROR "the page of ${esamina_pagina} carries no run")
endif()

# Without the guide's entries the example keeps its timetable: no warning.
argomenti_di("${compila_orari}" argomenti)
esegui(0 "${COMPILA}" ${argomenti})
if(NOT errori STREQUAL "")
  message(FATAL_ERROR "the example warns before the guide's entries: ${errori}")
endif()
blocco_della_guida(dati voci)
file(APPEND "${LAVORO}/docs/esempio/Colle_Alto_101_documenti.txt" "${voci}")
esegui(0 "${COMPILA}" ${argomenti})
come_la_guida(avvisi "${errori}" "compila_scenario --orari says")
