#include "platform/piattaforma.h"
#include "tools/comune/esecutore.h"
#include "tools/importa/esegui_importa.h"

int main(int argc, char** argv) {
  return comune::esegui_processo(
      "importa_scenario", argc, argv,
      [](std::span<const std::string> argomenti, std::ostream& uscita, std::ostream& errori) {
        return importa::esegui_importa(argomenti, piattaforma::sistema_reale().file(), uscita, errori);
      });
}
