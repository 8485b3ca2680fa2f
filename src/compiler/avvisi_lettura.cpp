// The warnings of the parse: what it did to the author's text that the
// author may not have meant. Each does nothing unless warnings are wanted.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "compiler/avvisi.h"
#include "compiler/lettura.h"
#include "compiler/memorizza_dati.h"
#include "scenario_text/caratteri.h"

namespace compilatore::lettura {
namespace {

using genere = avviso::genere;

bool senza_dati(const std::string& chiave) {
  const auto primo = chiave.find_first_not_of(" \t");
  if (primo == std::string::npos) return true;
  const bool intestazione = chiave[primo] == '[' && chiave.find(']') != std::string::npos;
  return intestazione || chiave.find('-') != std::string::npos;
}

std::string metri(std::int64_t m) { return std::to_string(m) + " m"; }

// hh:mm:ss as written, whatever the numbers.
std::string orario_scritto(std::int32_t ore, std::int32_t minuti, std::int32_t secondi) {
  std::string testo;
  for (const std::int32_t n : {ore, minuti, secondi}) {
    if (!testo.empty()) testo.push_back(':');
    if (n >= 0 && n < 10) testo.push_back('0');
    testo.append(std::to_string(n));
  }
  return testo;
}

std::string orario_di(std::int32_t secondi) { return orario_scritto(secondi / 3600, secondi / 60 % 60, secondi % 60); }

bool orario_valido(std::int32_t ore, std::int32_t minuti, std::int32_t secondi) {
  return ore >= 0 && ore < 24 && minuti >= 0 && minuti < 60 && secondi >= 0 && secondi < 60;
}

// One field that reads back otherwise than written: "d1 12 diventa 2".
struct differenza {
  const char* nome;
  std::int32_t scritto;
  std::int32_t letto;
  std::size_t indice;  // its value number in the record
};

void avverti_differenze(contesto& c, const std::string& chiave, const std::vector<differenza>& d) {
  if (d.empty()) return;
  std::string testo = citazione(chiave) + ": i valori non entrano nei loro campi e vengono letti altrimenti: ";
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (i > 0) testo += ", ";
    testo += std::string(d[i].nome) + " " + std::to_string(d[i].scritto) + " diventa " + std::to_string(d[i].letto);
  }
  avverti(c, genere::valore_troncato, al_valore(c, d.front().indice), std::move(testo));
}

void confronta(std::vector<differenza>& d, const char* nome, std::int32_t scritto, std::int32_t letto,
               std::size_t indice) {
  if (scritto != letto) d.push_back({nome, scritto, letto, indice});
}

// The length of the UTF-8 sequence that starts at `i`, 0 when none does.
std::size_t sequenza_utf8(const std::string& t, std::size_t i) {
  const auto b = static_cast<unsigned char>(t[i]);
  std::size_t n = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
  } else {
    return 0;
  }
  if (i + n > t.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto seguito = static_cast<unsigned char>(t[i + k]);
    if (seguito < 0x80 || seguito > 0xBF) return 0;
  }
  return n;
}

std::string esadecimale(const std::string& t, std::size_t i, std::size_t n) {
  static constexpr char cifre[] = "0123456789ABCDEF";
  std::string testo;
  for (std::size_t k = 0; k < n; ++k) {
    const auto b = static_cast<unsigned char>(t[i + k]);
    if (k > 0) testo += ' ';
    testo += cifre[b >> 4];
    testo += cifre[b & 0xF];
  }
  return testo;
}

}  // namespace

std::string descrivi_pendenza(std::int32_t pendenza) {
  return "la pendenza di " + std::to_string(pendenza) + " per mille";
}
std::string descrivi_velocita(std::int32_t velocita) { return "il limite di " + std::to_string(velocita) + " km/h"; }
std::string descrivi_aderenza(std::int32_t aderenza) { return "l'aderenza " + std::to_string(aderenza); }

void avverti(contesto& c, avviso::genere tipo, const origine& dove, std::string testo) {
  if (!c.avvisi()) return;
  avviso& a = c.o.avvisi->emplace_back();
  a.tipo = tipo;
  a.dove = dove;
  a.testo = std::move(testo);
}

void avverti(contesto& c, avviso::genere tipo, std::string testo) { avverti(c, tipo, qui(c), std::move(testo)); }

void avverti_se_sconosciuta(contesto& c, tabella_chiavi tabella, const std::string& chiave) {
  if (!c.avvisi() || senza_dati(chiave) || riconosciuta(tabella, chiave)) return;
  std::vector<std::string_view> grafie;
  for (const parola_chiave& record : tabella) {
    std::copy_if(record.scheda.grafie.begin(), record.scheda.grafie.end(), std::back_inserter(grafie),
                 [](std::string_view grafia) { return !grafia.empty(); });
  }
  const origine dove = qui(c);
  const bool stessa_riga =
      c.ricordi.ultima_sconosciuta.in_file == dove.in_file && c.ricordi.ultima_sconosciuta.riga == dove.riga;
  c.ricordi.ultima_sconosciuta = dove;
  if (stessa_riga) return;
  std::string vicina = parola_vicina(chiave, grafie);
  std::string testo = "voce " + citazione(chiave) + " non riconosciuta, ignorata";
  if (!vicina.empty()) testo += "; forse " + citazione(vicina) + "?";
  avverti(c, genere::voce_sconosciuta, std::move(testo));
  c.o.avvisi->back().suggerimento = std::move(vicina);
}

void tace_riga(contesto& c) { c.ricordi.ultima_sconosciuta = qui(c); }

void avverti_record_perso(contesto& c, const std::string& chiave) {
  if (!c.avvisi()) return;
  avverti(c, genere::record_perso, citazione(chiave) + " ignorato: il file non termina con \"[fine]\"");
}

bool indietro(elenco_corrente& e, std::int32_t p) {
  if (e.ultima_posizione && p < *e.ultima_posizione) return true;
  e.ultima_posizione = p;
  return false;
}

void avverti_indietro(contesto& c, const std::string& chiave, std::int32_t p, elenco_corrente& e, std::int32_t valore) {
  if (!c.avvisi()) return;
  // What the entry does is known once the list moves on from it.
  avverti(c, genere::fuori_ordine,
          citazione(chiave) + " a " + metri(p) + " viene dopo la voce a " + metri(*e.ultima_posizione) + ": " +
              e.descrivi(valore));
  e.sospeso = elenco_corrente::avviso_sospeso{c.o.avvisi->size() - 1, e.indice};
}

void completa_avviso_sospeso(contesto& c, elenco_corrente& e, bool alla_fine) {
  if (!e.sospeso || !c.avvisi()) return;
  const elenco_corrente::avviso_sospeso s = *e.sospeso;
  e.sospeso.reset();
  std::string& testo = (*c.o.avvisi)[s.avviso].testo;
  if (alla_fine) {
    testo += " vale da " + metri(s.inizio * formato::metri_cella) + " alla fine della linea";
  } else if (e.indice > s.inizio) {
    testo += " vale da " + metri(s.inizio * formato::metri_cella) + " a " + metri(e.indice * formato::metri_cella);
  } else {
    testo += " non ha effetto: la voce dopo la sostituisce subito";
  }
}

void avverti_se_oltre(contesto& c, const std::string& chiave, std::int32_t p) {
  if (!c.avvisi() || p <= lunghezza_linea(c.m)) return;
  avverti(c, genere::oltre_la_linea, al_valore(c, 0),
          citazione(chiave) + " a " + metri(p) + " sta oltre la fine della linea, a " + metri(lunghezza_linea(c.m)));
}

void avverti_se_corto_troncato(contesto& c, const std::string& chiave, const char* nome, std::int32_t valore,
                               std::size_t indice) {
  if (!c.avvisi() || formato::bassi_16(valore) == valore) return;
  avverti(c, genere::valore_troncato, al_valore(c, indice),
          citazione(chiave) + ": " + nome + " " + std::to_string(valore) +
              " non entra nel campo (da -32768 a 32767) e viene memorizzato come " +
              std::to_string(formato::bassi_16(valore)));
}

void avverti_se_segnale_troncato(contesto& c, const std::string& chiave, const formato::valori_segnale& s,
                                 const cella& cl) {
  if (!c.avvisi()) return;
  const formato::valori_segnale l = formato::spacchetta_segnale(cl);
  std::vector<differenza> d;
  // Each index counts the position, the record's first value.
  confronta(d, "sx", s.sx, l.sx, 1);
  confronta(d, "s1", s.s1, l.s1, 2);
  confronta(d, "s2", s.s2, l.s2, 3);
  confronta(d, "s3", s.s3, l.s3, 4);
  confronta(d, "rapp", s.rapp, l.rapp, 5);
  confronta(d, "dx", s.dx, l.dx, 6);
  confronta(d, "d1", s.d1, l.d1, 7);
  confronta(d, "d2", s.d2, l.d2, 8);
  confronta(d, "d3", s.d3, l.d3, 9);
  // A time of 1 to 100 is raised to 101 on purpose, and only a signal with sx 2 keeps one.
  if (s.sx == 2) {
    const std::int32_t tempo = s.tempo >= 1 && s.tempo <= 100 ? 101 : s.tempo;
    confronta(d, "tempo", tempo, l.tempo, 10);
  }
  avverti_differenze(c, chiave, d);
}

void avverti_se_indicatore_troncato(contesto& c, const std::string& chiave, const formato::valori_indicatore& s,
                                    const cella& cl) {
  if (!c.avvisi()) return;
  const formato::valori_indicatore l = formato::spacchetta_indicatore(cl);
  std::vector<differenza> d;
  confronta(d, "vas", s.vas, l.vas, 1);
  confronta(d, "vbs", s.vbs, l.vbs, 2);
  confronta(d, "vcs", s.vcs, l.vcs, 3);
  confronta(d, "strisces", s.strisces, l.strisces, 4);
  confronta(d, "vad", s.vad, l.vad, 5);
  confronta(d, "vbd", s.vbd, l.vbd, 6);
  confronta(d, "vcd", s.vcd, l.vcd, 7);
  confronta(d, "strisced", s.strisced, l.strisced, 8);
  avverti_differenze(c, chiave, d);
}

void avverti_montagna(contesto& c, const std::string& chiave, const testo_scenario::montagna& scritta,
                      std::int32_t tipo) {
  if (!c.avvisi()) return;
  const std::int32_t a = scritta.inizio;
  const std::int32_t b = scritta.fine;
  const std::string tratto = citazione(chiave) + " da " + metri(a) + " a " + metri(b);
  const std::int32_t voluto = scritta.tipo > 10 ? scritta.tipo - 10 : scritta.tipo;
  if (indice_cella(static_cast<double>(b) / formato::metri_cella - 1) <
      indice_cella(static_cast<double>(a) / formato::metri_cella)) {
    avverti(c, genere::montagna_vuota, tratto + " non segna alcuna cella: la fine non viene dopo l'inizio");
  } else if (formato::bassi_8(tipo) == 0) {
    avverti(
        c, genere::montagna_vuota,
        tratto + " \xE8 di tipo 0, che non segna la montagna" + (scritta.tipo > 10 ? ": restano solo i segni" : ""));
  }
  if (tipo != voluto) {
    const std::int32_t fine_prima = c.m.montagne_fine[static_cast<std::size_t>(c.m.n_montagne - 1)];
    avverti(c, genere::montagne_vicine,
            tratto + " comincia a 150 m o meno dalla fine della precedente, a " + metri(fine_prima) +
                ": diventa di tipo 3, non " + std::to_string(voluto));
  }
  if (formato::bassi_8(tipo) != tipo) {
    avverti(c, genere::valore_troncato, al_valore(c, 2),
            tratto + ": il tipo " + std::to_string(tipo) +
                " non entra nel campo (da 0 a 255) e viene memorizzato come " + std::to_string(formato::bassi_8(tipo)));
  }
  if (b > lunghezza_linea(c.m)) {
    avverti(c, genere::oltre_la_linea, tratto + " va oltre la fine della linea, a " + metri(lunghezza_linea(c.m)));
  }
}

void avverti_rallentamento(contesto& c, const std::string& chiave, const testo_scenario::rallentamento& r) {
  if (!c.avvisi()) return;
  const std::int32_t x = r.x;
  if (compilatore::cella_avviso_rallentamento(x) < 0) {
    std::string testo = citazione(chiave) + " a " + metri(x) +
                        " comincia entro i primi 1500 m della linea: non ha il cartello di avviso";
    if (r.f_ta != 0) testo += ", n\xE9 i quattro preavvisi chiesti";
    avverti(c, genere::rallentamento_senza_avviso, std::move(testo));
  }
  avverti_se_corto_troncato(c, chiave, "la velocit\xE0", r.v, 1);
  avverti_se_corto_troncato(c, chiave, "il valore f_tt", r.f_tt, 3);
  if (r.d_v != 0) avverti_se_corto_troncato(c, chiave, "la seconda velocit\xE0", r.d_v, 5);
  const std::int64_t fine = std::int64_t{x} + r.l;
  if (x > lunghezza_linea(c.m)) {
    avverti_se_oltre(c, chiave, x);
  } else if (fine > lunghezza_linea(c.m)) {
    avverti(c, genere::oltre_la_linea,
            citazione(chiave) + " da " + metri(x) + " a " + metri(fine) + " finisce oltre la fine della linea, a " +
                metri(lunghezza_linea(c.m)));
  }
}

void avverti_se_orario_non_valido(contesto& c, const std::string& chiave, std::int32_t ore, std::int32_t minuti,
                                  std::int32_t secondi) {
  if (!c.avvisi() || orario_valido(ore, minuti, secondi)) return;
  avverti(c, genere::orario_non_valido,
          citazione(chiave) + ": " + orario_scritto(ore, minuti, secondi) +
              " non \xE8 un orario (ore da 0 a 23, minuti e secondi da 0 a 59)");
}

void avverti_orario_stazione(contesto& c, const testo_scenario::stazione& s, std::int32_t orario) {
  // A station where the train does not stop has no time: all three are 0.
  if (!c.avvisi() || (s.ore == 0 && s.minuti == 0 && s.secondi == 0)) return;
  const std::string stazione = "la stazione " + citazione(s.nome);
  if (!orario_valido(s.ore, s.minuti, s.secondi)) {
    avverti(c, genere::orario_non_valido, al_valore(c, 13),
            stazione + ": " + orario_scritto(s.ore, s.minuti, s.secondi) +
                " non \xE8 un orario (ore da 0 a 23, minuti e secondi da 0 a 59)");
  }
  memoria_avvisi& r = c.ricordi;
  if (r.orario_precedente && orario < *r.orario_precedente) {
    avverti(c, genere::orario_indietro, al_valore(c, 13),
            stazione + " ha l'orario " + orario_di(orario) + ", prima di " + orario_di(*r.orario_precedente) +
                " della stazione della riga " + std::to_string(r.origine_orario_precedente.riga));
  }
  r.orario_precedente = orario;
  r.origine_orario_precedente = qui(c);
}

void avverti_se_utf8(contesto& c, const std::string& testo, std::size_t indice) {
  if (!c.avvisi()) return;
  for (std::size_t i = 0; i < testo.size(); ++i) {
    const std::size_t n = sequenza_utf8(testo, i);
    if (n == 0) continue;
    avverti(c, genere::testo_utf8, al_valore(c, indice),
            "il testo " + citazione(testo) + " contiene la sequenza UTF-8 " + esadecimale(testo, i, n) +
                ": il simulatore legge un byte per carattere (Windows-1252) e la mostrerebbe come " +
                std::to_string(n) + " caratteri; salvare il file in Windows-1252");
    return;
  }
}

void avverti_se_controllo(contesto& c, const std::string& testo, std::size_t indice) {
  if (!c.avvisi()) return;
  const auto trovato = std::find_if(testo.begin(), testo.end(), testo_scenario::controllo);
  if (trovato == testo.end()) return;
  avverti(c, genere::carattere_di_controllo, al_valore(c, indice),
          "il testo " + citazione(testo) + " contiene il carattere di controllo " +
              testo_scenario::mostrabile(std::string_view(&*trovato, 1)) +
              ": nei documenti sposta le colonne, e lo schermo non lo mostra come un carattere; va tolto");
}

void avverti_se_elenco_troncato(contesto& c, const std::string& chiave, const elenco_corrente& e, std::int32_t valore) {
  if (!c.avvisi() || e.intervallo == nullptr) return;
  cella campione;
  e.metti(valore, campione);
  const std::int32_t letto = formato::spacchetta_tratto(campione).*e.letto;
  if (letto == valore) return;
  avverti(c, genere::valore_troncato, al_valore(c, 1),
          citazione(chiave) + ": " + e.descrivi(valore) + " non entra nel campo (" + e.intervallo +
              ") e viene memorizzata come " + std::to_string(letto));
}

}  // namespace compilatore::lettura
