#include "platform/piattaforma.h"
#include "tools/compila/esegui_compila.h"
#include "tools/comune/esecutore.h"

int main(int argc, char** argv) {
  return comune::esegui_processo(
      "compila_scenario", argc, argv,
      [](std::span<const std::string> argomenti, std::ostream& uscita, std::ostream& errori) {
        return strumento_compila::esegui_compila(argomenti, piattaforma::sistema_reale().file(), uscita, errori);
      });
}
