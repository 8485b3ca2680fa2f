#include "tools/decompila/esegui_decompila.h"

#include <cstddef>
#include <optional>
#include <string>

#include "formato/nomi_file.h"
#include "platform/cartella_riservata.h"
#include "platform/file_system.h"
#include "platform/piattaforma.h"
#include "scenario_text/lettore_voci.h"
#include "scenario_text/scrivi_descrizione.h"
#include "tools/comune/esecutore.h"
#include "tools/comune/uscite_vietate.h"
#include "tools/decompila/argomenti_decompila.h"
#include "tools/decompila/decompila.h"
#include "tools/decompila/verifica.h"

namespace decompila {
namespace {

constexpr const char* programma = "decompila_scenario";
// A damaged grid can give a fault for every cell: past these, only their number.
constexpr std::size_t anomalie_mostrate = 100;

// What a compiled file holds reaches the terminal with its control characters escaped.
void mostra(std::ostream& errori, const anomalie& a) {
  const auto& elenco = a.elenco();
  for (std::size_t i = 0; i < elenco.size() && i < anomalie_mostrate; ++i) {
    errori << programma << ": ";
    if (!elenco[i].file.empty()) errori << testo_scenario::mostrabile(elenco[i].file) << ": ";
    errori << testo_scenario::mostrabile(elenco[i].testo) << "\n";
  }
  if (elenco.size() > anomalie_mostrate) {
    errori << programma << ": e altre " << elenco.size() - anomalie_mostrate << " segnalazioni\n";
  }
}

void riepilogo(std::ostream& uscita, const testi& t, const descrizione& d) {
  uscita << "scritti " << t.percorso_linea << " e " << t.percorso_treno << "\n";
  uscita << "  linea di " << d.linea.lunghezza << " m: curve " << d.linea.curve.size() << ", pendenze "
         << d.linea.pendenze.size() << ", montagne " << d.linea.montagne.size() << ", indicatori di velocit\xE0 "
         << d.linea.indicatori.size() << ", cartelli " << d.linea.cartelli.size() << "\n";
  uscita << "  servizio: stazioni " << d.treno.stazioni.size() << ", rallentamenti " << d.treno.rallentamenti.size()
         << ", segnali " << d.treno.segnali.size() << ", abbattimenti " << d.treno.abbattimenti.size() << "\n";
}

// The output folder is made when missing and held while the two
// descriptions replace older ones together: a failure leaves neither half
// written.
piattaforma::esito scrivi(piattaforma::file_system& fs, const testi& t, const std::string& cartella) {
  piattaforma::esito e = fs.crea_cartella(cartella);
  if (!e.riuscito()) return e;
  piattaforma::cartella_riservata riservata;
  const std::string bersagli[] = {t.percorso_linea, t.percorso_treno};
  e = riservata.prendi(fs, cartella, bersagli);
  if (!e.riuscito()) return e;
  piattaforma::sostituzioni insieme(fs);
  e = insieme.prepara(t.percorso_linea, t.linea);
  if (e.riuscito()) e = insieme.prepara(t.percorso_treno, t.treno);
  if (e.riuscito()) e = insieme.conferma();
  return e;
}

// The descriptions may not take the place of a compiled file they come from.
std::optional<std::string> uscite_vietate(piattaforma::file_system& fs, const formato::nomi_file& letti,
                                          const formato::nomi_file& scritti) {
  constexpr std::string_view da_leggere = "un file dello scenario da decompilare";
  const comune::file_nominato ingressi[] = {
      {da_leggere, letti.tabella_sim}, {da_leggere, letti.celle_dat}, {da_leggere, letti.tracciato_dat}};
  constexpr std::string_view da_scrivere = "una delle descrizioni da scrivere";
  const comune::file_nominato uscite[] = {{da_scrivere, scritti.linea_txt}, {da_scrivere, scritti.treno_txt}};
  return comune::uscite_vietate(fs, ingressi, uscite);
}

int decompila_file(const richiesta& r, piattaforma::file_system& fs, std::ostream& uscita, std::ostream& errori) {
  const std::string cartella_uscita = r.cartella_uscita.value_or(r.cartella);
  const formato::nomi_file scritti = formato::forma_nomi(cartella_uscita, r.nome_base, r.codice_treno);
  if (const auto vietate = uscite_vietate(fs, formato::forma_nomi(r.cartella, r.nome_base, r.codice_treno), scritti)) {
    return comune::errore_uso(errori, programma, *vietate, testo_uso());
  }
  // A set a killed run left half renamed is finished first: the files read are one compile's.
  const piattaforma::esito ripresa = piattaforma::riprendi_cartella(fs, r.cartella);
  if (!ripresa.riuscito()) return comune::fallisci(errori, programma, ripresa.messaggio());
  if (!r.sostituisci) {
    for (const std::string* p : {&scritti.linea_txt, &scritti.treno_txt}) {
      if (fs.esiste(*p)) {
        return comune::fallisci(errori, programma,
                                *p + " esiste gi\xE0: nessun file scritto (--force per sostituirlo)");
      }
    }
  }
  anomalie a;
  const compilato_letto letto = leggi_compilato(fs, r.cartella, r.nome_base, r.codice_treno, a);
  if (!letto.tabella && !letto.celle && !letto.punti) {
    mostra(errori, a);
    return comune::fallisci(errori, programma, "nessun file compilato da leggere: nessun file scritto");
  }
  const descrizione d = decompila(letto, a);
  const testi t{testo_scenario::testo_linea(d.linea), testo_scenario::testo_treno(d.treno), scritti.linea_txt,
                scritti.treno_txt};
  verifica(letto, t, ricompila(t, r.nome_base, r.codice_treno, letto.punti.has_value()), a);

  const piattaforma::esito scritto = scrivi(fs, t, cartella_uscita);
  if (!scritto.riuscito()) {
    mostra(errori, a);
    return comune::fallisci(errori, programma, scritto.messaggio());
  }
  riepilogo(uscita, t, d);
  if (letto.senza_tracciato) {
    errori << programma << ": nessun " << letto.nomi.tracciato_dat
           << ": senza tracciato le curve non si ricavano; compilare la descrizione con --no-geometry\n";
  }
  mostra(errori, a);
  if (!a.vuote()) {
    return comune::fallisci(errori, programma, "la descrizione scritta non riproduce i punti segnalati");
  }
  uscita << "ricompilata, d\xE0 gli stessi byte dei file letti\n";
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
  return decompila_file(r, fs, uscita, errori);
}

}  // namespace

int esegui_decompila(std::span<const std::string> argomenti, piattaforma::file_system& fs, std::ostream& uscita,
                     std::ostream& errori) {
  return comune::esegui_programma(programma, uscita, errori, [&] { return esegui(argomenti, fs, uscita, errori); });
}

}  // namespace decompila
