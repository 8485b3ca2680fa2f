// The answers about a document: hover, completion, the outline, quick fixes
// and the layout. Each works from the scenario's last compile, made afresh
// when the document changed since.

#include <algorithm>
#include <charconv>

#include "documents/progressiva_km.h"
#include "formato/dimensioni.h"
#include "formato/scrivi_binari.h"
#include "formato/valori_cella.h"
#include "formato/valori_tabella.h"
#include "scenario_text/lettore_voci.h"
#include "tools/compila/formattazione.h"
#include "tools/compila/manuale_voci.h"
#include "tools/compila/stato_servente.h"

namespace strumento_compila {
namespace {

using compilatore::origine;
using compilatore::scheda_voce;
using compilatore::sezione_voci;
using compilatore::voce_letta;

const json* campo(const json& o, const char* nome) {
  if (!o.is_object()) return nullptr;
  const auto i = o.find(nome);
  return i == o.end() ? nullptr : &*i;
}

std::optional<std::string> uri_di(const servente_lsp::stato& s, const json& p, risposta& errore) {
  const json* d = campo(p, "textDocument");
  const json* uri = d != nullptr ? campo(*d, "uri") : nullptr;
  if (uri == nullptr || !uri->is_string()) {
    errore = risposta::fallita(codice_rpc::parametri_non_validi, "manca textDocument.uri");
    return std::nullopt;
  }
  if (!s.documenti.contains(uri->get<std::string>())) {
    errore = risposta::fallita(codice_rpc::parametri_non_validi, "documento non aperto: " + uri->get<std::string>());
    return std::nullopt;
  }
  return uri->get<std::string>();
}

bool spazio(char c) { return c == ' ' || c == '\t'; }

// The characters of an item beginning at `colonna` (from 1) of line `riga`, as intervallo_voce measures it.
std::int32_t caratteri_voce(const testo_editor& t, std::int32_t riga, std::int32_t colonna) {
  const json i = intervallo_voce(t, riga, colonna, unita_posizione::utf32);
  return static_cast<std::int32_t>(i["end"]["character"].get<std::int64_t>() -
                                   i["start"]["character"].get<std::int64_t>());
}

// The item's text as the editor holds it.
std::string testo_voce(const testo_editor& t, const origine& o) {
  const std::string_view r = t.riga(static_cast<std::size_t>(std::max(o.riga - 1, 0)));
  const std::size_t inizio = t.scostamento({o.riga - 1, o.colonna - 1}, unita_posizione::utf32) -
                             t.scostamento({o.riga - 1, 0}, unita_posizione::utf32);
  const std::size_t fine =
      t.scostamento({o.riga - 1, o.colonna - 1 + caratteri_voce(t, o.riga, o.colonna)}, unita_posizione::utf32) -
      t.scostamento({o.riga - 1, 0}, unita_posizione::utf32);
  return std::string(r.substr(std::min(inizio, r.size()), fine - std::min(inizio, fine)));
}

std::optional<std::int32_t> numero_di(std::string_view t) {
  std::int32_t n = 0;
  const auto [fine, esito] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (esito != std::errc() || fine != t.data() + t.size() || t.empty()) return std::nullopt;
  return n;
}

// The section line `riga` (from 0) is in, as the reader would have it: none before "[generale]".
std::optional<sezione_voci> sezione_di(const testo_editor& t, std::size_t riga, bool linea) {
  bool dentro = false;
  bool generale = false;
  for (std::size_t r = 0; r < riga && r < t.righe(); ++r) {
    const std::string_view testo = t.riga(r);
    if (!dentro) {
      dentro = testo_scenario::contiene(testo, "[generale]");
      generale = dentro && linea;
      continue;
    }
    const std::string_view primo = testo.substr(0, testo.find(','));
    const std::size_t inizio = primo.find_first_not_of(" \t");
    const bool chiude = primo.find('[') != std::string_view::npos && primo.find(']') != std::string_view::npos &&
                        inizio != std::string_view::npos && primo[inizio] != '-';
    if (generale && chiude) generale = false;
  }
  if (!dentro) return std::nullopt;
  if (!linea) return sezione_voci::treno;
  return generale ? sezione_voci::generale_linea : sezione_voci::corpo_linea;
}

// The column, in characters from 1, where each comma-separated item of a line begins.
std::vector<std::int32_t> colonne_elementi(std::string_view testo) {
  std::vector<std::int32_t> colonne;
  std::int32_t caratteri = 0;
  bool inizio = true;
  for (std::size_t i = 0; i < testo.size(); i += lunghezza_utf8(static_cast<unsigned char>(testo[i]))) {
    ++caratteri;
    if (inizio && !spazio(testo[i])) {
      colonne.push_back(caratteri);
      inizio = false;
    }
    if (testo[i] == ',') inizio = true;
  }
  return colonne;
}

// The records of a file as its lines show them, for a file the compile did
// not read: a keyword item first on its line, its values after it.
std::vector<voce_letta> voci_per_righe(const testo_editor& t, bool linea) {
  std::vector<voce_letta> voci;
  const origine::file quale = linea ? origine::file::linea : origine::file::treno;
  for (std::size_t r = 0; r < t.righe(); ++r) {
    const std::optional<sezione_voci> sezione = sezione_di(t, r, linea);
    if (!sezione) continue;
    const std::string_view testo = t.riga(r);
    const std::vector<std::int32_t> colonne = colonne_elementi(testo);
    if (colonne.empty()) continue;
    const std::string chiave(testo.substr(0, testo.find(',')));
    if (chiave.find('-') != std::string::npos) continue;
    std::size_t prossimo = 1;
    for (const scheda_voce* s : compilatore::schede_voci(*sezione)) {
      if (!s->prova.riconosce(chiave)) continue;
      voce_letta& v = voci.emplace_back();
      v.scheda = s;
      v.chiave = {quale, static_cast<std::int32_t>(r + 1), colonne.front()};
      for (std::size_t k = 0; k < s->valori.size() && prossimo < colonne.size(); ++k, ++prossimo) {
        v.valori.push_back({quale, static_cast<std::int32_t>(r + 1), colonne[prossimo]});
      }
    }
  }
  return voci;
}

// The records of one file of the scenario: the compile's, or its lines'.
std::vector<voce_letta> voci_di(const scenario_compilato& sc, const file_scenario& f) {
  if (!sc.compilazione) return voci_per_righe(f.testo, f.linea);
  const origine::file quale = f.linea ? origine::file::linea : origine::file::treno;
  std::vector<voce_letta> voci;
  for (const voce_letta& v : sc.compilazione->voci) {
    if (v.chiave.in_file == quale) voci.push_back(v);
  }
  return voci;
}

// The record, and the value of it (-1 for the keyword), whose item holds line `riga`, column `colonna`.
struct voce_trovata {
  const voce_letta* voce = nullptr;
  int valore = -1;
  origine dove;
};

voce_trovata trova_voce(const std::vector<voce_letta>& voci, const testo_editor& t, std::int32_t riga,
                        std::int32_t colonna) {
  const auto dentro = [&](const origine& o) {
    return o.riga == riga && colonna >= o.colonna && colonna <= o.colonna + caratteri_voce(t, o.riga, o.colonna);
  };
  for (const voce_letta& v : voci) {
    if (dentro(v.chiave)) return {&v, -1, v.chiave};
    for (std::size_t i = 0; i < v.valori.size(); ++i) {
      if (dentro(v.valori[i])) return {&v, static_cast<int>(i), v.valori[i]};
    }
  }
  return {};
}

bool stessa_origine(const origine& a, const origine& b) {
  return a.in_file == b.in_file && a.riga == b.riga && a.colonna == b.colonna;
}

std::string metri(std::int64_t m) { return std::to_string(m) + " m"; }

// A chainage in metres as the boards write it: "km 345+557".
std::string chilometrica(std::int64_t m) {
  const std::string segno = m < 0 ? "-" : "";
  const std::int64_t a = m < 0 ? -m : m;
  std::string resto = std::to_string(a % 1000);
  resto.insert(0, 3 - resto.size(), '0');
  return "km " + segno + std::to_string(a / 1000) + "+" + resto;
}

std::string_view nome_occupante(compilatore::occupante::tipo t) {
  using tipo = compilatore::occupante::tipo;
  switch (t) {
    case tipo::segnale: return "segnale";
    case tipo::indicatore: return "indicatore di velocit\xE0";
    case tipo::cartello: return "cartello chilometrico";
    case tipo::abbattimento: return "abbattimento";
    case tipo::avviso_rallentamento: return "cartello di avviso del rallentamento";
    case tipo::inizio_rallentamento: return "inizio del rallentamento";
    case tipo::fine_rallentamento: return "fine del rallentamento";
    case tipo::preavviso_rallentamento: return "segno prima dell'avviso del rallentamento";
    case tipo::fermata: return "fermata";
    case tipo::preavviso_segnale: return "preavviso del segnale";
    case tipo::preavviso_fermata: return "preavviso della fermata";
    case tipo::nessuno: break;
  }
  return "evento";
}

std::string orario(std::int32_t secondi) {
  std::string t;
  for (const std::int32_t n : {secondi / 3600, secondi / 60 % 60, secondi % 60}) {
    if (!t.empty()) t += ':';
    if (n < 10) t += '0';
    t += std::to_string(n);
  }
  return t;
}

// What the compile made of a record: the cells it took, the table entry of a station.
std::string compilato_di(const compilatore::compilazione& c, const voce_letta& v, const testo_editor& t) {
  const compilatore::modello& m = c.esito.m;
  std::string testo;
  std::vector<std::size_t> preavvisi;
  for (std::size_t i = 0; i < m.occupanti.size(); ++i) {
    const compilatore::occupanti_cella& o = m.occupanti[i];
    if (o.evento.noto() && stessa_origine(o.evento.da, v.chiave)) {
      testo += "- cella " + std::to_string(i) + " (" + metri(static_cast<std::int64_t>(i) * formato::metri_cella) +
               "): " + std::string(nome_occupante(o.evento.cosa)) + "\n";
    }
    if (o.preavviso.noto() && stessa_origine(o.preavviso.da, v.chiave)) preavvisi.push_back(i);
  }
  if (!preavvisi.empty()) {
    testo += "- preavvisi nelle celle";
    for (const std::size_t i : preavvisi) testo.append(" ").append(std::to_string(i));
    testo += "\n";
  }
  if (v.scheda->grafie[0] == "stazione" && v.valori.size() == v.scheda->valori.size()) {
    const auto posizione = numero_di(testo_voce(t, v.valori.front()));
    const std::string nome = testo_voce(t, v.valori.back());
    for (std::int32_t n = formato::voce_prima_stazione; n <= m.n_stazioni; ++n) {
      const formato::valori_stazione s = formato::spacchetta_stazione(m.tabella[static_cast<std::size_t>(n)]);
      if (!posizione || s.posizione != *posizione) continue;
      testo += "- voce " + std::to_string(n) + " della tabella: area da " + metri(s.inizio_area) + " a " +
               metri(s.fine_area) + ", tipo " + std::to_string(s.tipo);
      if (s.sosta > 0) testo += ", partenza " + orario(s.orario) + " dopo " + std::to_string(s.sosta) + " s di sosta";
      testo += "\n";
      static_cast<void>(nome);
    }
  }
  if (testo.empty() && !c.riuscita()) {
    testo =
        "- nulla: la compilazione si ferma al primo errore (" + std::to_string(c.esito.errore.codice_errore) + ")\n";
  }
  return testo.empty() ? testo : "\n**Compilato**\n\n" + testo;
}

// Where a position falls: its cell, the chainage, and what holds over the cell.
std::string posto_di(const compilatore::compilazione& c, std::int32_t p) {
  const compilatore::modello& m = c.esito.m;
  const std::int64_t cella =
      (static_cast<std::int64_t>(p) * 2 + formato::metri_cella) / (std::int64_t{2} * formato::metri_cella);
  std::string testo(1, '\n');
  testo.append(metri(p)).append(": cella ").append(std::to_string(cella)).append(", ");
  testo.append(chilometrica(documenti::progressive_km(m.tabella).in_metri(p)));
  if (cella >= 0 && static_cast<std::size_t>(cella) < m.celle.size()) {
    const formato::valori_tratto v = formato::spacchetta_tratto(m.celle[static_cast<std::size_t>(cella)]);
    testo += "; limite " + std::to_string(v.velocita_limite) + " km/h, pendenza " + std::to_string(v.pendenza) +
             " per mille, aderenza " + std::to_string(v.aderenza);
  }
  return testo + "\n";
}

json intervallo_di(const testo_editor& t, const origine& o, unita_posizione u) {
  return intervallo_voce(t, o.riga, o.colonna, u);
}

}  // namespace

risposta al_passaggio(servente_lsp::stato& s, const json& p, std::vector<std::string>& uscita) {
  risposta errore;
  const std::optional<std::string> uri = uri_di(s, p, errore);
  const json* pos = campo(p, "position");
  const auto posizione = pos != nullptr ? posizione_da_json(*pos) : std::nullopt;
  if (!uri || !posizione) return uri ? risposta::fallita(codice_rpc::parametri_non_validi, "manca position") : errore;
  const scenario_compilato* sc = s.aggiornato(*uri, uscita);
  const file_scenario* f = sc != nullptr ? sc->di(*uri) : nullptr;
  if (f == nullptr) return {nullptr, std::nullopt};
  const std::vector<voce_letta> voci = voci_di(*sc, *f);
  const std::int32_t riga = static_cast<std::int32_t>(posizione->riga + 1);
  const voce_trovata v = trova_voce(voci, f->testo, riga, f->testo.colonna(*posizione, s.unita));
  if (v.voce == nullptr) return {nullptr, std::nullopt};
  const scheda_voce& scheda = *v.voce->scheda;
  std::string testo;
  if (v.valore < 0) {
    testo = scheda_markdown(scheda);
  } else {
    const compilatore::valore_voce& valore = scheda.valori[static_cast<std::size_t>(v.valore)];
    testo = "**`" + std::string(valore.nome) + "`** (" + std::string(nome_genere(valore.genere)) + "), value " +
            std::to_string(v.valore + 1) + " of `" + std::string(scheda.grafie[0]) +
            "`: " + std::string(valore.significato) + "\n";
    const auto numero = numero_di(testo_voce(f->testo, v.dove));
    if (valore.posizione && numero && sc->compilazione) testo += posto_di(*sc->compilazione, *numero);
  }
  if (sc->compilazione) testo += compilato_di(*sc->compilazione, *v.voce, f->testo);
  return {{{"contents", {{"kind", "markdown"}, {"value", testo}}}, {"range", intervallo_di(f->testo, v.dove, s.unita)}},
          std::nullopt};
}

risposta completamento(servente_lsp::stato& s, const json& p) {
  risposta errore;
  const std::optional<std::string> uri = uri_di(s, p, errore);
  const json* pos = campo(p, "position");
  const auto posizione = pos != nullptr ? posizione_da_json(*pos) : std::nullopt;
  if (!uri || !posizione) return uri ? risposta::fallita(codice_rpc::parametri_non_validi, "manca position") : errore;
  const documento& d = s.documenti.at(*uri);
  const std::string nome = d.percorso.substr(std::min(d.percorso.find_last_of("/\\") + 1, d.percorso.size()));
  const bool linea = nome.ends_with("_linea.txt");
  const testo_editor& t = d.testo;
  const std::size_t riga = static_cast<std::size_t>(std::max<std::int64_t>(posizione->riga, 0));
  const std::string_view testo_riga = t.riga(riga);
  const std::size_t qui = t.scostamento(*posizione, s.unita) - t.scostamento({posizione->riga, 0}, s.unita);
  const std::string_view prima = testo_riga.substr(0, std::min(qui, testo_riga.size()));
  json voci = json::array();
  // Keywords go first on a line: after a comma the item is a value.
  if (prima.find(',') != std::string_view::npos) return {voci, std::nullopt};
  const std::size_t inizio_voce =
      prima.find_first_not_of(" \t") == std::string_view::npos ? prima.size() : prima.find_first_not_of(" \t");
  const json intervallo = {
      {"start", posizione_json({posizione->riga, static_cast<std::int64_t>(
                                                     t.posizione(static_cast<std::int32_t>(riga + 1),
                                                                 static_cast<std::int32_t>(inizio_voce + 1), s.unita)
                                                         .carattere)})},
      {"end", posizione_json(*posizione)}};
  const std::optional<sezione_voci> sezione = sezione_di(t, riga, linea);
  if (!sezione) {
    voci.push_back({{"label", "[generale]"},
                    {"kind", 14},
                    {"detail", "l'inizio delle voci del file"},
                    {"textEdit", {{"range", intervallo}, {"newText", "[generale]"}}}});
    return {voci, std::nullopt};
  }
  for (const scheda_voce* scheda : compilatore::schede_voci(*sezione)) {
    for (const std::string_view grafia : scheda->grafie) {
      if (grafia.empty()) continue;
      std::string esempio(grafia);
      std::string modello(grafia);
      int numero = 1;
      for (const compilatore::valore_voce& v : scheda->valori) {
        esempio += ", " + std::string(v.nome);
        modello += ", ${" + std::to_string(numero++) + ":" + std::string(v.nome) + "}";
      }
      json voce = {{"label", grafia},
                   {"kind", 14},
                   {"detail", esempio},
                   {"documentation", {{"kind", "markdown"}, {"value", scheda_markdown(*scheda)}}}};
      if (s.snippet) {
        voce["insertTextFormat"] = 2;
        voce["textEdit"] = {{"range", intervallo}, {"newText", modello}};
      } else {
        voce["textEdit"] = {{"range", intervallo}, {"newText", std::string(grafia)}};
      }
      voci.push_back(std::move(voce));
    }
  }
  return {voci, std::nullopt};
}

namespace {

// A section of the outline: from a header line to the line before the next one.
struct sezione_simboli {
  std::size_t riga;
  std::string nome;
  json figli = json::array();
};

std::vector<sezione_simboli> sezioni_di(const testo_editor& t) {
  std::vector<sezione_simboli> sezioni;
  for (std::size_t r = 0; r < t.righe(); ++r) {
    const std::string_view testo = t.riga(r);
    const std::size_t inizio = testo.find_first_not_of(" \t");
    if (inizio == std::string_view::npos || testo[inizio] != '[' || testo.find(']') == std::string_view::npos) continue;
    const std::size_t fine = testo.find(']', inizio);
    sezioni.push_back({r, std::string(testo.substr(inizio, fine - inizio + 1))});
  }
  return sezioni;
}

// Whole lines, from the start of `da` to the end of `a`.
json intervallo_righe(const testo_editor& t, std::size_t da, std::size_t a, unita_posizione u) {
  return json{{"start", posizione_json({static_cast<std::int64_t>(da), 0})},
              {"end", posizione_json(t.posizione(static_cast<std::int32_t>(a + 1),
                                                 static_cast<std::int32_t>(t.riga(a).size() + 1), u))}};
}

// A station by its name, a signal by its position; nothing for other records.
std::optional<json> simbolo_di(const testo_editor& t, const voce_letta& v, unita_posizione u) {
  const std::string_view chiave = v.scheda->grafie[0];
  const bool stazione = chiave == "stazione" && v.valori.size() == v.scheda->valori.size();
  if ((chiave != "segnale" && !stazione) || v.valori.empty()) return std::nullopt;
  const std::string posizione = testo_voce(t, v.valori.front());
  const std::string nome = stazione ? testo_voce(t, v.valori.back()) : "segnale " + posizione + " m";
  const origine& scelta = stazione ? v.valori.back() : v.chiave;
  const auto ultima = static_cast<std::size_t>(v.valori.back().riga - 1);
  return json{{"name", nome.empty() ? std::string("(senza nome)") : nome},
              {"detail", std::string(chiave) + ", " + posizione + " m"},
              {"kind", stazione ? 5 : 24},
              {"range", intervallo_righe(t, static_cast<std::size_t>(v.chiave.riga - 1), ultima, u)},
              {"selectionRange", intervallo_di(t, scelta, u)}};
}

// The section a record stands in: the last header before it.
sezione_simboli* sezione_della_riga(std::vector<sezione_simboli>& sezioni, std::int32_t riga) {
  sezione_simboli* dentro = nullptr;
  for (sezione_simboli& x : sezioni) {
    if (x.riga + 1 <= static_cast<std::size_t>(riga)) dentro = &x;
  }
  return dentro;
}

}  // namespace

risposta simboli(servente_lsp::stato& s, const json& p, std::vector<std::string>& uscita) {
  risposta errore;
  const std::optional<std::string> uri = uri_di(s, p, errore);
  if (!uri) return errore;
  const scenario_compilato* sc = s.aggiornato(*uri, uscita);
  const file_scenario* f = sc != nullptr ? sc->di(*uri) : nullptr;
  if (f == nullptr) return {json::array(), std::nullopt};
  const testo_editor& t = f->testo;
  std::vector<sezione_simboli> sezioni = sezioni_di(t);
  json piatti = json::array();
  for (const voce_letta& v : voci_di(*sc, *f)) {
    std::optional<json> simbolo = simbolo_di(t, v, s.unita);
    if (!simbolo) continue;
    sezione_simboli* dentro = sezione_della_riga(sezioni, v.chiave.riga);
    if (s.simboli_annidati) {
      (dentro != nullptr ? dentro->figli : piatti).push_back(std::move(*simbolo));
      continue;
    }
    json info = {{"name", (*simbolo)["name"]},
                 {"kind", (*simbolo)["kind"]},
                 {"location", {{"uri", *uri}, {"range", (*simbolo)["range"]}}}};
    if (dentro != nullptr) info["containerName"] = dentro->nome;
    piatti.push_back(info);
  }
  json risultato = json::array();
  for (std::size_t i = 0; i < sezioni.size(); ++i) {
    const std::size_t fine = i + 1 < sezioni.size() ? sezioni[i + 1].riga - 1 : t.righe() - 1;
    const json intervallo = intervallo_righe(t, sezioni[i].riga, std::max(fine, sezioni[i].riga), s.unita);
    const json scelta = intervallo_righe(t, sezioni[i].riga, sezioni[i].riga, s.unita);
    if (s.simboli_annidati) {
      risultato.push_back({{"name", sezioni[i].nome},
                           {"kind", 3},
                           {"range", intervallo},
                           {"selectionRange", scelta},
                           {"children", sezioni[i].figli}});
    } else {
      risultato.push_back(
          {{"name", sezioni[i].nome}, {"kind", 3}, {"location", {{"uri", *uri}, {"range", intervallo}}}});
    }
  }
  for (json& x : piatti) risultato.push_back(std::move(x));
  return {risultato, std::nullopt};
}

risposta correzioni(servente_lsp::stato& s, const json& p, std::vector<std::string>& uscita) {
  risposta errore;
  const std::optional<std::string> uri = uri_di(s, p, errore);
  const json* intervallo = campo(p, "range");
  const json* da = intervallo != nullptr ? campo(*intervallo, "start") : nullptr;
  const json* a = intervallo != nullptr ? campo(*intervallo, "end") : nullptr;
  const auto inizio = da != nullptr ? posizione_da_json(*da) : std::nullopt;
  const auto fine = a != nullptr ? posizione_da_json(*a) : std::nullopt;
  if (!uri || !inizio || !fine)
    return uri ? risposta::fallita(codice_rpc::parametri_non_validi, "manca range") : errore;
  const scenario_compilato* sc = s.aggiornato(*uri, uscita);
  const file_scenario* f = sc != nullptr ? sc->di(*uri) : nullptr;
  json azioni = json::array();
  if (f == nullptr) return {azioni, std::nullopt};
  for (const diagnostica_pubblicata& d : f->diagnostiche) {
    if (d.suggerimento.empty()) continue;
    const std::int64_t riga_da = d.lsp["range"]["start"]["line"].get<std::int64_t>();
    const std::int64_t riga_a = d.lsp["range"]["end"]["line"].get<std::int64_t>();
    if (riga_a < inizio->riga || riga_da > fine->riga) continue;
    const json modifica = {{"range", d.lsp["range"]}, {"newText", d.suggerimento}};
    azioni.push_back({{"title", "Scrivi '" + d.suggerimento + "'"},
                      {"kind", "quickfix"},
                      {"diagnostics", json::array({d.lsp})},
                      {"isPreferred", true},
                      {"edit", {{"changes", {{*uri, json::array({modifica})}}}}}});
  }
  return {azioni, std::nullopt};
}

namespace {

// Whether two compiles give the same files and the same diagnostics but for their places.
bool stesso_compilato(const compilatore::compilazione& a, const compilatore::compilazione& b) {
  const compilatore::modello& x = a.esito.m;
  const compilatore::modello& y = b.esito.m;
  return a.esito.errore.codice_errore == b.esito.errore.codice_errore && a.errori == b.errori && a.avvisi == b.avvisi &&
         formato::contenuto_tabella(x.tabella) == formato::contenuto_tabella(y.tabella) &&
         formato::contenuto_celle(x.celle) == formato::contenuto_celle(y.celle) && x.punti.x == y.punti.x &&
         x.punti.y == y.punti.y;
}

}  // namespace

risposta formattazione(servente_lsp::stato& s, const json& p, std::vector<std::string>& uscita) {
  risposta errore;
  const std::optional<std::string> uri = uri_di(s, p, errore);
  if (!uri) return errore;
  const scenario_compilato* sc = s.aggiornato(*uri, uscita);
  const file_scenario* f = sc != nullptr ? sc->di(*uri) : nullptr;
  const documento& d = s.documenti.at(*uri);
  if (f == nullptr || f->percorso.empty()) return {json::array(), std::nullopt};
  // Laid out in the file's bytes, one a character, so that the columns line up however the
  // names are spelt; a text with characters the file cannot hold is laid out as it is.
  const testo_editor::in_un_byte byte = d.testo.byte_file();
  const std::string nuovo = byte.mancanti == 0
                                ? testo_editor::da_un_byte(formatta_descrizione(byte.byte, f->linea)).testo()
                                : formatta_descrizione(d.testo.testo(), f->linea);
  if (nuovo == d.testo.testo()) return {json::array(), std::nullopt};
  // The layout changes blanks alone; the compile says so before the editor gets it.
  if (sc->compilazione) {
    testi_scenario t = testi_di(s, *uri);
    const compilatore::compilazione prima = compila_testi(t);
    (f->linea ? t.linea : t.treno) = testo_editor(nuovo).byte_file().byte;
    if (!stesso_compilato(prima, compila_testi(t))) {
      return risposta::fallita(codice_rpc::richiesta_fallita,
                               "formattazione rifiutata: il testo allineato non si compilerebbe uguale");
    }
  }
  // One edit for each line that changes: the layout keeps every line and its line end.
  const testo_editor dopo(nuovo);
  json modifiche = json::array();
  for (std::size_t r = 0; r < d.testo.righe() && r < dopo.righe(); ++r) {
    if (d.testo.riga(r) == dopo.riga(r)) continue;
    const std::int32_t riga = static_cast<std::int32_t>(r + 1);
    const json intervallo = {{"start", posizione_json({static_cast<std::int64_t>(r), 0})},
                             {"end", posizione_json(d.testo.posizione(
                                         riga, static_cast<std::int32_t>(d.testo.riga(r).size() + 1), s.unita))}};
    modifiche.push_back({{"range", intervallo}, {"newText", std::string(dopo.riga(r))}});
  }
  return {modifiche, std::nullopt};
}

}  // namespace strumento_compila
