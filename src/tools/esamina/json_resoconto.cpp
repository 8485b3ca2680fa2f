#include "tools/esamina/json_resoconto.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/testo_un_byte.h"
#include "tools/esamina/codifica.h"

namespace strumenti {
namespace {

// Keys in the order they are written, like the dump.
using json = nlohmann::ordered_json;

// Paths come from the command line in the system's own encoding, not from the
// scenario: they go out as given, any invalid UTF-8 replaced when dumped.
// The paths are the system's single-byte text, as every name.
json file_json(const formato::nomi_file& nomi, const resoconto& r) {
  using piattaforma::utf8_da_un_byte;
  json tracciato = nullptr;
  if (r.con_tracciato) {
    tracciato = {
        {"nome", utf8_da_un_byte(nomi.tracciato_dat)}, {"punti", r.punti_tracciato}, {"assegnati", r.punti_assegnati}};
  }
  return {{"tabella", utf8_da_un_byte(nomi.tabella_sim)},
          {"celle", {{"nome", utf8_da_un_byte(nomi.celle_dat)}, {"numero", r.n_celle}}},
          {"tracciato", tracciato}};
}

json identificazione_json(const identificazione& i) { return {{"segnaposto", i.segnaposto}, {"codice", i.codice}}; }

json intestazione_json(const intestazione& t) {
  json progressive = json::array();
  for (const progressiva_letta& p : t.progressive) {
    progressive.push_back({{"voce", p.voce}, {"da", p.da}, {"valore", p.valore}, {"flag", p.flag}});
  }
  return {{"lunghezza_linea", t.lunghezza_linea},
          {"vetture", t.vetture},
          {"massa_frenata", t.massa_frenata},
          {"progressive", progressive},
          {"sfondi", {{"uno", t.sfondo_uno}, {"due", t.sfondo_due}, {"tre", t.sfondo_tre}}},
          {"ripetizione_segnali",
           {{"inizio", t.ripetizione_inizio}, {"fine", t.ripetizione_fine}, {"codici", t.ripetizione_codici}}},
          {"orologio", {{"ore", t.ore}, {"minuti", t.minuti}, {"secondi", t.secondi}}},
          {"sabbia", t.sabbia},
          {"identificazione",
           {{"tabella", identificazione_json(t.tabella)},
            {"celle", t.celle ? identificazione_json(*t.celle) : json(nullptr)}}}};
}

json stazioni_json(const std::vector<stazione_letta>& stazioni) {
  json lista = json::array();
  for (const stazione_letta& s : stazioni) {
    lista.push_back({{"voce", s.voce},
                     {"nome", piattaforma::utf8_da_un_byte(s.nome)},
                     {"tipo", s.tipo},
                     {"progressiva", s.progressiva},
                     {"inizio", s.inizio},
                     {"fine", s.fine},
                     {"sosta", s.sosta},
                     {"orario", ora_del_giorno(s.orario)},
                     {"orario_secondi", s.orario},
                     {"capolinea", s.capolinea}});
  }
  return lista;
}

json cartelli_json(const std::vector<cartello_letto>& cartelli) {
  json lista = json::array();
  for (const cartello_letto& c : cartelli)
    lista.push_back({{"voce", c.voce}, {"testo", piattaforma::utf8_da_un_byte(c.testo)}});
  return lista;
}

json eventi_json(const std::vector<evento_letto>& eventi) {
  json lista = json::array();
  for (const evento_letto& e : eventi) {
    json valori = json::object();
    for (const valore_evento& v : e.valori) valori[v.nome] = v.numero;
    json voce = {{"cella", e.cella},
                 {"metri", e.metri},
                 {"codice", e.codice},
                 {"evento", piattaforma::utf8_da_un_byte(e.nome)},
                 {"dati", {e.dati[0], e.dati[1], e.dati[2], e.dati[3]}},
                 {"tempo_segnale", e.tempo_segnale},
                 {"valori", valori}};
    if (!e.testo.empty()) voce["testo"] = piattaforma::utf8_da_un_byte(e.testo);
    lista.push_back(voce);
  }
  return lista;
}

json tratti_json(const std::vector<tratto>& tratti) {
  json lista = json::array();
  for (const tratto& t : tratti) {
    lista.push_back({{"da", t.da},
                     {"a", t.a},
                     {"prima_cella", t.prima_cella},
                     {"ultima_cella", t.ultima_cella},
                     {"valore", t.valore}});
  }
  return lista;
}

json decimi(std::optional<double> secondi) {
  if (!secondi) return nullptr;
  return std::round(*secondi * 10.0) / 10.0;
}

// Figures to as many decimals as they are given with.
double arrotonda(double n, double decimali) { return std::round(n * decimali) / decimali; }

json treno_json(const marcia::treno& t) {
  return {{"classe", t.classe},
          {"vetture", t.vetture},
          {"massa_t", arrotonda(t.massa, 10)},
          {"lunghezza_m", arrotonda(t.lunghezza, 100)},
          {"velocita_massima_kmh", t.velocita_massima},
          {"sforzo_avviamento_kn", arrotonda(t.sforzo_avviamento, 10)},
          {"potenza_kw", t.potenza},
          {"masse_rotanti", arrotonda(t.masse_rotanti, 1000)},
          {"resistenza_per_mille",
           {arrotonda(t.resistenza[0], 1000), arrotonda(t.resistenza[1], 1000), arrotonda(t.resistenza[2], 1000)}},
          {"massa_frenata_percento", t.massa_frenata},
          {"decelerazione_ms2", t.decelerazione ? json(*t.decelerazione) : json(nullptr)}};
}

json tratta_json(const std::string& da, const std::string& a, std::int32_t distanza, std::optional<double> previsto,
                 double minimo) {
  const std::optional<margine> g = margine_di(previsto, minimo);
  return {{"da", piattaforma::utf8_da_un_byte(da)},
          {"a", piattaforma::utf8_da_un_byte(a)},
          {"distanza_m", distanza},
          {"previsto_s", decimi(previsto)},
          {"minimo_s", decimi(minimo)},
          {"margine_s", g ? decimi(g->secondi) : json(nullptr)},
          {"margine_percento", g ? decimi(g->percento) : json(nullptr)}};
}

json marcia_json(const marcia_esaminata& e) {
  const marcia::marcia_treno& m = e.m;
  json tratte = json::array();
  std::int32_t distanza = 0;
  for (const marcia::tratta& t : m.tratte) {
    tratte.push_back(tratta_json(m.stazioni[t.da].nome, m.stazioni[t.a].nome, t.distanza, t.previsto, t.minimo));
    distanza += t.distanza;
  }
  json note = json::array();
  for (const std::string& n : m.note) note.push_back(piattaforma::utf8_da_un_byte(n));
  const std::optional<double> previsto = m.previsto_totale();
  const std::optional<margine> g = margine_di(previsto, m.minimo_totale());
  return {{"treno", treno_json(m.t)},
          {"margine_regolare_percento", e.margine_regolare},
          {"impossibile", m.impossibile ? json(piattaforma::utf8_da_un_byte(*m.impossibile)) : json(nullptr)},
          {"note", note},
          {"tratte", tratte},
          {"distanza_m", distanza},
          {"previsto_totale_s", decimi(previsto)},
          {"minimo_totale_s", decimi(m.impossibile ? std::nullopt : std::optional<double>(m.minimo_totale()))},
          {"margine_totale_s", g && !m.impossibile ? decimi(g->secondi) : json(nullptr)},
          {"margine_totale_percento", g && !m.impossibile ? decimi(g->percento) : json(nullptr)}};
}

}  // namespace

std::string componi_json_marcia(const resoconto& r, const marcia_esaminata& e) {
  const json documento = {{"scenario",
                           {{"nome_base", piattaforma::utf8_da_un_byte(r.testa.nome_base)},
                            {"codice_treno", piattaforma::utf8_da_un_byte(r.testa.codice_treno)}}},
                          {"marcia", marcia_json(e)}};
  return documento.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string componi_json(const formato::nomi_file& nomi, const resoconto& r) {
  const json documento = {{"scenario",
                           {{"nome_base", piattaforma::utf8_da_un_byte(r.testa.nome_base)},
                            {"codice_treno", piattaforma::utf8_da_un_byte(r.testa.codice_treno)}}},
                          {"file", file_json(nomi, r)},
                          {"intestazione", intestazione_json(r.testa)},
                          {"stazioni", stazioni_json(r.stazioni)},
                          {"cartelli", cartelli_json(r.cartelli)},
                          {"eventi", eventi_json(r.eventi)},
                          {"vel_limite", tratti_json(r.velocita)},
                          {"pendenza", tratti_json(r.pendenze)},
                          {"aderenza", tratti_json(r.aderenze)}};
  return documento.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace strumenti
