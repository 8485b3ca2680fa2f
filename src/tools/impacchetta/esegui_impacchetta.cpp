#include "tools/impacchetta/esegui_impacchetta.h"

#include <optional>
#include <string>
#include <vector>

#include "documents/dati_autore.h"
#include "formato/nomi_file.h"
#include "formato/pacchetto.h"
#include "platform/cartella_riservata.h"
#include "platform/piattaforma.h"
#include "tools/comune/compilazione_autore.h"
#include "tools/comune/documenti_autore.h"
#include "tools/comune/esecutore.h"
#include "tools/comune/rapporto.h"
#include "tools/comune/uscite_vietate.h"
#include "tools/impacchetta/argomenti_impacchetta.h"

namespace strumento_impacchetta {
namespace {

constexpr const char* programma = "impacchetta_scenario";

std::string percorso_installatore(const std::string& cartella, piattaforma_installatore per) {
  const bool windows = per == piattaforma_installatore::windows;
  return piattaforma::unisci_percorso(cartella, std::string(nome_installatore) + (windows ? ".exe" : ""));
}

std::string come_averlo(piattaforma_installatore per) {
  if (per == piattaforma_installatore::windows) {
    return "la build per Linux lo costruisce quando trova MinGW-w64 (pacchetto g++-mingw-w64-x86-64); "
           "oppure va copiato qui da build/windows/ dopo `cmake --workflow --preset windows`";
  }
  return "si costruisce con il progetto per Linux, dove `cmake --install` lo mette accanto a impacchetta_scenario";
}

// One of the five files, and the generated document that stands in for it when it is missing.
struct file_scenario {
  const std::string& percorso;
  std::string& testo;
  std::string documenti::documenti_generati::*generato;  // none for a description
};

// The scenario compiled as the installer will compile it, its diagnostics
// shown. Nothing, said on `errori`, when it may not be packed: an error, or a
// warning the player could not fix unless the author accepts it.
std::optional<comune::compilazione_autore> compila_da_impacchettare(piattaforma::file_system& fs, const richiesta& r,
                                                                    const formato::nomi_file& nomi,
                                                                    std::ostream& errori) {
  const comune::scenario_autore scenario{nomi.linea_txt, nomi.treno_txt, r.nome_base, r.codice_treno, true};
  comune::compilazione_autore c = comune::compila_autore(fs, scenario);
  std::size_t avvisi = 0;
  for (comune::diagnostico& d : c.diagnostiche) {
    if (d.tipo != comune::diagnostico::livello::avviso) continue;
    ++avvisi;
    d.rigoroso = !r.accetta_avvisi;
  }
  comune::mostra_diagnostiche(fs, c.diagnostiche, programma, errori);
  if (!c.riuscita()) {
    comune::fallisci(errori, programma, "lo scenario non si compila: nessun installatore scritto");
    return std::nullopt;
  }
  if (avvisi > 0 && !r.accetta_avvisi) {
    comune::fallisci(errori, programma,
                     std::to_string(avvisi) + (avvisi == 1 ? " avviso" : " avvisi") +
                         ", che il giocatore non potrebbe correggere: nessun installatore scritto "
                         "(--accetta-avvisi per impacchettarlo lo stesso)");
    return std::nullopt;
  }
  return c;
}

int impacchetta(const richiesta& r, piattaforma::sistema& sistema, std::ostream& uscita, std::ostream& errori) {
  std::string cartella_programmi;
  const piattaforma::esito trovata = sistema.cartella_programma(cartella_programmi);
  if (!trovata.riuscito()) return comune::fallisci(errori, programma, trovata.messaggio());
  piattaforma::file_system& fs = sistema.file();
  const std::string base = percorso_installatore(cartella_programmi, r.per);
  const formato::nomi_file nomi = formato::forma_nomi(r.cartella, r.nome_base, r.codice_treno);
  const std::string dati_autore =
      piattaforma::unisci_percorso(r.cartella, documenti::nome_dati_autore(r.nome_base, r.codice_treno));
  // The installer must not take the place of what it is made from.
  constexpr std::string_view da_impacchettare = "uno dei file da impacchettare";
  const comune::file_nominato ingressi[] = {{da_impacchettare, nomi.linea_txt},
                                            {da_impacchettare, nomi.treno_txt},
                                            {da_impacchettare, nomi.note_txt},
                                            {da_impacchettare, nomi.rallentamenti_txt},
                                            {da_impacchettare, nomi.scheda_txt},
                                            {da_impacchettare, dati_autore},
                                            {da_impacchettare, base}};
  const comune::file_nominato uscita_installatore[] = {{"--output", r.uscita}};
  if (const auto vietate = comune::uscite_vietate(fs, ingressi, uscita_installatore)) {
    return comune::errore_uso(errori, programma, *vietate, testo_uso());
  }
  // The installer's folder, held for the whole run as every run that writes there holds it.
  piattaforma::cartella_riservata riservata;
  const piattaforma::esito presa = riservata.prendi(fs, piattaforma::cartella_di(r.uscita), {&r.uscita, 1});
  if (!presa.riuscito()) return comune::fallisci(errori, programma, presa.messaggio());

  if (!fs.esiste(base)) return comune::fallisci(errori, programma, "manca " + base + ": " + come_averlo(r.per));

  const std::optional<comune::compilazione_autore> compilata = compila_da_impacchettare(fs, r, nomi, errori);
  if (!compilata) return piattaforma::uscita_errore;
  const comune::compilazione_autore& c = *compilata;

  formato::testi_scenario testi{r.nome_base, r.codice_treno, {}, {}, {}, {}, {}};
  using documenti::documenti_generati;
  const file_scenario file[] = {
      {nomi.linea_txt, testi.linea, nullptr},
      {nomi.treno_txt, testi.treno, nullptr},
      {nomi.note_txt, testi.note, &documenti_generati::note},
      {nomi.rallentamenti_txt, testi.rallentamenti, &documenti_generati::rallentamenti},
      {nomi.scheda_txt, testi.scheda, &documenti_generati::scheda},
  };
  std::vector<std::string> generati;
  comune::documenti_autore documenti;
  for (const file_scenario& f : file) {
    if (f.generato == nullptr || fs.esiste(f.percorso)) {
      // Nothing from outside the folder goes into the installer through a link.
      const piattaforma::esito letto = piattaforma::leggi_dalla_cartella(fs, f.percorso, f.testo);
      if (!letto.riuscito()) return comune::fallisci(errori, programma, letto.messaggio());
      continue;
    }
    // Generated once, for the first document missing.
    if (!documenti.riusciti) {
      std::vector<comune::diagnostico> diagnostiche;
      documenti = comune::prepara_documenti(fs, r.cartella, c.m(), diagnostiche);
      comune::mostra_diagnostiche(fs, diagnostiche, programma, errori);
      if (!documenti.riusciti) return comune::fallisci(errori, programma, "nessun installatore scritto");
    }
    f.testo = documenti.documenti.*f.generato;
    generati.push_back(f.percorso);
  }

  std::string programma_base;
  const piattaforma::esito letto = fs.leggi(base, programma_base);
  if (!letto.riuscito()) return comune::fallisci(errori, programma, letto.messaggio());
  const std::string installatore = formato::componi_installatore(programma_base, testi);
  const piattaforma::esito scritto = piattaforma::sostituisci_eseguibile(fs, r.uscita, installatore);
  if (!scritto.riuscito()) return comune::fallisci(errori, programma, scritto.messaggio());

  // Said plainly: the generated document goes into the installer, not beside the descriptions.
  for (const std::string& g : generati) uscita << g << ": assente, impacchettato quello generato dalle descrizioni\n";
  const char* per = r.per == piattaforma_installatore::windows ? "Windows" : "Linux";
  uscita << "installatore per " << per << ": " << r.uscita << " (" << installatore.size() << " byte), scenario "
         << r.nome_base << ", treno " << r.codice_treno << "\n";
  return piattaforma::uscita_riuscita;
}

int esegui(std::span<const std::string> argomenti, piattaforma::sistema& sistema, std::ostream& uscita,
           std::ostream& errori) {
  const lettura_argomenti a = leggi_argomenti(argomenti);
  if (!a.da_mostrare.empty()) {
    uscita << a.da_mostrare;
    return piattaforma::uscita_riuscita;
  }
  if (!a.valida) return comune::errore_uso(errori, programma, a.errore, testo_uso());
  return impacchetta(*a.valida, sistema, uscita, errori);
}

}  // namespace

int esegui_impacchetta(std::span<const std::string> argomenti, piattaforma::sistema& sistema, std::ostream& uscita,
                       std::ostream& errori) {
  return comune::esegui_programma(programma, uscita, errori,
                                  [&] { return esegui(argomenti, sistema, uscita, errori); });
}

}  // namespace strumento_impacchetta
