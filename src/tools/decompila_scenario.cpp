#include "platform/piattaforma.h"
#include "tools/comune/esecutore.h"
#include "tools/decompila/esegui_decompila.h"

int main(int argc, char** argv) {
  return comune::esegui_processo(
      "decompila_scenario", argc, argv,
      [](std::span<const std::string> argomenti, std::ostream& uscita, std::ostream& errori) {
        return decompila::esegui_decompila(argomenti, piattaforma::sistema_reale().file(), uscita, errori);
      });
}
