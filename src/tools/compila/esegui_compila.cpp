#include "tools/compila/esegui_compila.h"

#include "formato/nomi_file.h"
#include "platform/cartella_riservata.h"
#include "platform/terminale.h"
#include "tools/compila/argomenti.h"
#include "tools/compila/nomi_sorgenti.h"
#include "tools/compila/nuovo_scenario.h"
#include "tools/compila/riepilogo.h"
#include "tools/compila/sarif.h"
#include "tools/compila/scrittura_uscite.h"
#include "tools/compila/spiega_errore.h"
#include "tools/comune/compilazione_autore.h"
#include "tools/comune/documenti_autore.h"
#include "tools/comune/esecutore.h"
#include "tools/comune/rapporto.h"

namespace strumento_compila {
namespace {

constexpr const char* programma = "compila_scenario";

std::string contati(std::size_t n, const char* uno, const char* molti) {
  return std::to_string(n) + " " + (n == 1 ? uno : molti);
}

// Editors find files by absolute URI; a name that cannot be made absolute is kept as it is.
std::string assoluto(const std::string& percorso) {
  std::string intero;
  return piattaforma::percorso_assoluto(percorso, intero).riuscito() ? intero : percorso;
}

piattaforma::esito scrivi_sarif(piattaforma::file_system& fs, const std::string& percorso,
                                const std::vector<comune::diagnostico>& d) {
  const programma_sarif chi{programma, VERSIONE_PROGETTO, URI_INFORMAZIONI};
  return piattaforma::sostituisci_file(fs, percorso, sarif(d, chi, assoluto));
}

// What the run tells about itself once the diagnostics are out: the files written, or why none was.
struct esito_scrittura {
  int stato = piattaforma::uscita_riuscita;
  std::vector<std::string> scritti;
};

esito_scrittura scrivi(const richiesta& r, const formato::nomi_file& nomi, const std::string& cartella,
                       piattaforma::file_system& fs, const comune::compilazione_autore& c,
                       const comune::documenti_autore& d, std::ostream& errori) {
  esito_scrittura e;
  if (r.solo_verifica) {
    const piattaforma::esito scrivibile = fs.cartella_scrivibile(cartella);
    if (!scrivibile.riuscito())
      e.stato = comune::fallisci(errori, programma, "la cartella non si potrebbe scrivere: " + scrivibile.messaggio());
    return e;
  }
  piattaforma::esito scritto = fs.crea_cartella(cartella);
  if (scritto.riuscito()) scritto = scrivi_uscite(fs, nomi, *c.esito.pulito(), r.documenti ? &d.documenti : nullptr);
  if (!scritto.riuscito()) {
    e.stato = comune::fallisci(errori, programma, scritto.messaggio());
    return e;
  }
  if (!r.senza_tracciato) e.scritti.push_back(nomi.tracciato_dat);
  e.scritti.push_back(nomi.tabella_sim);
  e.scritti.push_back(nomi.celle_dat);
  if (r.documenti) e.scritti.insert(e.scritti.end(), {nomi.scheda_txt, nomi.rallentamenti_txt, nomi.note_txt});
  return e;
}

int compila(const richiesta& r, const nomi_sorgenti& n, piattaforma::file_system& fs, std::ostream& uscita,
            std::ostream& errori) {
  const std::string cartella = r.cartella_uscita.value_or(n.cartella);
  const formato::nomi_file nomi = formato::forma_nomi(cartella, n.nome_base, n.codice_treno);
  // Held from before the compile to after the last file: another run writing
  // this folder finishes first, or this one stops having touched nothing.
  piattaforma::cartella_riservata riservata;
  if (!r.solo_verifica) {
    const piattaforma::esito presa = riservata.prendi(fs, cartella, uscite_di(r, nomi));
    if (!presa.riuscito()) return comune::fallisci(errori, programma, presa.messaggio());
  }
  const comune::scenario_autore scenario{r.linea, r.treno, n.nome_base, n.codice_treno, !r.senza_tracciato};
  comune::compilazione_autore c = comune::compila_autore(fs, scenario);
  comune::documenti_autore d;
  bool documenti_falliti = false;
  if (c.riuscita() && r.documenti) {
    d = comune::prepara_documenti(fs, n.cartella, c.m(), c.diagnostiche);
    documenti_falliti = !d.riusciti;
  }
  std::size_t avvisi = 0;
  for (comune::diagnostico& x : c.diagnostiche) {
    if (x.tipo != comune::diagnostico::livello::avviso) continue;
    ++avvisi;
    if (r.rigoroso) x.rigoroso = true;
  }

  comune::mostra_diagnostiche(fs, c.diagnostiche, programma, errori);
  if (c.errori_taciuti > 0)
    errori << programma << ": e altri " << contati(c.errori_taciuti, "errore", "errori") << "\n";
  if (r.sarif) {
    const piattaforma::esito scritto = scrivi_sarif(fs, *r.sarif, c.diagnostiche);
    if (!scritto.riuscito()) return comune::fallisci(errori, programma, scritto.messaggio());
  }
  if (!c.riuscita() || documenti_falliti || (r.rigoroso && avvisi > 0)) {
    std::string conto = contati(c.errori + (documenti_falliti ? 1 : 0), "errore", "errori") + ", " +
                        contati(avvisi, "avviso", "avvisi");
    if (r.rigoroso && avvisi > 0) conto += " con --strict";
    return comune::fallisci(
        errori, programma,
        conto + ": nessun file scritto; i file gi\xE0 presenti in " + cartella + " restano come erano");
  }

  const esito_scrittura e = scrivi(r, nomi, cartella, fs, c, d, errori);
  if (e.stato != piattaforma::uscita_riuscita) return e.stato;
  uscita << riepilogo(c.m(), avvisi, e.scritti);
  return piattaforma::uscita_riuscita;
}

int esegui(std::span<const std::string> argomenti, piattaforma::file_system& fs, std::ostream& uscita,
           std::ostream& errori) {
  const lettura_argomenti a = leggi_argomenti(argomenti);
  if (!a.valida) return comune::errore_uso(errori, programma, a.errore, testo_uso());
  const richiesta& r = *a.valida;
  if (r.cosa == richiesta::azione::aiuto) {
    uscita << testo_aiuto();
    return piattaforma::uscita_riuscita;
  }
  if (r.cosa == richiesta::azione::versione) {
    uscita << programma << " " << VERSIONE_PROGETTO << "\n";
    return piattaforma::uscita_riuscita;
  }
  if (r.cosa == richiesta::azione::spiega) return spiega_errore(r.errore_da_spiegare, uscita, errori);
  if (r.cosa == richiesta::azione::nuovo) return scrivi_scenario_nuovo(fs, r.nuovo, uscita, errori);
  const lettura_nomi n = ricava_nomi(r.linea, r.treno);
  if (!n.validi) return comune::errore_uso(errori, programma, n.errore, testo_uso());
  return compila(r, *n.validi, fs, uscita, errori);
}

}  // namespace

int esegui_compila(std::span<const std::string> argomenti, piattaforma::file_system& fs, std::ostream& uscita,
                   std::ostream& errori) {
  return comune::esegui_programma(programma, uscita, errori, [&] { return esegui(argomenti, fs, uscita, errori); });
}

}  // namespace strumento_compila
