// The service description: the train's general data, the speed and
// adhesion lists, signals, slowdowns, abbattimento points and stations.

#include <cstdint>
#include <optional>
#include <string>

#include "compiler/errori.h"
#include "compiler/lettura.h"
#include "compiler/memorizza_dati.h"
#include "formato/valori_tabella.h"

namespace compilatore::lettura {
namespace {

using testo_scenario::contiene;

// Kinds 25 and above are stations without cells of their own.
constexpr std::uint8_t tipo_senza_celle = 25;
// The area of a station must end at least this far before the next one begins.
constexpr std::int64_t distanza_minima = 350;
// How much farther an ordinary station's area reaches when it is extended.
constexpr std::int32_t metri_prolunga = 50;
// A text longer than this could not be written to the table file.
constexpr std::size_t testo_massimo = 65535;

bool salta_a_generale(lettore_voci& l) {
  while (!l.alla_fine()) {
    if (contiene(l.leggi_testo(), "[generale]")) return true;
    // A failed read moves no further: the records' loop reports it.
    if (l.fallito()) return false;
  }
  return false;
}

// One number of the general section into its field of the table.
template <std::int32_t& (*campo)(formato::tabella_voci&)>
seguito numero_in_tabella(contesto& c, lettore_voci& l, const std::string&) {
  const std::int32_t valore = l.leggi_numero();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  campo(c.m.tabella) = valore;
  return seguito::prosegui;
}

seguito limite_velocita(contesto& c, lettore_voci& l, const std::string& chiave) {
  return voce_elenco(c, l, c.a.velocita, chiave);
}

seguito aderenza(contesto& c, lettore_voci& l, const std::string& chiave) {
  return voce_elenco(c, l, c.a.aderenze, chiave);
}

seguito orologio(contesto& c, lettore_voci& l, const std::string& chiave) {
  const std::int16_t ore = l.leggi_corto();
  const std::int16_t minuti = l.leggi_corto();
  const std::int16_t secondi = l.leggi_corto();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  formato::orologio_ore(c.m.tabella) = ore;
  formato::orologio_minuti(c.m.tabella) = minuti;
  formato::orologio_secondi(c.m.tabella) = secondi;
  avverti_se_orario_non_valido(c, chiave, ore, minuti, secondi);
  return seguito::prosegui;
}

seguito sabbia(contesto& c, lettore_voci& l, const std::string&) {
  const std::int16_t sabbia = l.leggi_corto();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  formato::sabbia(c.m.tabella) = sabbia;
  return seguito::prosegui;
}

seguito segnale(contesto& c, lettore_voci& l, const std::string& chiave) {
  testo_scenario::segnale g;
  g.posizione = l.leggi_numero();
  formato::valori_segnale& v = g.v;
  for (std::int32_t* valore : {&v.sx, &v.s1, &v.s2, &v.s3, &v.rapp, &v.dx, &v.d1, &v.d2, &v.d3, &v.tempo}) {
    *valore = l.leggi_numero();
  }
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  if (oltre_la_griglia(c.m, g.posizione, 100)) return fuori_griglia(c, g.posizione);
  const std::int64_t i = indice_cella(static_cast<double>(g.posizione) / formato::metri_cella + 1);
  const std::int32_t codice = memo_segnale(c.m, g.posizione, v);
  if (codice == errore::posizione_negativa) return ferma_al_valore(c, codice, g.posizione, 0);
  if (codice != 0) return ferma_su_cella(c, codice, g.posizione, i);
  ++c.m.n_segnali;
  annota_evento(c, i, occupante::tipo::segnale);
  if (c.avvisi()) {
    avverti_se_segnale_troncato(c, chiave, v, c.m.celle[static_cast<std::size_t>(i)]);
    avverti_se_oltre(c, chiave, g.posizione);
  }
  for (std::int32_t k = 1; k <= 4; ++k) annota_preavviso(c, i - 2 * std::int64_t{k}, occupante::tipo::preavviso_segnale);
  return seguito::prosegui;
}

// The cell of a slowdown that an error of memo_rallentamento found taken.
std::int64_t cella_occupata(const modello& m, std::int32_t codice, const testo_scenario::rallentamento& r) {
  switch (codice) {
    case errore::avviso_su_cella_occupata: return cella_avviso_rallentamento(r.x);
    case errore::inizio_su_cella_occupata: return cella_inizio_rallentamento(r.x);
    case errore::fine_su_cella_occupata: return cella_fine_rallentamento(r.x, r.l);
    case errore::preavviso_su_cella_occupata: {
      const std::int64_t h = cella_prima_avviso(r.x);
      for (std::int64_t j = 0; j <= 3; ++j) {
        if (!libera(m.celle[static_cast<std::size_t>(h - j)])) return h - j;
      }
      return -1;
    }
    default: return -1;
  }
}

void annota_rallentamento(contesto& c, const testo_scenario::rallentamento& r) {
  if (!c.avvisi()) return;
  using tipo = occupante::tipo;
  annota_evento(c, cella_avviso_rallentamento(r.x), tipo::avviso_rallentamento);
  annota_evento(c, cella_inizio_rallentamento(r.x), tipo::inizio_rallentamento);
  annota_evento(c, cella_fine_rallentamento(r.x, r.l), tipo::fine_rallentamento);
  if (r.f_ta != 0 && cella_avviso_rallentamento(r.x) >= 0) {
    for (std::int64_t j = 0; j <= 3; ++j) annota_evento(c, cella_prima_avviso(r.x) - j, tipo::preavviso_rallentamento);
  }
}

seguito rallentamento(contesto& c, lettore_voci& l, const std::string& chiave) {
  testo_scenario::rallentamento r;
  for (std::int32_t* valore : {&r.x, &r.v, &r.l, &r.f_tt, &r.f_ta, &r.d_v}) *valore = l.leggi_numero();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  if (oltre_la_griglia(c.m, r.x, 100)) return fuori_griglia(c, r.x);
  const std::int32_t codice = memo_rallentamento(c.m, r, c.prosegue());
  if (codice == errore::posizione_negativa) return ferma_al_valore(c, codice, r.x, 0);
  if (codice == errore::rallentamento_negativo) return ferma_al_valore(c, codice, r.x, 2);
  if (codice != 0) return ferma_su_cella(c, codice, r.x, cella_occupata(c.m, codice, r));
  // Placed, so both cells lie inside the grid.
  c.m.rallentamenti.push_back({static_cast<std::int32_t>(cella_inizio_rallentamento(r.x)),
                               static_cast<std::int32_t>(cella_avviso_rallentamento(r.x)), qui(c), r.x, r.v, r.l});
  annota_rallentamento(c, r);
  avverti_rallentamento(c, chiave, r);
  return seguito::prosegui;
}

seguito abbattimento(contesto& c, lettore_voci& l, const std::string& chiave) {
  testo_scenario::abbattimento a;
  a.posizione = l.leggi_numero();
  a.valore = l.leggi_numero();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  if (oltre_la_griglia(c.m, a.posizione, 100)) return fuori_griglia(c, a.posizione);
  const std::int64_t i = indice_cella(static_cast<double>(a.posizione) / formato::metri_cella);
  if (i < 0) return ferma_al_valore(c, errore::posizione_negativa, a.posizione, 0);
  cella& cl = cella_in(c.m, i);
  if (!libera(cl)) return ferma_su_cella(c, errore::abbattimento_su_cella_occupata, a.posizione, i);
  if (a.valore < 1) {
    formato::impacchetta_abbattimento_senza_valore(cl);
  } else {
    formato::impacchetta_abbattimento(a.valore, cl);
    avverti_se_corto_troncato(c, chiave, "il valore", a.valore, 1);
  }
  annota_evento(c, i, occupante::tipo::abbattimento);
  avverti_se_oltre(c, chiave, a.posizione);
  return seguito::prosegui;
}

// The station's values after its position, kind and platform, in file order,
// each read as its field holds it; the time as three numbers.
void leggi_campi(lettore_voci& l, testo_scenario::stazione& s) {
  s.capolinea = l.leggi_byte();
  s.flag_lunghezza = l.leggi_byte();
  s.prolunga = l.leggi_byte();
  s.gruppo_a1 = l.leggi_corto();
  s.gruppo_a2 = l.leggi_corto();
  s.gruppo_a3 = l.leggi_byte();
  s.gruppo_b1 = l.leggi_corto();
  s.gruppo_b2 = l.leggi_corto();
  s.gruppo_b3 = l.leggi_corto();
  s.sosta = l.leggi_byte();
  s.ore = l.leggi_numero();
  s.minuti = l.leggi_numero();
  s.secondi = l.leggi_numero();
  s.nome = l.leggi_testo();
}

// The stretch of line the station occupies, by kind; none when a bound does not fit.
struct area {
  std::int32_t inizio;
  std::int32_t fine;
  bool prolunga;
};

std::optional<area> calcola_area(const testo_scenario::stazione& s) {
  const double pp = s.posizione;
  const double ll = s.marciapiede;
  std::optional<std::int32_t> inizio;
  std::optional<std::int32_t> fine;
  bool prolunga = s.prolunga != 0;
  switch (s.tipo) {
    case 5:
    case 6:
      inizio = converti_numero(pp - ll);
      fine = converti_numero(pp + 150);
      prolunga = false;
      break;
    case 7:
    case 8:
      inizio = converti_numero(pp - ll);
      fine = converti_numero(pp + ll);
      prolunga = false;
      break;
    default:
      inizio = converti_numero(pp - ll / 2);
      fine = converti_numero(pp + ll / 2);
      if (fine) fine = converti_numero(static_cast<double>(*fine) + (prolunga ? metri_prolunga : 0));
      break;
  }
  if (!inizio || !fine) return std::nullopt;
  return area{*inizio, *fine, prolunga};
}

// Station number n as its table entry holds it; each value was read at its field's width.
formato::valori_stazione stazione_in_tabella(const testo_scenario::stazione& s, const area& a, std::int32_t orario,
                                             std::int32_t n) {
  formato::valori_stazione v;
  v.tipo = static_cast<std::uint8_t>(s.tipo);
  v.inizio_area = a.inizio;
  v.fine_area = a.fine;
  v.posizione = s.posizione;
  v.capolinea = static_cast<std::uint8_t>(s.capolinea);
  v.nome = s.nome;
  v.gruppo_a1 = static_cast<std::int16_t>(s.gruppo_a1);
  v.gruppo_a2 = static_cast<std::int16_t>(s.gruppo_a2);
  v.gruppo_a3 = static_cast<std::uint8_t>(s.gruppo_a3);
  v.gruppo_b1 = static_cast<std::int16_t>(s.gruppo_b1);
  v.gruppo_b2 = static_cast<std::int16_t>(s.gruppo_b2);
  v.gruppo_b3 = static_cast<std::int16_t>(s.gruppo_b3);
  v.sosta = static_cast<std::uint8_t>(s.sosta);
  // The first station never extends its area nor keeps the length flag.
  v.prolunga = a.prolunga && n != 1 ? static_cast<std::uint8_t>(s.prolunga) : 0;
  v.flag_lunghezza = s.marciapiede >= 600 && n != 1 ? static_cast<std::uint8_t>(s.flag_lunghezza) : 0;
  v.orario = orario;
  return v;
}

bool oltre_fine_griglia(const modello& m, const formato::valori_stazione& v) {
  const std::int64_t limite = (std::int64_t{m.n_celle} + 1) * formato::metri_cella;
  return v.inizio_area > limite || v.fine_area > limite;
}

// Where the area of the station before station n ends.
std::int32_t fine_precedente(const modello& m, std::int32_t n) {
  return formato::spacchetta_stazione(m.tabella[static_cast<std::size_t>(n - 1)]).fine_area;
}

// The cells that receive the approach codes before the stop (k = 1 to 4 at
// index k - 1); -1 for those that would fall in cell 1 or before.
std::array<std::int64_t, 4> celle_preavviso(const formato::valori_stazione& v) {
  std::array<std::int64_t, 4> celle{-1, -1, -1, -1};
  for (std::int32_t k = 1; k <= 4; ++k) {
    const double cella_preavviso = static_cast<double>(v.fine_area) / formato::metri_cella - k - 1;
    if (cella_preavviso > 1) celle[static_cast<std::size_t>(k - 1)] = indice_cella(cella_preavviso);
  }
  return celle;
}

// The stop point overwrites whatever the cell held: say what it erases.
void avverti_se_cancella(contesto& c, const formato::valori_stazione& v, std::int64_t i) {
  if (!c.avvisi()) return;
  const cella& cl = c.m.celle[static_cast<std::size_t>(i)];
  if (libera(cl)) return;
  std::string chi = descrivi_occupante(c, c.m.occupanti[static_cast<std::size_t>(i)].evento);
  if (chi.empty()) chi = "l'evento " + std::to_string(cl.evento);
  avverti(c, avviso::genere::voce_sovrascritta,
          "la fermata della stazione " + citazione(v.nome) + " nella cella " + std::to_string(i) + " cancella " + chi);
}

// The error of a station that comes only once its cells are known: its stop
// too near the start (24), its area too near the previous one's (22).
seguito errore_di_area(contesto& c, std::int32_t codice, const formato::valori_stazione& v, std::int32_t n) {
  if (codice == errore::fermata_troppo_vicina) return ferma(c, codice);
  const seguito s = ferma(c, codice, v.posizione);
  c.errore.dettaglio = "l'area della stazione comincia a " + std::to_string(v.inizio_area) +
                       " m, quella della precedente finisce a " + std::to_string(fine_precedente(c.m, n)) + " m";
  return s;
}

// Writes station n's entry, its approach codes and its stop point. The main
// program writes them even for a station whose area then fails (`codice`),
// as far as the station got; a compile that goes on after errors writes
// nothing of it.
void scrivi_stazione(contesto& c, const formato::valori_stazione& v, std::int32_t n, std::int32_t codice) {
  if (codice != 0 && c.prosegue()) return;
  formato::impacchetta_stazione(v, c.m.tabella[static_cast<std::size_t>(n)]);
  if (v.tipo >= tipo_senza_celle) return;
  if (v.tipo != 5 && v.tipo != 6) {
    const std::array<std::int64_t, 4> celle = celle_preavviso(v);
    for (std::int32_t k = 1; k <= 4; ++k) {
      const std::int64_t i = celle[static_cast<std::size_t>(k - 1)];
      if (i < 0) continue;
      cella_in(c.m, i).preavviso = formato::preavviso_fermata(k);
      annota_preavviso(c, i, occupante::tipo::preavviso_fermata);
    }
  }
  if (codice == errore::fermata_troppo_vicina) return;
  // The stop point overwrites whatever the cell held.
  const std::int64_t i = indice_cella(static_cast<double>(v.fine_area) / formato::metri_cella - 1);
  if (codice == 0) avverti_se_cancella(c, v, i);
  formato::impacchetta_fermata(n, cella_in(c.m, i));
  annota_evento(c, i, occupante::tipo::fermata);
}

seguito memorizza_stazione(contesto& c, lettore_voci& l, const std::string& chiave) {
  const std::int32_t n = c.a.n_stazione;
  // Stations fill the table upward, boards downward: an entry holding a board is never overwritten.
  if (n >= c.a.prossimo_cartello) return ferma(c, errore::troppe_stazioni);
  testo_scenario::stazione s;
  s.posizione = l.leggi_numero();
  if (l.fallito()) return ferma_lettura(c, l);
  if (oltre_la_griglia(c.m, s.posizione, 800)) return fuori_griglia(c, s.posizione);
  if (s.posizione % formato::metri_cella != 0) {
    return ferma_al_valore(c, errore::stazione_non_multipla, s.posizione, 0);
  }
  s.tipo = l.leggi_byte();
  s.marciapiede = l.leggi_numero();
  if (l.fallito()) return ferma_lettura(c, l);
  if (s.marciapiede % 100 != 0) return ferma_al_valore(c, errore::marciapiede_non_multiplo, s.posizione, 2);
  leggi_campi(l, s);
  if (l.fallito()) return ferma_lettura(c, l);
  const std::optional<std::int32_t> orario =
      converti_numero(static_cast<double>(std::int64_t{s.ore} * 3600 + std::int64_t{s.minuti} * 60 + s.secondi));
  // The time must fit its field; the name, the table file's text.
  if (!orario) return ferma_generico(c, fuori_dai_limiti, al_valore(c, 13));
  if (s.nome.size() > testo_massimo)
    return ferma_generico(c, "testo pi\xF9 lungo di 65535 caratteri", al_valore(c, 16));
  if (const seguito seguito_letto = valori_letti(c, l); seguito_letto != seguito::prosegui) return seguito_letto;
  // Its area would end before it begins.
  if (s.marciapiede < 0) return ferma_al_valore(c, errore::marciapiede_negativo, s.posizione, 2);

  const std::optional<area> a = calcola_area(s);
  if (!a) return ferma_generico(c, fuori_dai_limiti);
  const formato::valori_stazione v = stazione_in_tabella(s, *a, *orario, n);
  if (oltre_fine_griglia(c.m, v)) return ferma(c, errore::stazione_oltre_griglia, s.posizione);

  std::int32_t codice = 0;
  if (v.tipo < tipo_senza_celle && static_cast<double>(v.fine_area) / formato::metri_cella - 1 <= 1) {
    codice = errore::fermata_troppo_vicina;
  } else if (n > 1 && std::int64_t{v.inizio_area} - distanza_minima < fine_precedente(c.m, n)) {
    codice = errore::stazioni_troppo_vicine;
  }
  scrivi_stazione(c, v, n, codice);
  if (codice != 0) return errore_di_area(c, codice, v, n);

  c.a.n_stazione = n + 1;
  c.m.n_stazioni = n;
  c.m.orari_stazioni.push_back(al_valore(c, 13));
  if (c.avvisi()) {
    avverti_se_oltre(c, chiave, s.posizione);
    avverti_se_utf8(c, v.nome, 16);
    avverti_se_controllo(c, v.nome, 16);
    avverti_orario_stazione(c, s, v.orario);
  }
  if (n + 1 >= c.a.prossimo_cartello) return ferma(c, errore::troppe_stazioni);
  return seguito::prosegui;
}

using enum genere_valore;

constexpr valore_voce valori_massa_frenata[] = {{"massa_frenata", numero, "the braked-mass percentage"}};
constexpr valore_voce valori_vetture[] = {{"vetture", numero, "the number of cars"}};
constexpr valore_voce valori_velocita[] = {
    {"posizione", numero, "where a speed limit begins", true},
    {"velocita", numero, "the limit in km/h"},
};
constexpr valore_voce valori_aderenza[] = {
    {"posizione", numero, "where an adhesion value begins", true},
    {"aderenza", numero, "the value"},
};
constexpr valore_voce valori_orologio[] = {
    {"ore", corto, "hours"},
    {"minuti", corto, "minutes"},
    {"secondi", corto, "seconds"},
};
constexpr valore_voce valori_sabbia[] = {{"sabbia", corto, "the sand carried"}};
constexpr valore_voce valori_segnale[] = {
    {"posizione", numero, "the signal's position, 325 m or further (error 29)", true},
    {"sx", numero, "0 to 2; stored as rapp x 10 + sx x 3 + dx"},
    {"s1", numero, "0 to 9; stored as s1 x 10 + d1"},
    {"s2", numero, "0 to 9; stored as s2 x 10 + d2"},
    {"s3", numero, "0 to 9; stored as s3 x 10 + d3"},
    {"rapp", numero, "stored as rapp x 10 + sx x 3 + dx"},
    {"dx", numero, "0 to 2"},
    {"d1", numero, "0 to 9"},
    {"d2", numero, "0 to 9"},
    {"d3", numero, "0 to 9"},
    {"tempo", numero, "kept, in a byte, only when sx is 2; 1 to 100 is raised to 101"},
};
constexpr valore_voce valori_rallentamento[] = {
    {"x", numero, "where the slowdown starts", true},
    {"v", numero, "its speed in km/h"},
    {"l", numero, "its length in metres"},
    {"f_tt", numero, "stored in the start and the end"},
    {"f_ta", numero, "1: the four cells before the warning board are marked too"},
    {"d_v", numero, "a second speed in km/h, 0 for none"},
};
constexpr valore_voce valori_abbattimento[] = {
    {"posizione", numero, "where the point stands", true},
    {"valore", numero, "1 or more is stored with the point (in 16 bits); below 1 makes a point without value"},
};
constexpr valore_voce valori_stazione[] = {
    {"posizione", numero, "the station's position, a multiple of 50 (error 8)", true},
    {"tipo", byte, "how the compiler lays it out and how the simulator treats it"},
    {"marciapiede", numero, "the platform length L in metres, a multiple of 100 (error 9)"},
    {"capolinea", byte, "1 at a terminal, else 0"},
    {"flag_lunghezza", byte, "kept only for a platform of 600 m or more, else stored as 0"},
    {"prolunga", byte, "not 0: the area of a station of the third row below ends 50 m later"},
    {"gruppo_a1", corto, "a value for the simulator, stored as written"},
    {"gruppo_a2", corto, "the same"},
    {"gruppo_a3", byte, "the same"},
    {"gruppo_b1", corto, "the same"},
    {"gruppo_b2", corto, "the same"},
    {"gruppo_b3", corto, "the same"},
    {"sosta", byte, "the stop in seconds, 0 where the train does not stop"},
    {"ore", numero, "the timetable time, the departure where the train stops: the hour"},
    {"minuti", numero, "the minute"},
    {"secondi", numero, "the second"},
    {"nome", testo, "the station's name"},
};

// The service file's records, tested in this order on every keyword item.
constexpr parola_chiave chiavi_treno[] = {
    {{{"percentuale massa frenata"}, {"frenata", "massa"}, valori_massa_frenata},
     numero_in_tabella<formato::massa_frenata<formato::tabella_voci>>},
    {{{"numero vetture"}, {"vetture"}, valori_vetture}, numero_in_tabella<formato::vetture<formato::tabella_voci>>},
    {{{"velocita"}, {"velocit"}, valori_velocita}, limite_velocita},
    {{{"aderenza"}, {"aderenza"}, valori_aderenza}, aderenza},
    {{{"orologio"}, {"orologio"}, valori_orologio, "the clock at the start"}, orologio},
    {{{"sabbia"}, {"sabbia"}, valori_sabbia}, sabbia},
    {{{"segnale"}, {"segnale"}, valori_segnale, "a signal"}, segnale},
    {{{"rallentamento"}, {"rallentamento"}, valori_rallentamento, "a slowdown"}, rallentamento},
    {{{"abbattimento"}, {"abbattimento"}, valori_abbattimento, "an abbattimento point"}, abbattimento},
    {{{"stazione"}, {"stazione"}, valori_stazione, "a station"}, memorizza_stazione},
};

// Returns false when an error ends the parse; error 15 only ends the loop.
bool voci(contesto& c, lettore_voci& l) {
  std::string& chiave = c.qui.chiave;
  while (chiave_record(c, l, chiave)) {
    avverti_se_sconosciuta(c, chiavi_treno, chiave);
    const seguito esito = leggi_voce(chiavi_treno, c, l, chiave);
    annota_riservati(c);
    if (esito == seguito::fine_file) avverti_record_perso(c, chiave);
    if (esito == seguito::fermati) return false;
    if (esito == seguito::fuori_griglia || esito == seguito::fine_file) break;
  }
  return true;
}

bool multiplo_di_50(std::int32_t valore) { return valore % formato::metri_cella == 0; }

// The chainage record, as read, that ended up in entry `v` once put in order:
// its value item when the value is wrong, else its position item.
origine origine_progressiva(const contesto& c, const formato::valori_progressiva& v) {
  const std::int32_t valore = v.flag == 1 ? v.valore - formato::aggiunta_con_flag : v.valore;
  for (const progressiva_letta& p : c.a.progressive_lette) {
    if (p.da.nota() && p.posizione == v.posizione && p.valore == valore) {
      return multiplo_di_50(p.posizione) ? p.da_valore : p.da_posizione;
    }
  }
  return {};
}

bool completa_treno(contesto& c) {
  const std::int64_t ultima = std::int64_t{c.m.n_celle} - 2;
  for (elenco_corrente* e : {&c.a.velocita, &c.a.aderenze}) {
    if (!riempi_elenco(c, *e, ultima)) {
      raccogli(c, true);
      return false;
    }
  }
  completa_avviso_sospeso(c, c.a.velocita, true);
  completa_avviso_sospeso(c, c.a.aderenze, true);
  for (int i = formato::voce_progressiva_tre; i <= formato::voce_progressiva_uno; ++i) {
    const formato::valori_progressiva v = formato::spacchetta_progressiva(c.m.tabella[i]);
    if (!multiplo_di_50(v.posizione) || !multiplo_di_50(v.valore)) {
      // Found after the file has been read, at the chainage record of the line file.
      if (c.prosegue()) c.errore = errore_compilazione{};
      c.errore.codice_errore = errore::progressiva_non_multipla;
      c.errore.origine_errore = origine_progressiva(c, v);
      raccogli(c, false);
    }
  }
  return true;
}

}  // namespace

tabella_chiavi chiavi_servizio() { return chiavi_treno; }

bool compila_treno(contesto& c) {
  c.qui.voce_chiave = {};
  lettore_voci l(c.file.treno.testo);
  c.qui.lettore = &l;
  c.ricordi.generale_treno = salta_a_generale(l);
  const bool letto = voci(c, l) && completa_treno(c);
  c.qui.lettore = nullptr;
  if (letto && c.avvisi()) verifica_servizio(c);
  return letto;
}

}  // namespace compilatore::lettura
