#include "tools/importa/esegui_importa.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler/compilatore.h"
#include "documents/dati_autore.h"
#include "documents/documenti_generati.h"
#include "formato/nomi_file.h"
#include "platform/piattaforma.h"
#include "scenario_text/scrivi_descrizione.h"
#include "tools/comune/compilazione_autore.h"
#include "tools/comune/esecutore.h"
#include "tools/comune/opzioni_strumento.h"
#include "tools/importa/bozza.h"
#include "tools/importa/leggi_osm.h"
#include "tools/importa/percorso.h"
#include "tools/importa/pianta.h"
#include "tools/importa/quote.h"

namespace importa {
namespace {

constexpr const char* programma = "importa_scenario";

struct richiesta {
  enum class azione { importa, aiuto, versione };
  azione cosa = azione::importa;
  std::string estratto;
  std::string nome_base;
  std::string codice_treno;
  richiesta_percorso percorso;
  std::optional<std::string> quote;
  std::string cartella = ".";
  bool sostituisci = false;
};

std::string testo_uso() {
  return "uso: importa_scenario ESTRATTO BASE CODICE --da STAZIONE --a STAZIONE [--via STAZIONE]...\n"
         "       [--relazione ID] [--quote DEM] [--output CARTELLA] [--force]";
}

std::string testo_aiuto() {
  return testo_uso() +
         "\n"
         "\n"
         "Scrive la bozza di uno scenario da un estratto di OpenStreetMap (" +
         formati_letti() +
         "):\n"
         "BASE_linea.txt, BASE_CODICE-.txt, BASE_CODICE_documenti.txt e la relazione\n"
         "BASE_CODICE_importazione.txt, che dice da dove viene ogni valore, che cosa mancava\n"
         "nei dati e che cosa controllare a mano. La bozza compila con compila_scenario --strict.\n"
         "\n"
         "  --da, --a STAZIONE  le stazioni di partenza e di arrivo, come i dati le chiamano\n"
         "  --via STAZIONE      una stazione per cui passare (ripetibile, nell'ordine)\n"
         "  --relazione ID      segue la relazione route=train ID (--da e --a facoltative)\n"
         "  --quote DEM         una cartella di tessere SRTM .hgt, o una tessera, per le pendenze\n"
         "  --output CARTELLA   dove scrivere (in mancanza, la cartella corrente)\n"
         "  --force             sostituisce i file che ci sono gi\xE0\n"
         "  --help, --version\n"
         "\n"
         "Uscita: 0 bozza scritta, 1 dati o percorso che non danno una bozza (nulla scritto),\n"
         "2 uso sbagliato, 3 errore interno del programma.\n";
}

struct lettura_argomenti {
  std::optional<richiesta> valida;
  std::string errore;
};

lettura_argomenti leggi_argomenti(std::span<const std::string> argomenti) {
  std::vector<std::string> resto(argomenti.begin(), argomenti.end());
  richiesta r;
  const auto rifiuta = [](std::string m) { return lettura_argomenti{std::nullopt, std::move(m)}; };
  const comune::opzione_con_valore da = comune::togli_opzione(resto, "--da", "--da vuole una stazione");
  const comune::opzione_con_valore a = comune::togli_opzione(resto, "--a", "--a vuole una stazione");
  const comune::opzione_con_valore via = comune::togli_opzione(resto, "--via", "--via vuole una stazione");
  const comune::opzione_con_valore quote =
      comune::togli_opzione(resto, "--quote", "--quote vuole un file o una cartella");
  const comune::opzione_con_valore rel = comune::togli_opzione(resto, "--relazione", "--relazione vuole un numero");
  for (const auto* o : {&da, &a, &via, &quote, &rel}) {
    if (o->errore) return rifiuta(*o->errore);
  }
  const auto propria = [&r](std::string_view x) {
    if (x != "--force") return false;
    r.sostituisci = true;
    return true;
  };
  comune::opzioni_comuni letti;
  const auto errore = comune::leggi_opzioni(resto, "--output vuole una cartella", propria, letti);
  if (errore) return rifiuta(*errore);
  if (letti.aiuto) r.cosa = richiesta::azione::aiuto;
  if (letti.versione) r.cosa = richiesta::azione::versione;
  if (letti.aiuto || letti.versione) return {r, {}};
  if (letti.nomi.size() != 3) {
    return rifiuta("servono ESTRATTO, BASE e CODICE, ricevuti " + std::to_string(letti.nomi.size()) + " argomenti");
  }
  for (const std::string& n : letti.nomi) {
    if (n.empty()) return rifiuta("ESTRATTO, BASE e CODICE non possono essere vuoti");
  }
  r.estratto = letti.nomi[0];
  r.nome_base = letti.nomi[1];
  r.codice_treno = letti.nomi[2];
  if (letti.uscita) r.cartella = *letti.uscita;
  r.percorso.da = da.valore.value_or("");
  r.percorso.a = a.valore.value_or("");
  r.percorso.via = via.tutti;
  r.quote = quote.valore;
  if (rel.valore) {
    char* fine = nullptr;
    const long long id = std::strtoll(rel.valore->c_str(), &fine, 10);
    if (*fine != '\0' || fine == rel.valore->c_str()) return rifiuta("--relazione vuole un numero, non " + *rel.valore);
    r.percorso.relazione = id;
  } else if (r.percorso.da.empty() || r.percorso.a.empty()) {
    return rifiuta("servono --da e --a (o --relazione)");
  }
  if (r.percorso.relazione && (r.percorso.da.empty() != r.percorso.a.empty())) {
    return rifiuta("con --relazione si danno --da e --a insieme, o nessuna delle due");
  }
  return {r, {}};
}

std::string nome_relazione(const std::string& base, const std::string& codice) {
  return base + "_" + codice + "_importazione.txt";
}

std::string metri(double m) { return std::to_string(static_cast<long long>(std::lround(m))) + " m"; }

std::string testo_relazione(const richiesta& r, const percorso& p, const bozza& b, const scostamento& s) {
  std::ostringstream o;
  o << "Importazione di " << r.nome_base << "_" << r.codice_treno << " da " << r.estratto << "\n";
  o << "percorso: " << b.treno.stazioni.front().nome << " - " << b.treno.stazioni.back().nome << ", "
    << metri(p.fine_stazioni) << " fra le due; linea di " << b.linea.lunghezza << " m\n";
  o << "stazioni " << b.treno.stazioni.size() << ":";
  for (const auto& t : b.treno.stazioni) o << " " << t.nome << " (" << t.posizione << ")";
  o << "\n";
  o << "curve " << b.linea.curve.size() << ", segnali " << b.treno.segnali.size() << ", indicatori di velocit\xE0 "
    << b.linea.indicatori.size() << ", cartelli chilometrici " << b.linea.cartelli.size() << ", gallerie "
    << b.linea.montagne.size() << ", pendenze " << b.linea.pendenze.size() << "\n";
  o.setf(std::ios::fixed);
  o.precision(1);
  o << "pianta: la pianta compilata (che parte verso nord) si scosta dal binario, ruotato allo stesso modo, al "
       "massimo di "
    << s.massimo << " m (a " << s.dove << " m), in media di " << s.medio << " m\n";
  const auto elenco = [&o](const char* titolo, const std::vector<std::string>& righe) {
    o << titolo << (righe.empty() ? " nessuno\n" : "\n");
    for (const std::string& x : righe) o << "  " << x << "\n";
  };
  elenco("da dove vengono i valori (mappato, ricavato, assunto):", b.r.fonti);
  elenco("lacune dei dati:", b.r.lacune);
  elenco("valori assunti:", b.r.assunti);
  std::vector<std::string> controlli = b.r.controlli;
  controlli.push_back("l'orario, inventato, e le soste");
  controlli.push_back("i tipi e i gruppi delle stazioni, e le stazioni dove il treno non ferma");
  controlli.push_back("i segnali posti per regola e quelli dei dati senza tipo");
  elenco("da controllare a mano:", controlli);
  return o.str();
}

std::string con_cr(const std::string& t) {
  std::string r;
  for (char c : t) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

std::string intestazione(const char* cosa, const richiesta& r) {
  return std::string(cosa) + " di " + r.nome_base + " scritta da importa_scenario da " + r.estratto +
         " (dati OpenStreetMap, ODbL).\r\nUna bozza: la relazione " + nome_relazione(r.nome_base, r.codice_treno) +
         " dice che cosa controllare.\r\n";
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity)
int importa_file(const richiesta& r, piattaforma::file_system& fs, std::ostream& uscita, std::ostream& errori) {
  const formato::nomi_file nomi = formato::forma_nomi(r.cartella, r.nome_base, r.codice_treno);
  const std::string documenti =
      piattaforma::unisci_percorso(r.cartella, documenti::nome_dati_autore(r.nome_base, r.codice_treno));
  const std::string rapporto = piattaforma::unisci_percorso(r.cartella, nome_relazione(r.nome_base, r.codice_treno));
  if (!r.sostituisci) {
    for (const std::string* f : {&nomi.linea_txt, &nomi.treno_txt, &documenti, &rapporto}) {
      if (fs.esiste(*f)) {
        return comune::fallisci(errori, programma,
                                *f + " esiste gi\xE0: nessun file scritto (--force per sostituirlo)");
      }
    }
  }
  std::string contenuto;
  const piattaforma::esito letto = fs.leggi(r.estratto, contenuto);
  if (!letto.riuscito()) return comune::fallisci(errori, programma, letto.messaggio() + ": nessun file scritto");
  dati_osm dati;
  const piattaforma::esito osm = leggi_osm(contenuto, r.estratto, dati);
  if (!osm.riuscito()) return comune::fallisci(errori, programma, osm.messaggio() + ": nessun file scritto");
  contenuto = {};
  percorso p;
  const piattaforma::esito trovato = trova_percorso(dati, r.percorso, p);
  if (!trovato.riuscito()) return comune::fallisci(errori, programma, trovato.messaggio() + ": nessun file scritto");
  std::optional<modello_quote> quote;
  if (r.quote) {
    quote.emplace();
    const piattaforma::esito caricato = quote->carica(fs, *r.quote, p);
    if (!caricato.riuscito()) {
      return comune::fallisci(errori, programma, caricato.messaggio() + ": nessun file scritto");
    }
  }
  bozza b = prepara_bozza(dati, p, quote ? &*quote : nullptr);
  if (quote) {
    for (const std::string& m : quote->mancanti()) b.r.lacune.push_back("tessera " + m + " non trovata in " + *r.quote);
  }

  const std::string linea = intestazione("Linea", r) + testo_scenario::testo_linea(b.linea);
  const std::string treno = intestazione("Servizio", r) + testo_scenario::testo_treno(b.treno);
  // The draft is checked as the author will compile it: clean under --strict, documents included.
  compilatore::opzioni o;
  o.nome_base = r.nome_base;
  o.codice_treno = r.codice_treno;
  const compilatore::compilazione c =
      compilatore::compila_con_diagnostiche({{nomi.linea_txt, linea}, {nomi.treno_txt, treno}}, o);
  if (!c.riuscita() || c.avvisi > 0) {
    const compilatore::diagnostico& primo = c.diagnostiche.front();
    throw std::logic_error("la bozza non compila pulita: " + primo.file + ": " + comune::messaggio(primo));
  }
  const documenti::lettura_dati_autore autore = documenti::leggi_dati_autore(b.documenti);
  documenti::documenti_generati generati;
  if (autore.errore || !documenti::genera_documenti(c.m(), autore.dati, generati).riuscito() ||
      !generati.avvisi.empty()) {
    throw std::logic_error("i documenti della bozza non si generano puliti");
  }
  const scostamento s = misura_scostamento(p, c.m().punti, static_cast<std::int32_t>(p.fine_stazioni));
  const std::string relazione = testo_relazione(r, p, b, s);

  piattaforma::esito e = fs.crea_cartella(r.cartella);
  if (e.riuscito()) {
    // All four or none: a failure leaves no partial draft.
    piattaforma::sostituzioni insieme(fs);
    e = insieme.prepara(nomi.linea_txt, linea);
    if (e.riuscito()) e = insieme.prepara(nomi.treno_txt, treno);
    if (e.riuscito()) e = insieme.prepara(documenti, b.documenti);
    if (e.riuscito()) e = insieme.prepara(rapporto, con_cr(relazione));
    if (e.riuscito()) e = insieme.conferma();
  }
  if (!e.riuscito()) return comune::fallisci(errori, programma, e.messaggio() + ": nessun file scritto");
  uscita << relazione;
  uscita << "scritti " << nomi.linea_txt << ", " << nomi.treno_txt << ", " << documenti << " e " << rapporto << "\n";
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
  return importa_file(r, fs, uscita, errori);
}

}  // namespace

int esegui_importa(std::span<const std::string> argomenti, piattaforma::file_system& fs, std::ostream& uscita,
                   std::ostream& errori) {
  return comune::esegui_programma(programma, uscita, errori, [&] { return esegui(argomenti, fs, uscita, errori); });
}

}  // namespace importa
