#include "tools/comune/treno_autore.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "compiler/avvisi.h"
#include "documents/dati_autore.h"
#include "formato/valori_tabella.h"
#include "marcia/marcia.h"

namespace comune {
namespace {

diagnostico errore_treno(std::string testo, std::string file = {}, std::optional<punto_sorgente> posto = {}) {
  diagnostico d;
  d.tipo = diagnostico::livello::errore;
  d.testo = std::move(testo);
  d.file = std::move(file);
  d.posto = posto;
  return d;
}

std::string con_un_decimale(double n) {
  char testo[32];
  std::snprintf(testo, sizeof testo, "%.1f", n);
  return testo;
}

diagnostico avviso_orario(compilatore::avviso::genere tipo, std::string testo, const std::string& file,
                          const compilatore::origine& dove) {
  diagnostico d;
  d.tipo = diagnostico::livello::avviso;
  d.regola = std::string(compilatore::nome_avviso(tipo));
  d.testo = std::move(testo);
  if (dove.nota()) {
    d.file = file;
    d.posto = punto_sorgente{dove.riga, dove.colonna};
  }
  return d;
}

}  // namespace

std::optional<std::string> classe_sconosciuta(const std::string& classe) {
  std::string elenco;
  for (const marcia::classe_treno& c : marcia::classi_treno()) {
    if (c.nome == classe) return std::nullopt;
    elenco += (elenco.empty() ? "" : ", ") + std::string(c.nome);
  }
  return "classe di treno '" + classe + "' sconosciuta: le classi sono " + elenco;
}

treno_autore leggi_treno_autore(piattaforma::file_system& fs, const std::string& documenti,
                                const std::optional<std::string>& classe, const formato::tabella_voci& tabella) {
  treno_autore t;
  std::vector<documenti::voce_treno> voci;
  if (fs.esiste(documenti)) {
    std::string testo;
    // Bounded as the documents read it, and never through a link out of its folder.
    const piattaforma::esito letto =
        piattaforma::leggi_dalla_cartella(fs, documenti, testo, documenti::byte_massimi_dati_autore);
    if (!letto.riuscito()) {
      t.errore = errore_treno(letto.messaggio());
      return t;
    }
    t.sorgente = testo;
    const documenti::lettura_dati_autore lettura = documenti::leggi_dati_autore(testo);
    if (lettura.errore) {
      t.errore = errore_treno(lettura.errore->messaggio, documenti,
                              punto_sorgente{lettura.errore->riga, lettura.errore->colonna});
      return t;
    }
    voci = lettura.dati.treno;
  }
  std::vector<marcia::dato_treno> dati;
  dati.reserve(voci.size());
  for (const documenti::voce_treno& v : voci) dati.push_back({v.voce, v.valore});
  const std::optional<std::string_view> scelta = classe ? std::optional<std::string_view>(*classe) : std::nullopt;
  marcia::treno_scelto s =
      marcia::scegli_treno(dati, scelta, formato::vetture(tabella), formato::massa_frenata(tabella));
  if (s.dato_sbagliato) {
    const std::size_t i = *s.dato_sbagliato;
    if (i < voci.size()) {
      t.errore = errore_treno(s.errore, documenti, punto_sorgente{voci[i].riga, voci[i].colonna});
    } else {
      t.errore = errore_treno(s.errore);
    }
    return t;
  }
  t.scelto = std::move(s);
  return t;
}

std::optional<margine> margine_di(std::optional<double> previsto, double minimo) {
  if (!previsto) return std::nullopt;
  const double secondi = *previsto - minimo;
  return margine{secondi, minimo > 0 ? 100.0 * secondi / minimo : 0.0};
}

std::string durata(double secondi) {
  const long long tutti = std::llround(std::abs(secondi));
  char testo[32];
  if (tutti >= 3600) {
    std::snprintf(testo, sizeof testo, "%s%lld:%02lld:%02lld", secondi < 0 ? "-" : "", tutti / 3600, tutti / 60 % 60,
                  tutti % 60);
  } else {
    std::snprintf(testo, sizeof testo, "%s%lld:%02lld", secondi < 0 && tutti > 0 ? "-" : "", tutti / 60, tutti % 60);
  }
  return testo;
}

std::vector<diagnostico> avvisi_orario(const compilazione_autore& c, const marcia::treno_scelto& t,
                                       const std::string& file_treno) {
  using genere = compilatore::avviso::genere;
  std::vector<diagnostico> avvisi;
  const auto pulito = c.esito.pulito();
  if (!pulito) return avvisi;
  const marcia::marcia_treno m = marcia::calcola_marcia(pulito->da_scrivere(), t.t);
  if (m.impossibile) {
    avvisi.push_back(avviso_orario(genere::orario_impossibile,
                                   "nessuna marcia del treno " + t.t.classe + ": " + *m.impossibile, file_treno, {}));
    return avvisi;
  }
  const std::vector<compilatore::origine>& orari = c.m().orari_stazioni;
  for (const marcia::tratta& s : m.tratte) {
    const std::optional<margine> g = margine_di(s.previsto, s.minimo);
    if (!g || g->percento >= t.margine_regolare) continue;
    const marcia::stazione_corsa& arrivo = m.stazioni[s.a];
    const auto n = static_cast<std::size_t>(arrivo.voce - formato::voce_prima_stazione);
    const compilatore::origine dove = n < orari.size() ? orari[n] : compilatore::origine{};
    const std::string tratta = "da " + m.stazioni[s.da].nome + " a " + arrivo.nome;
    if (g->secondi < 0) {
      avvisi.push_back(avviso_orario(genere::orario_impossibile,
                                     tratta + " il treno impiega almeno " + durata(s.minimo) + ", l'orario ne d\xE0 " +
                                         durata(*s.previsto) + ": " + durata(-g->secondi) + " in meno",
                                     file_treno, dove));
    } else {
      avvisi.push_back(avviso_orario(genere::margine_scarso,
                                     tratta + " il margine sul tempo minimo " + durata(s.minimo) + " \xE8 di " +
                                         durata(g->secondi) + " (" + con_un_decimale(g->percento) +
                                         " %), meno del margine regolare del " + con_un_decimale(t.margine_regolare) +
                                         " %",
                                     file_treno, dove));
    }
  }
  return avvisi;
}

}  // namespace comune
