#include "tools/compila/servente_lsp.h"

#include <algorithm>
#include <charconv>

#include "compiler/avvisi.h"
#include "platform/piattaforma.h"
#include "tools/compila/catalogo_errori.h"
#include "tools/compila/sarif.h"
#include "tools/compila/stato_servente.h"

namespace strumento_compila {
namespace {

constexpr const char* sorgente_diagnostiche = "compila_scenario";
// The most text a document may hold to be compiled: many times the longest line's descriptions.
constexpr std::size_t massimo_documento = std::size_t{16} << 20;
constexpr std::string_view coda_linea = "_linea.txt";
constexpr std::string_view coda_treno = "-.txt";

const json* campo(const json& o, const char* nome) {
  if (!o.is_object()) return nullptr;
  const auto i = o.find(nome);
  return i == o.end() ? nullptr : &*i;
}

std::optional<std::string> stringa(const json& o, const char* nome) {
  const json* c = campo(o, nome);
  if (c == nullptr || !c->is_string()) return std::nullopt;
  return c->get<std::string>();
}

std::string testo_json(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string notifica(const char* metodo, json parametri) {
  return testo_json({{"jsonrpc", "2.0"}, {"method", metodo}, {"params", std::move(parametri)}});
}

std::string risposta_json(const json& id, const risposta& r) {
  json m = {{"jsonrpc", "2.0"}, {"id", id}};
  if (r.errore) {
    m["error"] = {{"code", r.errore->first}, {"message", r.errore->second}};
  } else {
    m["result"] = r.risultato;
  }
  return testo_json(m);
}

int cifra_esadecimale(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a file: URI, "file:///C:/x" being "C:/x"; nothing for another scheme.
std::optional<std::string> percorso_di_uri(std::string_view uri) {
  constexpr std::string_view schema = "file://";
  if (!uri.starts_with(schema)) return std::nullopt;
  uri.remove_prefix(schema.size());
  if (uri.starts_with("localhost/")) uri.remove_prefix(std::string_view("localhost").size());
  std::string p;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    const int alto = uri[i] == '%' && i + 2 < uri.size() ? cifra_esadecimale(uri[i + 1]) : -1;
    const int basso = alto >= 0 ? cifra_esadecimale(uri[i + 2]) : -1;
    if (basso >= 0) {
      p.push_back(static_cast<char>(alto * 16 + basso));
      i += 2;
    } else {
      p.push_back(uri[i]);
    }
  }
  const bool unita_windows =
      p.size() >= 3 && p[0] == '/' && p[2] == ':' && ((p[1] >= 'A' && p[1] <= 'Z') || (p[1] >= 'a' && p[1] <= 'z'));
  if (unita_windows) p.erase(0, 1);
  if (p.empty() || p.find('\0') != std::string::npos) return std::nullopt;
  return p;
}

std::size_t inizio_nome(std::string_view percorso) {
  const std::size_t ultimo = percorso.find_last_of("/\\");
  return ultimo == std::string_view::npos ? 0 : ultimo + 1;
}

std::string cartella(std::string_view percorso) {
  const std::size_t n = inizio_nome(percorso);
  return std::string(percorso.substr(0, n > 0 ? n - 1 : 0));
}

std::string unisci(const std::string& cartella, std::string_view nome) {
  return cartella.empty() ? std::string(nome) : cartella + "/" + std::string(nome);
}

bool nome_linea(std::string_view nome) { return nome.size() > coda_linea.size() && nome.ends_with(coda_linea); }
bool nome_treno(std::string_view nome) {
  return nome.size() > coda_treno.size() && nome.ends_with(coda_treno) && !nome_linea(nome);
}

// The train code of a service file `nome` of the line `base`; nothing when it is not one.
std::optional<std::string> codice_di(std::string_view nome, std::string_view base) {
  const std::string prefisso = std::string(base) + "_";
  if (!nome_treno(nome) || !nome.starts_with(prefisso) || nome.size() <= prefisso.size() + coda_treno.size()) {
    return std::nullopt;
  }
  return std::string(nome.substr(prefisso.size(), nome.size() - prefisso.size() - coda_treno.size()));
}

const documento* aperto(const servente_lsp::stato& s, const std::string& percorso, std::string* uri = nullptr) {
  for (const auto& [u, d] : s.documenti) {
    if (!d.percorso.empty() && d.percorso == percorso) {
      if (uri != nullptr) *uri = u;
      return &d;
    }
  }
  return nullptr;
}

// A file of the scenario as the compile reads it: the editor's text where it is open, else the disk's.
piattaforma::esito leggi_file(servente_lsp::stato& s, const std::string& percorso, std::string& byte) {
  if (const documento* d = aperto(s, percorso)) {
    byte = d->testo.byte_file().byte;
    return piattaforma::esito::ok();
  }
  return s.fs.leggi_al_massimo(percorso, byte, massimo_documento);
}

bool esiste_file(servente_lsp::stato& s, const std::string& percorso) {
  return aperto(s, percorso) != nullptr || s.fs.genere(percorso) == piattaforma::genere_file::regolare;
}

// The service file for the line `base` in `dir`: the open one changed last, else the first on disk by name.
std::optional<std::pair<std::string, std::string>> treno_della_linea(servente_lsp::stato& s, const std::string& dir,
                                                                     const std::string& base) {
  const documento* scelto = nullptr;
  std::optional<std::pair<std::string, std::string>> trovato;
  for (const auto& [u, d] : s.documenti) {
    if (d.percorso.empty() || cartella(d.percorso) != dir) continue;
    const auto codice = codice_di(std::string_view(d.percorso).substr(inizio_nome(d.percorso)), base);
    if (!codice || (scelto != nullptr && scelto->toccato > d.toccato)) continue;
    scelto = &d;
    trovato = std::pair{d.percorso, *codice};
  }
  if (trovato) return trovato;
  std::vector<std::string> nomi;
  if (!s.fs.elenca(dir.empty() ? "." : dir, nomi).riuscito()) return std::nullopt;
  std::sort(nomi.begin(), nomi.end());
  for (const std::string& nome : nomi) {
    const auto codice = codice_di(nome, base);
    if (codice && s.fs.genere(unisci(dir, nome)) == piattaforma::genere_file::regolare) {
      return std::pair{unisci(dir, nome), *codice};
    }
  }
  return std::nullopt;
}

std::string uri_di(const servente_lsp::stato& s, const std::string& percorso) {
  std::string uri;
  if (aperto(s, percorso, &uri) != nullptr) return uri;
  return uri_file(percorso);
}

json diagnostica(const json& intervallo, int gravita, std::string messaggio) {
  return {{"range", intervallo},
          {"severity", gravita},
          {"source", sorgente_diagnostiche},
          {"message", std::move(messaggio)}};
}

json intervallo_zero() {
  return {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}};
}

// The compile's diagnostics about one file, with their places in the editor's units and their handbook entries.
void diagnostiche_compilazione(const servente_lsp::stato& s, const compilatore::compilazione& c, file_scenario& f) {
  for (const compilatore::diagnostico& d : c.diagnostiche) {
    const bool suo = d.file == f.percorso || (d.file.empty() && f.linea);
    if (!suo) continue;
    const bool errore = d.tipo == compilatore::diagnostico::livello::errore;
    const json intervallo =
        d.posto ? intervallo_voce(f.testo, d.posto->riga, d.posto->colonna, s.unita) : intervallo_zero();
    json j = diagnostica(intervallo, errore ? 1 : 2, messaggio_utf8(d.testo));
    std::int32_t numero = 0;
    const auto [fine, esito] = std::from_chars(d.regola.data(), d.regola.data() + d.regola.size(), numero);
    if (errore && esito == std::errc() && fine == d.regola.data() + d.regola.size()) {
      j["code"] = numero;
      j["codeDescription"] = {{"href", s.uri_manuale + "/errori.md#" + ancora_errore(numero)}};
    } else if (!d.regola.empty()) {
      j["code"] = d.regola;
      j["codeDescription"] = {{"href", s.uri_manuale + "/avvisi.md#" + d.regola}};
    }
    if (!d.suggerimento.empty()) j["data"] = {{"suggerimento", messaggio_utf8(d.suggerimento)}};
    f.diagnostiche.push_back({std::move(j), messaggio_utf8(d.suggerimento)});
  }
}

void diagnostica_propria(file_scenario& f, const json& intervallo, int gravita, std::string messaggio) {
  f.diagnostiche.push_back({diagnostica(intervallo, gravita, std::move(messaggio)), {}});
}

// The diagnostics of a file; with the version of its document when it is open.
std::string pubblicazione(const std::string& uri, const std::vector<diagnostica_pubblicata>& d,
                          const documento* aperto) {
  json elenco = json::array();
  for (const diagnostica_pubblicata& x : d) elenco.push_back(x.lsp);
  json parametri = {{"uri", uri}, {"diagnostics", std::move(elenco)}};
  if (aperto != nullptr) parametri["version"] = aperto->versione;
  return notifica("textDocument/publishDiagnostics", std::move(parametri));
}

// The file of the scenario: its URI, path, and text as the compile read it.
file_scenario file_di(const servente_lsp::stato& s, const std::string& percorso, bool linea, bool presente,
                      const std::string& byte) {
  file_scenario f;
  f.uri = uri_di(s, percorso);
  f.percorso = percorso;
  f.linea = linea;
  f.presente = presente;
  if (const documento* d = aperto(s, percorso)) {
    f.testo = d->testo;
  } else {
    f.testo = testo_editor::da_un_byte(byte);
  }
  return f;
}

// Characters an open document holds that its file cannot.
void avverti_non_scrivibili(const servente_lsp::stato& s, file_scenario& f) {
  const documento* d = aperto(s, f.percorso);
  if (d == nullptr) return;
  const testo_editor::in_un_byte b = d->testo.byte_file();
  if (b.mancanti == 0) return;
  posizione_editor fine = b.primo_mancante;
  ++fine.carattere;
  const json intervallo = {{"start", posizione_json(b.primo_mancante)}, {"end", posizione_json(fine)}};
  diagnostica_propria(f, intervallo, 2,
                      std::to_string(b.mancanti) +
                          " caratteri senza un byte in Windows-1252, la codifica dei file: il file li "
                          "salva come '?' e la compilazione li legge cos\xEC");
}

std::shared_ptr<scenario_compilato> compila_scenario_di(servente_lsp::stato& s, const std::string& uri) {
  auto sc = std::make_shared<scenario_compilato>();
  const documento& d = s.documenti.at(uri);
  const std::string nome = d.percorso.substr(inizio_nome(d.percorso));
  if (d.percorso.empty() || (!nome_linea(nome) && !nome_treno(nome))) {
    sc->file[0] = file_di(s, d.percorso, true, true, {});
    sc->file[0].uri = uri;
    diagnostica_propria(sc->file[0], intervallo_zero(), 3,
                        "il nome del file non dice se descrive una linea (BASE_linea.txt) o un servizio "
                        "(BASE_CODICE-.txt): il file non viene compilato");
    return sc;
  }
  if (d.testo.testo().size() > massimo_documento) {
    sc->file[0] = file_di(s, d.percorso, true, true, {});
    diagnostica_propria(sc->file[0], intervallo_zero(), 1,
                        "documento di " + std::to_string(d.testo.testo().size()) + " byte, oltre i " +
                            std::to_string(massimo_documento) + " che si compilano");
    return sc;
  }
  const testi_scenario t = testi_di(s, uri);
  file_scenario& linea = sc->file[0];
  file_scenario& treno = sc->file[1];
  linea = file_di(s, t.percorso_linea, true, t.letta_linea.riuscito(), t.linea);
  if (!t.percorso_treno.empty()) treno = file_di(s, t.percorso_treno, false, t.letto_treno.riuscito(), t.treno);
  if (!t.letta_linea.riuscito()) {
    // A service is compiled only with its line: without one, nothing is told but that.
    diagnostica_propria(treno, intervallo_zero(), 1,
                        "manca la linea " + messaggio_utf8(t.percorso_linea.substr(inizio_nome(t.percorso_linea))) +
                            " accanto al servizio: " + messaggio_utf8(t.letta_linea.messaggio()));
    return sc;
  }
  sc->compilazione = compila_testi(t);
  for (file_scenario* f : {&linea, &treno}) {
    if (f->percorso.empty()) continue;
    diagnostiche_compilazione(s, *sc->compilazione, *f);
    avverti_non_scrivibili(s, *f);
  }
  if (t.percorso_treno.empty()) {
    diagnostica_propria(linea, intervallo_zero(), 3,
                        "nessun servizio " + messaggio_utf8(t.nome_base) +
                            "_CODICE-.txt accanto alla linea: la linea \xE8 compilata da sola");
  }
  if (sc->compilazione->errori_taciuti > 0) {
    diagnostica_propria(linea, intervallo_zero(), 1,
                        "e altri " + std::to_string(sc->compilazione->errori_taciuti) + " errori oltre i " +
                            std::to_string(compilatore::errori_mostrati) + " mostrati");
  }
  return sc;
}

}  // namespace

json posizione_json(posizione_editor p) { return {{"line", p.riga}, {"character", p.carattere}}; }

std::optional<posizione_editor> posizione_da_json(const json& p) {
  const json* riga = campo(p, "line");
  const json* carattere = campo(p, "character");
  if (riga == nullptr || carattere == nullptr || !riga->is_number_integer() || !carattere->is_number_integer()) {
    return std::nullopt;
  }
  return posizione_editor{riga->get<std::int64_t>(), carattere->get<std::int64_t>()};
}

json intervallo_voce(const testo_editor& t, std::int32_t riga, std::int32_t colonna, unita_posizione u) {
  const std::string_view r = t.riga(static_cast<std::size_t>(std::max(riga - 1, 0)));
  // The item's first byte, past `colonna` - 1 characters.
  std::size_t inizio = 0;
  for (std::int32_t k = 1; k < colonna && inizio < r.size(); ++k)
    inizio += lunghezza_utf8(static_cast<unsigned char>(r[inizio]));
  inizio = std::min(inizio, r.size());
  const bool numero = inizio < r.size() && (r[inizio] == '-' || (r[inizio] >= '0' && r[inizio] <= '9'));
  std::size_t fine = inizio;
  while (fine < r.size() && r[fine] != ',' && !(numero && (r[fine] == ' ' || r[fine] == '\t'))) ++fine;
  while (fine > inizio && (r[fine - 1] == ' ' || r[fine - 1] == '\t')) --fine;
  std::int32_t caratteri = 0;
  for (std::size_t i = inizio; i < fine; i += lunghezza_utf8(static_cast<unsigned char>(r[i]))) ++caratteri;
  return {{"start", posizione_json(t.posizione(riga, colonna, u))},
          {"end", posizione_json(t.posizione(riga, colonna + caratteri, u))}};
}

const file_scenario* scenario_compilato::di(const std::string& uri) const {
  for (const file_scenario& f : file) {
    if (!f.percorso.empty() && f.uri == uri) return &f;
  }
  return file.front().uri == uri ? &file.front() : nullptr;
}

testi_scenario testi_di(servente_lsp::stato& s, const std::string& uri) {
  const documento& d = s.documenti.at(uri);
  const std::string dir = cartella(d.percorso);
  const std::string nome = d.percorso.substr(inizio_nome(d.percorso));
  testi_scenario t;
  if (nome_linea(nome)) {
    t.percorso_linea = d.percorso;
    t.nome_base = nome.substr(0, nome.size() - coda_linea.size());
    if (const auto treno = treno_della_linea(s, dir, t.nome_base)) {
      t.percorso_treno = treno->first;
      t.codice_treno = treno->second;
    }
  } else {
    t.percorso_treno = d.percorso;
    const std::string radice = nome.substr(0, nome.size() - coda_treno.size());
    // BASE_CODICE: the base is the longest that has its line file beside; the last '_' splits it otherwise.
    std::size_t taglio = radice.rfind('_');
    for (std::size_t k = radice.size(); k-- > 0;) {
      if (radice[k] == '_' && k > 0 && esiste_file(s, unisci(dir, radice.substr(0, k) + std::string(coda_linea)))) {
        taglio = k;
        break;
      }
    }
    if (taglio == std::string::npos || taglio == 0) taglio = radice.size();
    t.nome_base = radice.substr(0, taglio);
    t.codice_treno = taglio < radice.size() ? radice.substr(taglio + 1) : std::string();
    t.percorso_linea = unisci(dir, t.nome_base + std::string(coda_linea));
  }
  t.letta_linea = leggi_file(s, t.percorso_linea, t.linea);
  if (!t.percorso_treno.empty()) t.letto_treno = leggi_file(s, t.percorso_treno, t.treno);
  return t;
}

compilatore::compilazione compila_testi(const testi_scenario& t) {
  // A line without a service is compiled with an empty one, whose diagnostics belong to no file.
  const std::string treno = t.percorso_treno.empty() ? std::string("(nessun servizio)") : t.percorso_treno;
  const compilatore::sorgenti sorgenti{{t.percorso_linea, t.linea, t.letta_linea}, {treno, t.treno, t.letto_treno}};
  compilatore::opzioni o;
  o.nome_base = t.nome_base;
  o.codice_treno = t.codice_treno;
  o.calcola_tracciato = true;
  o.senza_punti = true;
  return compilatore::compila_con_diagnostiche(sorgenti, o);
}

const scenario_compilato* servente_lsp::stato::aggiornato(const std::string& uri, std::vector<std::string>& uscita) {
  if (!documenti.contains(uri)) return nullptr;
  const auto gia = scenari.find(uri);
  if (gia != scenari.end() && !sporchi.contains(uri)) return gia->second.get();
  std::shared_ptr<const scenario_compilato> sc = compila_scenario_di(*this, uri);
  sporchi.erase(uri);
  scenari[uri] = sc;
  for (const file_scenario& f : sc->file) {
    if (f.percorso.empty() && f.uri.empty()) continue;
    if (f.uri != uri && documenti.contains(f.uri)) {
      scenari[f.uri] = sc;
      sporchi.erase(f.uri);
    }
    if (!f.presente && f.diagnostiche.empty()) continue;
    const auto d = documenti.find(f.uri);
    uscita.push_back(pubblicazione(f.uri, f.diagnostiche, d != documenti.end() ? &d->second : nullptr));
    if (f.diagnostiche.empty()) {
      con_diagnostiche.erase(f.uri);
    } else {
      con_diagnostiche.insert(f.uri);
    }
  }
  return sc.get();
}

servente_lsp::servente_lsp(piattaforma::file_system& fs, std::string uri_manuale)
    : s_(std::make_unique<stato>(fs, std::move(uri_manuale))) {}

servente_lsp::~servente_lsp() = default;

bool servente_lsp::da_pubblicare() const { return !s_->sporchi.empty(); }

std::optional<int> servente_lsp::fine() const { return s_->uscita; }

void servente_lsp::pubblica(std::vector<std::string>& uscita) {
  while (!s_->sporchi.empty()) {
    // A copy: compiling takes the URI out of the set.
    const std::string uri = *s_->sporchi.begin();
    s_->aggiornato(uri, uscita);
  }
  // A file no open scenario covers any more keeps no diagnostics.
  std::set<std::string> coperti;
  for (const auto& [uri, sc] : s_->scenari) {
    for (const file_scenario& f : sc->file) coperti.insert(f.uri);
  }
  for (auto i = s_->con_diagnostiche.begin(); i != s_->con_diagnostiche.end();) {
    if (coperti.contains(*i)) {
      ++i;
      continue;
    }
    uscita.push_back(pubblicazione(*i, {}, nullptr));
    i = s_->con_diagnostiche.erase(i);
  }
}

void servente_lsp::errore_di_flusso(std::string_view motivo, std::vector<std::string>& uscita) {
  uscita.push_back(risposta_json(nullptr, risposta::fallita(codice_rpc::richiesta_non_valida, std::string(motivo))));
}

namespace {

// A file's name without its ending: "Prova" of Prova_linea.txt, "Prova_1" of Prova_1-.txt.
std::string_view radice(std::string_view percorso) {
  std::string_view nome = percorso.substr(inizio_nome(percorso));
  if (nome_linea(nome)) return nome.substr(0, nome.size() - coda_linea.size());
  if (nome_treno(nome)) return nome.substr(0, nome.size() - coda_treno.size());
  return nome;
}

// Marks the open documents whose scenario a change of `uri` can alter: its
// own, and those beside it whose names may pair with its (one's base is the
// start of the other's).
void segna_vicini(servente_lsp::stato& s, const std::string& uri) {
  s.sporchi.insert(uri);
  const std::string& percorso = s.documenti.at(uri).percorso;
  const std::string dir = cartella(percorso);
  const std::string_view mia = radice(percorso);
  for (const auto& [u, d] : s.documenti) {
    if (d.percorso.empty() || cartella(d.percorso) != dir) continue;
    const std::string_view sua = radice(d.percorso);
    if (mia.starts_with(sua) || sua.starts_with(mia)) s.sporchi.insert(u);
  }
}

risposta inizializza(servente_lsp::stato& s, const json& p) {
  if (s.iniziato) return risposta::fallita(codice_rpc::richiesta_non_valida, "il server \xE8 gi\xE0 inizializzato");
  s.iniziato = true;
  const json* capacita = campo(p, "capabilities");
  const json* generale = capacita != nullptr ? campo(*capacita, "general") : nullptr;
  const json* codifiche = generale != nullptr ? campo(*generale, "positionEncodings") : nullptr;
  std::string codifica = "utf-16";
  if (codifiche != nullptr && codifiche->is_array()) {
    for (const json& c : *codifiche) {
      if (c == "utf-16" || c == "utf-8" || c == "utf-32") {
        codifica = c.get<std::string>();
        break;
      }
    }
  }
  s.unita = codifica == "utf-8"    ? unita_posizione::utf8
            : codifica == "utf-32" ? unita_posizione::utf32
                                   : unita_posizione::utf16;
  const json* documento = capacita != nullptr ? campo(*capacita, "textDocument") : nullptr;
  if (documento != nullptr) {
    const json* c = campo(*documento, "completion");
    const json* voce = c != nullptr ? campo(*c, "completionItem") : nullptr;
    const json* snippet = voce != nullptr ? campo(*voce, "snippetSupport") : nullptr;
    s.snippet = snippet != nullptr && snippet->is_boolean() && snippet->get<bool>();
    const json* simboli = campo(*documento, "documentSymbol");
    const json* annidati = simboli != nullptr ? campo(*simboli, "hierarchicalDocumentSymbolSupport") : nullptr;
    s.simboli_annidati = annidati != nullptr && annidati->is_boolean() && annidati->get<bool>();
  }
  json capacita_server = {
      {"positionEncoding", codifica},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
      {"hoverProvider", true},
      {"completionProvider", {{"resolveProvider", false}}},
      {"documentSymbolProvider", true},
      {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
      {"documentFormattingProvider", true},
  };
  return {{{"capabilities", capacita_server},
           {"serverInfo", {{"name", "compila_scenario"}, {"version", VERSIONE_PROGETTO}}}},
          std::nullopt};
}

void apri(servente_lsp::stato& s, const json& p) {
  const json* d = campo(p, "textDocument");
  const std::optional<std::string> uri = d != nullptr ? stringa(*d, "uri") : std::nullopt;
  const std::optional<std::string> testo = d != nullptr ? stringa(*d, "text") : std::nullopt;
  if (!uri || !testo) return;
  const json* versione = campo(*d, "version");
  documento& doc = s.documenti[*uri];
  doc.percorso = percorso_di_uri(*uri).value_or("");
  doc.versione = versione != nullptr && versione->is_number_integer() ? versione->get<std::int64_t>() : 0;
  doc.testo = testo_editor(*testo);
  doc.toccato = ++s.tocchi;
  segna_vicini(s, *uri);
}

void cambia(servente_lsp::stato& s, const json& p) {
  const json* d = campo(p, "textDocument");
  const std::optional<std::string> uri = d != nullptr ? stringa(*d, "uri") : std::nullopt;
  const json* cambi = campo(p, "contentChanges");
  if (!uri || cambi == nullptr || !cambi->is_array()) return;
  const auto trovato = s.documenti.find(*uri);
  if (trovato == s.documenti.end()) return;
  documento& doc = trovato->second;
  for (const json& c : *cambi) {
    const std::optional<std::string> testo = stringa(c, "text");
    if (!testo) continue;
    const json* intervallo = campo(c, "range");
    if (intervallo == nullptr) {
      doc.testo = testo_editor(*testo);
      continue;
    }
    const json* inizio = campo(*intervallo, "start");
    const json* fine = campo(*intervallo, "end");
    const auto a = inizio != nullptr ? posizione_da_json(*inizio) : std::nullopt;
    const auto b = fine != nullptr ? posizione_da_json(*fine) : std::nullopt;
    if (!a || !b) continue;
    doc.testo.sostituisci(doc.testo.scostamento(*a, s.unita), doc.testo.scostamento(*b, s.unita), *testo);
  }
  const json* versione = campo(*d, "version");
  if (versione != nullptr && versione->is_number_integer()) doc.versione = versione->get<std::int64_t>();
  doc.toccato = ++s.tocchi;
  segna_vicini(s, *uri);
}

void chiudi(servente_lsp::stato& s, const json& p) {
  const json* d = campo(p, "textDocument");
  const std::optional<std::string> uri = d != nullptr ? stringa(*d, "uri") : std::nullopt;
  if (!uri || !s.documenti.contains(*uri)) return;
  // The documents beside it now read its file from disk.
  segna_vicini(s, *uri);
  s.sporchi.erase(*uri);
  s.documenti.erase(*uri);
  s.scenari.erase(*uri);
}

risposta richiesta(servente_lsp::stato& s, const std::string& metodo, const json& p, std::vector<std::string>& uscita) {
  if (metodo == "initialize") return inizializza(s, p);
  if (!s.iniziato) return risposta::fallita(codice_rpc::non_inizializzato, "il server non \xE8 ancora inizializzato");
  if (s.chiuso) return risposta::fallita(codice_rpc::richiesta_non_valida, "il server \xE8 stato chiuso (shutdown)");
  if (metodo == "shutdown") {
    s.chiuso = true;
    return {nullptr, std::nullopt};
  }
  if (metodo == "textDocument/hover") return al_passaggio(s, p, uscita);
  if (metodo == "textDocument/completion") return completamento(s, p);
  if (metodo == "textDocument/documentSymbol") return simboli(s, p, uscita);
  if (metodo == "textDocument/codeAction") return correzioni(s, p, uscita);
  if (metodo == "textDocument/formatting") return formattazione(s, p, uscita);
  return risposta::fallita(codice_rpc::metodo_sconosciuto, "metodo sconosciuto: " + metodo);
}

void notifica_ricevuta(servente_lsp::stato& s, const std::string& metodo, const json& p) {
  if (metodo == "exit") {
    s.uscita = s.chiuso ? 0 : 1;
    return;
  }
  if (!s.iniziato || s.chiuso) return;
  if (metodo == "textDocument/didOpen") apri(s, p);
  if (metodo == "textDocument/didChange") cambia(s, p);
  if (metodo == "textDocument/didClose") chiudi(s, p);
}

}  // namespace

void servente_lsp::ricevi(std::string_view corpo, std::vector<std::string>& uscita) {
  const json m = json::parse(corpo, nullptr, false);
  if (m.is_discarded()) {
    uscita.push_back(
        risposta_json(nullptr, risposta::fallita(codice_rpc::json_non_valido, "messaggio JSON non valido")));
    return;
  }
  const json* id = campo(m, "id");
  const std::optional<std::string> metodo = stringa(m, "method");
  const bool id_valido = id == nullptr || id->is_number_integer() || id->is_string();
  if (!m.is_object() || !id_valido || (!metodo && campo(m, "result") == nullptr && campo(m, "error") == nullptr)) {
    const json risposto = id != nullptr && id_valido ? *id : json(nullptr);
    uscita.push_back(
        risposta_json(risposto, risposta::fallita(codice_rpc::richiesta_non_valida, "richiesta JSON-RPC non valida")));
    return;
  }
  if (!metodo) return;  // a response: the server asks nothing
  const json* p = campo(m, "params");
  const json parametri = p != nullptr ? *p : json::object();
  if (id == nullptr) {
    notifica_ricevuta(*s_, *metodo, parametri);
    return;
  }
  const risposta r = richiesta(*s_, *metodo, parametri, uscita);
  uscita.push_back(risposta_json(*id, r));
}

}  // namespace strumento_compila
