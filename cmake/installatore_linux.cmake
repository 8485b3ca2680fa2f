# The Linux runner of impacchetta_scenario --linux, built for the build
# machine beside the Windows programs, so that the Windows packer makes both
# kinds of installer as the Linux one does.
set(installatore_linux_costruito OFF)
if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_HOST_UNIX)
  return()
endif()

find_program(compilatore_linux NAMES g++ c++ NO_CMAKE_FIND_ROOT_PATH)
if(NOT compilatore_linux)
  message(FATAL_ERROR "the Windows build packs Linux installers too: it needs the build machine's g++ "
    "for installatore_scenario")
endif()

include(ExternalProject)
set(cartella_linux ${PROJECT_BINARY_DIR}/installatore_linux)
set(argomenti_linux
  -DCMAKE_CXX_COMPILER=${compilatore_linux}
  -DCMAKE_BUILD_TYPE=Release
  -DGENERA_TEST=OFF
  -DGENERA_STRUMENTI=OFF
  -DGENERA_SOLO_PRODOTTO=ON
  -DGENERA_INSTALLATORE_WINDOWS=OFF
  -DGENERA_AVVISI_COME_ERRORI=${GENERA_AVVISI_COME_ERRORI})
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND argomenti_linux -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(costruzione_linux $(MAKE) installatore_scenario)
else()
  set(costruzione_linux ${CMAKE_COMMAND} --build ${cartella_linux} --target installatore_scenario)
endif()
ExternalProject_Add(installatore_linux
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${cartella_linux}
  CMAKE_ARGS ${argomenti_linux}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  BUILD_COMMAND ${costruzione_linux}
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different ${cartella_linux}/installatore_scenario
    ${PROJECT_BINARY_DIR}/installatore_scenario
  BUILD_ALWAYS ON)
set(installatore_linux_costruito ON)
