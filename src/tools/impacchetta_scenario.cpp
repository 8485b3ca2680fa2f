#include "platform/piattaforma.h"
#include "tools/comune/esecutore.h"
#include "tools/impacchetta/esegui_impacchetta.h"

int main(int argc, char** argv) {
  return comune::esegui_processo(
      "impacchetta_scenario", argc, argv,
      [](std::span<const std::string> argomenti, std::ostream& uscita, std::ostream& errori) {
        return strumento_impacchetta::esegui_impacchetta(argomenti, piattaforma::sistema_reale(), uscita, errori);
      });
}
