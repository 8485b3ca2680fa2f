// genera_linea_prova LENGTH_M DIR: writes DIR/Prova_linea.txt and
// DIR/Prova_1-.txt, a made-up scenario LENGTH_M metres long.
#include <charconv>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_system.h"
#include "platform/piattaforma.h"
#include "platform/stati_uscita.h"
#include "tools/comune/esecutore.h"
#include "tools/genera_linea/genera_linea.h"

namespace {

bool leggi_lunghezza(std::string_view testo, std::int32_t& lunghezza) {
  const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), lunghezza);
  return errore == std::errc() && fine == testo.data() + testo.size();
}

int genera_in_cartella(std::span<const std::string> argomenti, std::ostream& errori) {
  std::int32_t lunghezza = 0;
  if (argomenti.size() != 2 || !leggi_lunghezza(argomenti[0], lunghezza)) {
    errori << "uso: genera_linea_prova LUNGHEZZA_M CARTELLA\n";
    return piattaforma::uscita_uso;
  }
  genera_linea::scenario_prova s;
  const piattaforma::esito generato = genera_linea::genera(lunghezza, s);
  // A length the generator refuses is a wrong command line.
  if (!generato.riuscito()) {
    errori << generato.messaggio() << "\n";
    return piattaforma::uscita_uso;
  }
  piattaforma::file_system& fs = piattaforma::sistema_reale().file();
  const std::string& cartella = argomenti[1];
  for (const auto& [nome, testo] : {std::pair{"/Prova_linea.txt", &s.linea}, std::pair{"/Prova_1-.txt", &s.treno}}) {
    const piattaforma::esito e = piattaforma::sostituisci_file(fs, cartella + nome, *testo);
    if (!e.riuscito()) {
      errori << e.messaggio() << "\n";
      return piattaforma::uscita_errore;
    }
  }
  return piattaforma::uscita_riuscita;
}

}  // namespace

int main(int argc, char** argv) {
  return comune::esegui_processo(
      "genera_linea_prova", argc, argv,
      [](std::span<const std::string> argomenti, std::ostream& uscita, std::ostream& errori) {
        return comune::esegui_programma("genera_linea_prova", uscita, errori,
                                        [&] { return genera_in_cartella(argomenti, errori); });
      });
}
