// The parser's frame: the two halves in order, the error record, the keyword
// tables, the running lists, and a compile that goes on after errors.

#include "compiler/memorizza_dati.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "compiler/errori.h"
#include "compiler/lettura.h"
#include "formato/arrotonda.h"
#include "formato/valori_tabella.h"

namespace compilatore {
namespace lettura {
namespace {

// Rounds and range-checks in double, before any conversion that could overflow.
std::optional<double> arrotonda_entro(double valore, double minimo, double massimo) {
  const double r = formato::arrotonda(valore);
  if (!(r >= minimo && r <= massimo)) return std::nullopt;
  return r;
}

// A record whose line ends before its values: the read went on to a later
// line and failed there. The error belongs to the record's line, where the
// values are missing.
void valori_mancanti(contesto& c, const lettore_voci& l) {
  const testo_scenario::errore_voce& e = l.errore();
  const testo_scenario::posizione_testo fine = l.ultima_fine_riga();
  c.errore.origine_errore = qui(c);
  if (fine.riga == c.qui.voce_chiave.riga) c.errore.origine_errore.colonna = fine.colonna;
  std::string& d = c.errore.dettaglio;
  d = "la riga " + std::to_string(c.qui.voce_chiave.riga) + " finisce prima dei valori del record; ";
  d += "il valore seguente, alla riga " + std::to_string(e.dove.riga) + ", \xE8 ";
  d += e.trovato.empty() ? std::string("mancante") : e.trovato;
  if (c.qui.chiave.find('\t') != std::string::npos) {
    d += " (i valori vanno separati da virgole: la voce contiene un tabulatore)";
  }
}

// Errors after which nothing more can be checked: the line's length sizes
// everything, and a full table or list would fail every later record alike.
bool ferma_la_lettura(std::int32_t codice) {
  switch (codice) {
    case errore::lunghezza_eccessiva:
    case errore::lunghezza_negativa:
    case errore::lunghezza_mancante:
    case errore::troppe_stazioni:
    case errore::troppe_montagne:
    case errore::troppi_cartelli:
    case errore::linea_mancante:
    case errore::generale_mancante: return true;
    default: return false;
  }
}

// Where to go on after a record that failed: from the next line when the
// record's own line is not over, from the item that failed when it stood on
// a later line (it may be the next record's keyword).
void riallinea(contesto& c, lettore_voci& l) {
  const bool letto_oltre = l.fallito() && l.errore().dove.riga > c.qui.voce_chiave.riga;
  l.azzera_errore();
  if (letto_oltre) {
    l.riprendi_dalla_voce();
  } else if (l.qui().riga == c.qui.voce_chiave.riga) {
    l.salta_riga();
  }
}

// Lists the record just read, when the caller asked for the list: the
// items from `prima` on are its values.
void annota_voce(contesto& c, const lettore_voci& l, const scheda_voce& scheda, std::uint64_t prima) {
  if (c.o.voci_lette == nullptr) return;
  voce_letta& v = c.o.voci_lette->emplace_back();
  v.scheda = &scheda;
  v.chiave = qui(c);
  const std::uint64_t fine = std::min<std::uint64_t>(l.voci_lette(), prima + scheda.valori.size());
  for (std::uint64_t n = prima; n < fine; ++n) {
    const testo_scenario::posizione_testo p = l.inizio_voce_numero(n);
    v.valori.push_back({c.qui.in_file, p.riga, p.colonna});
  }
}

seguito leggi_record(tabella_chiavi tabella, contesto& c, lettore_voci& l, const std::string& chiave) {
  // A keyword the reader could not take leaves it where it stood: no read after it would move.
  if (l.fallito()) return ferma_lettura(c, l);
  for (auto record = tabella.begin(); record != tabella.end(); ++record) {
    if (!record->scheda.prova.riconosce(chiave)) continue;
    c.qui.ultimo_record = std::none_of(std::next(record), tabella.end(),
                                       [&](const parola_chiave& dopo) { return dopo.scheda.prova.riconosce(chiave); });
    const std::uint64_t prima = l.voci_lette();
    const seguito esito = record->leggi(c, l, chiave);
    annota_voce(c, l, record->scheda, prima);
    if (esito != seguito::prosegui) return esito;
  }
  return seguito::prosegui;
}

// A description the caller could not read: the generic error where the
// compile would have read it, with the platform's "<file>: <reason>".
bool leggibile(contesto& c, const descrizione_sorgente& d) {
  if (d.lettura.riuscito()) return true;
  c.qui.voce_chiave = {};
  ferma_generico(c, d.lettura.messaggio());
  raccogli(c, true);
  return false;
}

}  // namespace

origine qui(const contesto& c) { return {c.qui.in_file, c.qui.voce_chiave.riga, c.qui.voce_chiave.colonna}; }

origine al_valore(const contesto& c, std::size_t indice) {
  if (c.qui.lettore == nullptr) return qui(c);
  const testo_scenario::posizione_testo p = c.qui.lettore->inizio_voce_numero(c.qui.numero_chiave + 1 + indice);
  return {c.qui.in_file, p.riga, p.colonna};
}

std::optional<std::uint8_t> converti_byte(double valore) {
  const auto r = arrotonda_entro(valore, 0, 255);
  if (!r) return std::nullopt;
  return static_cast<std::uint8_t>(*r);
}

std::optional<std::int32_t> converti_numero(double valore) {
  const auto r =
      arrotonda_entro(valore, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  if (!r) return std::nullopt;
  return static_cast<std::int32_t>(*r);
}

std::int64_t indice_cella(double quoziente) { return static_cast<std::int64_t>(formato::arrotonda(quoziente)); }

void registra(contesto& c, std::int32_t codice) {
  c.errore.codice_errore = codice;
  c.errore.origine_errore = qui(c);
}

void registra(contesto& c, std::int32_t codice, std::int32_t posizione) {
  registra(c, codice);
  c.errore.posizione_errore = posizione;
}

seguito ferma(contesto& c, std::int32_t codice) {
  registra(c, codice);
  return seguito::fermati;
}

seguito ferma(contesto& c, std::int32_t codice, std::int32_t posizione) {
  registra(c, codice, posizione);
  return seguito::fermati;
}

seguito ferma_al_valore(contesto& c, std::int32_t codice, std::size_t indice) {
  const seguito s = ferma(c, codice);
  c.errore.origine_errore = al_valore(c, indice);
  return s;
}

seguito ferma_al_valore(contesto& c, std::int32_t codice, std::int32_t posizione, std::size_t indice) {
  const seguito s = ferma(c, codice, posizione);
  c.errore.origine_errore = al_valore(c, indice);
  return s;
}

seguito ferma_su_cella(contesto& c, std::int32_t codice, std::int32_t posizione, std::int64_t cella) {
  const seguito s = ferma(c, codice, posizione);
  if (cella >= 0 && static_cast<std::size_t>(cella) < c.m.occupanti.size()) {
    const std::string chi = descrivi_occupante(c, c.m.occupanti[static_cast<std::size_t>(cella)].evento);
    if (!chi.empty()) c.errore.dettaglio = "nella cella " + std::to_string(cella) + " c'\xE8 gi\xE0 " + chi;
  }
  return s;
}

seguito ferma_generico(contesto& c, std::string_view causa, std::optional<origine> dove) {
  c.errore.codice_errore = errore::generico;
  c.errore.origine_errore = dove.value_or(qui(c));
  c.errore.causa_errore = causa;
  c.errore.dettaglio.clear();
  return seguito::fermati;
}

seguito ferma_lettura(contesto& c, const lettore_voci& l) {
  const testo_scenario::errore_voce& e = l.errore();
  ferma_generico(c, e.messaggio);
  // A bad item is pinned more precisely by the reader than by its record.
  const bool riga_dopo = e.dove.riga > c.qui.voce_chiave.riga;
  if (riga_dopo && !e.alla_fine) {
    valori_mancanti(c, l);
  } else {
    c.errore.origine_errore.riga = e.dove.riga;
    c.errore.origine_errore.colonna = e.dove.colonna;
    if (!e.trovato.empty()) c.errore.dettaglio = "trovato " + e.trovato;
  }
  return seguito::fermati;
}

namespace {

// A whole number as the reader takes one: an optional minus and digits.
bool numero_intero(std::string_view testo) {
  if (testo.starts_with('-')) testo.remove_prefix(1);
  return !testo.empty() && std::all_of(testo.begin(), testo.end(), [](char x) { return x >= '0' && x <= '9'; });
}

}  // namespace

seguito valori_letti(contesto& c, const lettore_voci& l) {
  if (l.fallito()) return ferma_lettura(c, l);
  if (l.alla_fine()) return seguito::fine_file;
  if (!c.qui.ultimo_record) return seguito::prosegui;
  const std::optional<lettore_voci::voce_in_riga> dopo = l.seguente_in_riga();
  if (!dopo) return seguito::prosegui;
  // Numbers on a line may be separated by blanks alone: the first one is what is left.
  const std::string_view numero = dopo->testo.substr(0, dopo->testo.find_first_of(" \t"));
  if (!numero_intero(numero)) return seguito::prosegui;
  registra(c, errore::numero_in_piu);
  c.errore.origine_errore = {c.qui.in_file, dopo->dove.riga, dopo->dove.colonna};
  const std::string_view prima = l.ultima_voce();
  if (numero_intero(prima)) {
    c.errore.dettaglio = testo_scenario::citazione(std::string(prima) + "," + std::string(numero)) +
                         " sembra un numero con la virgola decimale: i valori sono numeri interi";
  } else {
    c.errore.dettaglio = "il numero " + testo_scenario::citazione(numero) + " non appartiene al record";
  }
  return seguito::fermati;
}

seguito fuori_griglia(contesto& c, std::int32_t p) {
  registra(c, errore::oltre_la_griglia, p);
  // Every record's position is its first value.
  c.errore.origine_errore = al_valore(c, 0);
  return seguito::fuori_griglia;
}

bool oltre_la_griglia(const modello& m, std::int32_t p, std::int32_t margine) {
  return m.n_celle < (static_cast<double>(p) + margine) / formato::metri_cella;
}

void raccogli(contesto& c, bool finale) {
  if (!c.prosegue()) return;
  c.o.errori->push_back({c.errore, c.avvisi() ? c.o.avvisi->size() : 0, finale});
}

std::string leggi_chiave(contesto& c, lettore_voci& l) {
  std::string chiave = l.leggi_testo();
  if (l.fallito()) return chiave;
  c.qui.voce_chiave = l.inizio_voce();
  c.qui.numero_chiave = l.voci_lette() - 1;
  return chiave;
}

bool chiave_record(contesto& c, lettore_voci& l, std::string& chiave) {
  if (l.alla_fine()) return false;
  chiave = leggi_chiave(c, l);
  for (int volta = 0; volta < 2 && testo_scenario::contiene(chiave, "-"); ++volta) {
    if (l.alla_fine()) return false;
    chiave = leggi_chiave(c, l);
  }
  return !l.alla_fine();
}

namespace {

std::vector<const scheda_voce*> schede_di(tabella_chiavi tabella) {
  std::vector<const scheda_voce*> schede;
  for (const parola_chiave& p : tabella) schede.push_back(&p.scheda);
  return schede;
}

}  // namespace

bool riconosciuta(tabella_chiavi tabella, std::string_view chiave) {
  return std::any_of(tabella.begin(), tabella.end(),
                     [chiave](const parola_chiave& record) { return record.scheda.prova.riconosce(chiave); });
}

seguito leggi_voce(tabella_chiavi tabella, contesto& c, lettore_voci& l, const std::string& chiave) {
  if (!c.prosegue()) return leggi_record(tabella, c, l, chiave);
  // Each error is told on its own: nothing of an earlier one stays in the record.
  c.errore = errore_compilazione{};
  const seguito esito = leggi_record(tabella, c, l, chiave);
  if (esito != seguito::fermati && esito != seguito::fuori_griglia) return esito;
  // Nothing is left to read after a read past the end.
  const bool finale = ferma_la_lettura(c.errore.codice_errore) || (l.fallito() && l.errore().alla_fine) || c.interrotta;
  raccogli(c, finale);
  if (finale) return seguito::fermati;
  riallinea(c, l);
  return seguito::prosegui;
}

void annota_riservati(contesto& c) {
  if (c.m.origine_riservati.nota() || c.m.celle.size() < 2) return;
  if (formato::segnaposto_celle(c.m.celle) != 0 || formato::codice_celle(c.m.celle) != 0) {
    c.m.origine_riservati = qui(c);
  }
}

std::int32_t lunghezza_linea(const modello& m) { return formato::lunghezza_linea(m.tabella); }

void annota_evento(contesto& c, std::int64_t indice, occupante::tipo cosa) {
  if (indice < 0 || static_cast<std::size_t>(indice) >= c.m.occupanti.size()) return;
  c.m.occupanti[static_cast<std::size_t>(indice)].evento = {cosa, qui(c)};
}

void annota_preavviso(contesto& c, std::int64_t indice, occupante::tipo cosa) {
  if (indice < 0 || static_cast<std::size_t>(indice) >= c.m.occupanti.size()) return;
  c.m.occupanti[static_cast<std::size_t>(indice)].preavviso = {cosa, qui(c)};
}

std::string descrivi_occupante(const contesto& c, const occupante& o) {
  using tipo = occupante::tipo;
  const char* cosa = nullptr;
  switch (o.cosa) {
    case tipo::nessuno: return {};
    case tipo::segnale: cosa = "il segnale"; break;
    case tipo::indicatore: cosa = "l'indicatore di velocit\xE0"; break;
    case tipo::cartello: cosa = "il cartello indicatore"; break;
    case tipo::abbattimento: cosa = "l'abbattimento"; break;
    case tipo::avviso_rallentamento: cosa = "l'avviso del rallentamento"; break;
    case tipo::inizio_rallentamento: cosa = "l'inizio del rallentamento"; break;
    case tipo::fine_rallentamento: cosa = "la fine del rallentamento"; break;
    case tipo::preavviso_rallentamento: cosa = "i preavvisi del rallentamento"; break;
    case tipo::fermata: cosa = "la fermata della stazione"; break;
    case tipo::preavviso_segnale: cosa = "i preavvisi del segnale"; break;
    case tipo::preavviso_fermata: cosa = "i preavvisi della stazione"; break;
  }
  std::string testo = std::string(cosa) + " della riga " + std::to_string(o.da.riga);
  if (o.da.in_file != c.qui.in_file) {
    testo += " di " + (o.da.in_file == origine::file::linea ? c.file.linea.nome : c.file.treno.nome);
  }
  return testo;
}

bool riempi_elenco(contesto& c, elenco_corrente& e, std::int64_t fino_a) {
  // Each entry fills at least one cell: only a list that keeps going back
  // can push its fill past the grid, and then nothing after it can be placed.
  if (std::max(fino_a - 1, e.indice) > c.m.n_celle) {
    ferma_generico(c, "cella fuori dalla griglia", e.origine_in_vigore);
    c.interrotta = true;
    return false;
  }
  // What the value becomes in a cell, found once for the whole stretch.
  cella campione;
  if (!e.metti(e.in_vigore, campione)) {
    // A value that cannot be stored fails here, at the next entry or at the
    // end of the file, but it is its own entry's error.
    if (!c.prosegue()) {
      ferma_generico(c, fuori_dai_limiti, e.origine_in_vigore);
      return false;
    }
    // As if the entry were absent: the value before it holds on.
    const origine sua = e.origine_in_vigore;
    errore_compilazione proprio;
    proprio.codice_errore = errore::generico;
    proprio.posizione_errore = c.errore.posizione_errore;
    proprio.origine_errore = e.origine_in_vigore;
    proprio.causa_errore = fuori_dai_limiti;
    c.o.errori->push_back({proprio, c.avvisi() ? c.o.avvisi->size() : 0, false});
    e.in_vigore = e.in_vigore_prima;
    e.origine_in_vigore = e.origine_prima;
    if (!e.metti(e.in_vigore, campione)) {
      // Two entries at the same cell, neither storable: nothing is left to hold.
      ferma_generico(c, fuori_dai_limiti, sua);
      c.interrotta = true;
      return false;
    }
  }
  do {
    e.metti(e.in_vigore, cella_in(c.m, e.indice));
    ++e.indice;
  } while (e.indice < fino_a);
  return true;
}

seguito voce_elenco(contesto& c, lettore_voci& l, elenco_corrente& e, const std::string& chiave) {
  const std::int32_t p = l.leggi_numero();
  const std::int32_t valore = l.leggi_numero();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  // Passed, k is at most n_celle - 2.
  if (oltre_la_griglia(c.m, p, 100)) return fuori_griglia(c, p);
  const std::int64_t k = indice_cella(static_cast<double>(p) / formato::metri_cella);
  if (k < 0) return ferma_al_valore(c, errore::posizione_negativa, p, 0);
  ++e.voci_lette;
  avverti_se_elenco_troncato(c, chiave, e, valore);
  avverti_se_oltre(c, chiave, p);
  const bool fuori_ordine = indietro(e, p);
  if (k > 0 && !riempi_elenco(c, e, k)) return seguito::fermati;
  completa_avviso_sospeso(c, e, false);
  if (fuori_ordine) avverti_indietro(c, chiave, p, e, valore);
  e.in_vigore_prima = e.in_vigore;
  e.origine_prima = e.origine_in_vigore;
  e.in_vigore = valore;
  e.origine_in_vigore = al_valore(c, 1);
  return seguito::prosegui;
}

}  // namespace lettura

bool prova_chiave::riconosce(std::string_view chiave) const {
  if (lettere == maiuscole::contano) {
    return testo_scenario::contiene_esatto(chiave, prima) && testo_scenario::contiene_esatto(chiave, seconda);
  }
  return testo_scenario::contiene(chiave, prima) && testo_scenario::contiene(chiave, seconda);
}

std::span<const scheda_voce* const> schede_voci(sezione_voci sezione) {
  static const std::vector<const scheda_voce*> generale = lettura::schede_di(lettura::chiavi_generale_linea());
  static const std::vector<const scheda_voce*> corpo = lettura::schede_di(lettura::chiavi_corpo_linea());
  static const std::vector<const scheda_voce*> treno = lettura::schede_di(lettura::chiavi_servizio());
  switch (sezione) {
    case sezione_voci::generale_linea: return generale;
    case sezione_voci::corpo_linea: return corpo;
    case sezione_voci::treno: return treno;
  }
  return {};
}

testi_letti memorizza_dati(const sorgenti& file, const opzioni& o, modello& m, errore_compilazione& e) {
  lettura::contesto c{file, o, m, e};
  formato::nome_base(m.tabella) = o.nome_base;
  formato::codice_treno(m.tabella) = o.codice_treno;
  if (file.linea.lettura.mancante()) {
    // Nothing was read: the error has no place in a file.
    e.codice_errore = errore::linea_mancante;
    e.origine_errore = {};
    lettura::raccogli(c, true);
    return {};
  }
  c.qui.in_file = origine::file::linea;
  if (lettura::leggibile(c, file.linea)) {
    c.letta_linea = true;
    if (lettura::compila_linea(c)) {
      c.qui.in_file = origine::file::treno;
      if (lettura::leggibile(c, file.treno)) {
        c.letto_treno = true;
        lettura::compila_treno(c);
      }
    }
  }
  return {c.letta_linea, c.letto_treno};
}

}  // namespace compilatore
