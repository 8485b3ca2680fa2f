#include "platform/piattaforma.h"
#include "tools/comune/esecutore.h"
#include "tools/esamina/riga_comando.h"

int main(int argc, char** argv) {
  return comune::esegui_processo(
      "esamina_scenario", argc, argv,
      [](std::span<const std::string> argomenti, std::ostream& uscita, std::ostream& errori) {
        return strumenti::esegui_esamina(argomenti, piattaforma::sistema_reale().file(), uscita, errori);
      });
}
