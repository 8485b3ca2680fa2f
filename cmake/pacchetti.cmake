# What is installed, and the release packages made of it with CPack: on Linux
# a Debian package (`cmake --workflow --preset pacchetto_deb`), in the Windows
# build a .zip (`cmake --workflow --preset pacchetto_windows`). Both take their
# version from project(), as every program's --version does.
#
# Components: `strumenti`, the author's programs and the two runners beside
# the packer, where it looks for them; `documentazione`, the README, the
# handbook and its example, and on Linux a man page per program; `prodotto`,
# genera_scenario, which writes beside itself and so goes in the .zip alone;
# `sviluppo`, the generator of test scenarios, in no package.

if(WIN32)
  # The .zip unpacks to one folder: the programs beside README.md and docs/,
  # so that the handbook's commands run as written from that folder.
  set(cartella_programmi .)
  set(cartella_documenti .)
else()
  set(cartella_programmi ${CMAKE_INSTALL_BINDIR})
  set(cartella_documenti ${CMAKE_INSTALL_DOCDIR})
endif()

foreach(programma compila_scenario esamina_scenario decompila_scenario impacchetta_scenario importa_scenario
                  installatore_scenario)
  if(TARGET ${programma})
    install(TARGETS ${programma} RUNTIME DESTINATION ${cartella_programmi} COMPONENT strumenti)
  endif()
endforeach()
install(TARGETS genera_scenario RUNTIME DESTINATION ${cartella_programmi} COMPONENT prodotto)
if(TARGET genera_linea_prova)
  install(TARGETS genera_linea_prova RUNTIME DESTINATION ${cartella_programmi} COMPONENT sviluppo)
endif()
if(installatore_windows_costruito)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/installatore_scenario.exe DESTINATION ${cartella_programmi}
    COMPONENT strumenti)
endif()
if(installatore_linux_costruito)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/installatore_scenario DESTINATION ${cartella_programmi}
    COMPONENT strumenti)
endif()

install(FILES README.md DESTINATION ${cartella_documenti} COMPONENT documentazione)
# The handbook (compila_scenario's SARIF logs send an editor to docs/avvisi.md)
# and its example scenario.
install(DIRECTORY docs/ DESTINATION ${cartella_documenti}/docs COMPONENT documentazione
  PATTERN INIZIA_QUI.txt EXCLUDE)
if(WIN32)
  install(FILES docs/INIZIA_QUI.txt DESTINATION . COMPONENT documentazione)
endif()

# A man page per program, made by help2man from its --help and --version.
set(GENERA_MANUALI AUTO CACHE STRING "Make the man pages with help2man (AUTO, ON, OFF)")
set_property(CACHE GENERA_MANUALI PROPERTY STRINGS AUTO ON OFF)
if(NOT CMAKE_CROSSCOMPILING AND NOT WIN32 AND NOT GENERA_MANUALI STREQUAL "OFF" AND TARGET esamina_scenario)
  find_program(programma_help2man help2man)
  if(NOT programma_help2man AND GENERA_MANUALI STREQUAL "ON")
    message(FATAL_ERROR "GENERA_MANUALI is ON but help2man is not installed (Debian's package help2man)")
  endif()
  if(programma_help2man)
    set(manuali)
    foreach(voce
        "compila_scenario=compila le descrizioni di uno scenario nei file per il simulatore"
        "esamina_scenario=mostra, disegna e confronta uno scenario compilato"
        "decompila_scenario=riscrive le descrizioni di uno scenario compilato"
        "impacchetta_scenario=impacchetta uno scenario in un installatore"
        "importa_scenario=abbozza uno scenario da una linea reale dei dati di OpenStreetMap")
      string(FIND "${voce}" "=" uguale)
      string(SUBSTRING "${voce}" 0 ${uguale} programma)
      math(EXPR dopo "${uguale} + 1")
      string(SUBSTRING "${voce}" ${dopo} -1 nome)
      set(pagina ${PROJECT_BINARY_DIR}/manuali/${programma}.1)
      add_custom_command(OUTPUT ${pagina}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/manuali
        # Its words are UTF-8: read in the C locale they would be "??".
        COMMAND ${programma_help2man} --locale=C.UTF-8 --no-info --no-discard-stderr --section=1 --name=${nome}
          --output=${pagina} $<TARGET_FILE:${programma}>
        # -n: no time stamp, so that the same sources make the same package.
        COMMAND gzip -9 -n -f ${pagina}
        DEPENDS ${programma}
        COMMENT "Man page of ${programma}"
        VERBATIM)
      list(APPEND manuali ${pagina}.gz)
    endforeach()
    add_custom_target(manuali ALL DEPENDS ${manuali})
    install(FILES ${manuali} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT documentazione)
  else()
    message(STATUS "help2man not found: no man pages (the Debian package needs them: GENERA_MANUALI=ON)")
  endif()
endif()

set(CPACK_PACKAGE_NAME genera-scenario)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Scenari per un simulatore di guida di treni: compilatore e strumenti dell'autore")
set(CPACK_PACKAGE_CONTACT "${GENERA_MANUTENTORE}")
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL strumenti prodotto documentazione)
  set(CPACK_PACKAGE_FILE_NAME genera_scenario-${PROJECT_VERSION}-windows)
  # One folder, named as the .zip, holds everything.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL strumenti documentazione)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GENERA_MANUTENTORE}")
  # The libraries the programs link, as dpkg-shlibdeps finds them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Importa, scrive, compila, mostra, decompila e impacchetta gli scenari di un\n"
    "simulatore di guida di treni: importa_scenario, compila_scenario,\n"
    "esamina_scenario, decompila_scenario e impacchetta_scenario, con i programmi\n"
    "di base degli installatori per Linux e per Windows. Il manuale e un esempio\n"
    "sono in /usr/share/doc/genera-scenario.")
  string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
endif()
include(CPack)
