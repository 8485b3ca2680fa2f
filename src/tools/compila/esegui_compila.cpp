#include "tools/compila/esegui_compila.h"

#include "documents/dati_autore.h"
#include "formato/nomi_file.h"
#include "platform/cartella_riservata.h"
#include "platform/piattaforma.h"
#include "platform/terminale.h"
#include "tools/compila/argomenti.h"
#include "tools/compila/ciclo_lsp.h"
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
#include "tools/comune/treno_autore.h"
#include "tools/comune/uscite_vietate.h"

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

// Writes the request's files: with --check none, but the folder is looked at.
// The folder is made, then held, then cleared of what a killed run left,
// and only then written: a run never meets another's files half made.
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
  piattaforma::cartella_riservata riservata;
  piattaforma::esito scritto = fs.crea_cartella(cartella);
  if (scritto.riuscito()) scritto = riservata.prendi(fs, cartella, uscite_di(r, nomi));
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

// Neither --sarif nor a compiled file may take the place of one of the
// author's files, nor --sarif that of a compiled file.
std::optional<std::string> uscite_vietate(piattaforma::file_system& fs, const richiesta& r, const nomi_sorgenti& n,
                                          const formato::nomi_file& nomi) {
  const comune::file_nominato ingressi[] = {
      {"il file della linea", r.linea},
      {"il file del servizio", r.treno},
      {"il file dei documenti",
       piattaforma::unisci_percorso(n.cartella, documenti::nome_dati_autore(n.nome_base, n.codice_treno))},
  };
  std::vector<comune::file_nominato> uscite;
  if (r.sarif) uscite.push_back({"--sarif", *r.sarif});
  for (const std::string& u : uscite_di(r, nomi)) uscite.push_back({"un file che la compilazione scrive", u});
  return comune::uscite_vietate(fs, ingressi, uscite);
}

// --orari: the warnings of the timetable join the compile's; false when the
// train cannot be read from the documents file (its error joins them instead).
bool controlla_orari(piattaforma::file_system& fs, const richiesta& r, const nomi_sorgenti& n,
                     comune::compilazione_autore& c) {
  const std::string percorso =
      piattaforma::unisci_percorso(n.cartella, documenti::nome_dati_autore(n.nome_base, n.codice_treno));
  comune::treno_autore t = comune::leggi_treno_autore(fs, percorso, r.classe_treno, c.m().tabella);
  if (t.errore) {
    c.diagnostiche.push_back(std::move(*t.errore));
    return false;
  }
  for (comune::diagnostico& d : comune::avvisi_orario(c, *t.scelto, r.treno)) c.diagnostiche.push_back(std::move(d));
  return true;
}

int compila(const richiesta& r, const nomi_sorgenti& n, piattaforma::file_system& fs, std::ostream& uscita,
            std::ostream& errori) {
  const std::string cartella = r.cartella_uscita.value_or(n.cartella);
  const formato::nomi_file nomi = formato::forma_nomi(cartella, n.nome_base, n.codice_treno);
  if (const auto vietate = uscite_vietate(fs, r, n, nomi)) {
    return comune::errore_uso(errori, programma, *vietate, testo_uso());
  }
  const comune::scenario_autore scenario{r.linea, r.treno, n.nome_base, n.codice_treno, !r.senza_tracciato};
  comune::compilazione_autore c = comune::compila_autore(fs, scenario);
  comune::documenti_autore d;
  bool documenti_falliti = false;
  if (c.riuscita() && r.documenti) {
    d = comune::prepara_documenti(fs, n.cartella, c.m(), c.diagnostiche);
    documenti_falliti = !d.riusciti;
  }
  bool orari_falliti = false;
  if (c.riuscita() && r.orari) orari_falliti = !controlla_orari(fs, r, n, c);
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
  if (!c.riuscita() || documenti_falliti || orari_falliti || (r.rigoroso && avvisi > 0)) {
    const std::size_t errori_in_piu = (documenti_falliti ? 1 : 0) + (orari_falliti ? 1 : 0);
    std::string conto =
        contati(c.errori + errori_in_piu, "errore", "errori") + ", " + contati(avvisi, "avviso", "avvisi");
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
  if (r.cosa == richiesta::azione::lsp) return esegui_lsp(fs, URI_MANUALE, errori);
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
