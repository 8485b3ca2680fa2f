// The line description: its general section, then the body of gradients,
// curves, mountains, speed boards and kilometre boards.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "compiler/errori.h"
#include "compiler/lettura.h"
#include "compiler/memorizza_dati.h"
#include "formato/valori_tabella.h"

namespace compilatore::lettura {
namespace {

using testo_scenario::contiene;

// A text longer than this could not be written to the table file.
constexpr std::size_t testo_massimo = 65535;

bool trova_generale(contesto& c, lettore_voci& l) {
  while (!l.alla_fine()) {
    const std::string voce = leggi_chiave(c, l);
    if (l.alla_fine() || l.fallito()) return false;
    if (contiene(voce, "[generale]")) return true;
  }
  return false;
}

// A bracketed header that is not a comment closes the general section.
bool chiude_sezione(const std::string& chiave) {
  if (chiave.find('[') == std::string::npos || chiave.find(']') == std::string::npos) return false;
  const auto primo = chiave.find_first_not_of(" \t");
  return primo == std::string::npos || chiave[primo] != '-';
}

// A chainage record, into table entry `indice`.
template <std::size_t indice>
seguito progressiva(contesto& c, lettore_voci& l, const std::string&) {
  const formato::valori_progressiva p{l.leggi_numero(), l.leggi_numero(), l.leggi_numero()};
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  formato::impacchetta_progressiva(p, c.m.tabella[indice]);
  // Error 2 is found once the records are in order: it points at the record as read.
  c.a.progressive_lette[indice - formato::voce_progressiva_tre] = {p.posizione, p.valore, qui(c), al_valore(c, 0),
                                                                   al_valore(c, 1)};
  return seguito::prosegui;
}

// A background value, into its field of the table.
template <std::int32_t& (*campo)(formato::tabella_voci&)>
seguito sfondo(contesto& c, lettore_voci& l, const std::string&) {
  const std::int32_t valore = l.leggi_numero();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  campo(c.m.tabella) = valore;
  return seguito::prosegui;
}

seguito lunghezza(contesto& c, lettore_voci& l, const std::string&) {
  const std::int32_t lunghezza = l.leggi_numero();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  formato::lunghezza_linea(c.m.tabella) = lunghezza;
  if (lunghezza > lunghezza_massima) return ferma_al_valore(c, errore::lunghezza_eccessiva, 0);
  if (lunghezza < 0) return ferma_al_valore(c, errore::lunghezza_negativa, 0);
  // Sized once the section ends: nothing in it uses the grid, and a file
  // repeating the length line must not reallocate megabytes for every copy.
  c.a.lunghezza_letta = lunghezza;
  return seguito::prosegui;
}

seguito ripetizione(contesto& c, lettore_voci& l, const std::string& chiave) {
  const std::int32_t inizio = l.leggi_numero();
  const std::int32_t fine = l.leggi_numero();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  // The two positions are kept even when they are refused: nothing reads
  // them once the parse has stopped.
  formato::tabella_voci& t = c.m.tabella;
  formato::ripetizione_inizio(t) = inizio;
  formato::ripetizione_fine(t) = fine;
  if (inizio % formato::metri_cella != 0) return ferma_al_valore(c, errore::ripetizione_inizio, 0);
  if (fine % formato::metri_cella != 0) return ferma_al_valore(c, errore::ripetizione_fine, 1);
  if (contiene(chiave, "4")) {
    formato::ripetizione_codici(t) = 4;
  } else if (contiene(chiave, "9")) {
    formato::ripetizione_codici(t) = 9;
  } else {
    return ferma(c, errore::ripetizione_codici);
  }
  if (fine == 0) formato::ripetizione_codici(t) = 0;
  return seguito::prosegui;
}

using enum genere_valore;

constexpr valore_voce valori_lunghezza[] = {
    {"lunghezza", numero, "the line's length in metres, 0 to 1000000 (error 1 above, 34 below 0)"},
};
constexpr valore_voce valori_progressiva[] = {
    {"posizione", numero, "the position it applies from", true},
    {"valore", numero, "the chainage there in metres"},
    {"flag", numero, "1 when the kilometres fall as the train goes on, 0 when they rise"},
};
constexpr valore_voce valori_sfondo[] = {
    {"valore", numero, "stored as written; the examples use 1 for `sfondo uno`, 0 for the other two"},
};
constexpr valore_voce valori_ripetizione[] = {
    {"inizio", numero, "where it starts, a multiple of 50 (error 3)", true},
    {"fine", numero, "where it ends, a multiple of 50 (error 4); an end of 0 means no repetition", true},
};

// The general section's records, tested in this order on every keyword item.
constexpr parola_chiave chiavi_generale[] = {
    {{{"lunghezza percorso"}, {"percorso", "lunghezza"}, valori_lunghezza, {}, "Required (error 33)"}, lunghezza},
    {{{"progressiva chilometrica tre"},
      {"progressiva", "tre", maiuscole::contano},
      valori_progressiva,
      "a chainage record"},
     progressiva<formato::voce_progressiva_tre>},
    {{{"progressiva chilometrica due"},
      {"progressiva", "due", maiuscole::contano},
      valori_progressiva,
      "a chainage record"},
     progressiva<formato::voce_progressiva_due>},
    {{{"progressiva chilometrica uno"},
      {"progressiva", "uno", maiuscole::contano},
      valori_progressiva,
      "a chainage record"},
     progressiva<formato::voce_progressiva_uno>},
    {{{"sfondo uno"}, {"sfondo", "uno", maiuscole::contano}, valori_sfondo, "a background value for the simulator"},
     sfondo<formato::sfondo_uno<formato::tabella_voci>>},
    {{{"sfondo due"}, {"sfondo", "due", maiuscole::contano}, valori_sfondo, "a background value for the simulator"},
     sfondo<formato::sfondo_due<formato::tabella_voci>>},
    {{{"sfondo tre"}, {"sfondo", "tre", maiuscole::contano}, valori_sfondo, "a background value for the simulator"},
     sfondo<formato::sfondo_tre<formato::tabella_voci>>},
    {{{"ripetizione segnali 4 codici", "ripetizione segnali 9 codici"},
      {"segnali", "ripetizione", maiuscole::contano},
      valori_ripetizione,
      "the signal repetition",
      "The keyword's digit, a `4` or else a `9`, is the number of codes repeated (error 5 without)"},
     ripetizione},
};

bool voci_generali(contesto& c, lettore_voci& l) {
  std::string& chiave = c.qui.chiave;
  while (!l.alla_fine()) {
    chiave = leggi_chiave(c, l);
    if (l.alla_fine()) break;
    // No end test here: a file that ends inside a run of comments fails the read.
    for (int volta = 0; volta < 10 && contiene(chiave, "-"); ++volta) chiave = leggi_chiave(c, l);
    if (l.fallito()) {
      ferma_lettura(c, l);
      raccogli(c, true);
      return false;
    }
    if (!chiude_sezione(chiave)) avverti_se_sconosciuta(c, chiavi_generale, chiave);
    const seguito esito = leggi_voce(chiavi_generale, c, l, chiave);
    if (esito == seguito::fermati) return false;
    if (esito == seguito::fine_file) avverti_record_perso(c, chiave);
    if (esito == seguito::fine_file || chiude_sezione(chiave)) break;
  }
  return true;
}

// Sizes the grid and geometry for a line of `lunghezza` m, and the record of
// who wrote each cell when diagnostics are wanted.
void dimensiona_griglia(contesto& c, std::int32_t lunghezza) {
  c.m.dimensiona(lunghezza);
  c.m.occupanti.clear();
  if (c.avvisi()) c.m.occupanti.resize(c.m.celle.size());
}

// Returns false when the parse ends in the general section. The grid is sized
// by the last length read, as if each length line had resized it, unless the
// section ended on the generic error, which stops the parse where it is.
bool sezione_generale(contesto& c, lettore_voci& l) {
  const bool prosegue = voci_generali(c, l);
  const bool generico = !prosegue && !c.prosegue() && c.errore.codice_errore == errore::generico;
  if (c.a.lunghezza_letta >= 0 && !generico) dimensiona_griglia(c, static_cast<std::int32_t>(c.a.lunghezza_letta));
  return prosegue;
}

seguito pendenza(contesto& c, lettore_voci& l, const std::string& chiave) {
  return voce_elenco(c, l, c.a.pendenze, chiave);
}

// The first class digit of the keyword, 1 to 6; 0 when there is none.
int classe_curva(const std::string& chiave) {
  for (const char cifra : std::string_view("123456")) {
    if (chiave.find(cifra) != std::string::npos) return cifra - '0';
  }
  return 0;
}

// The curvature per metre of a class.
double curvatura(int classe) {
  static constexpr double k[] = {0, 0.0001, 0.0002, 0.0004, 0.001, 0.002, 0.003};
  return k[classe];
}

// Only "curvas" and "curvad" say the side plainly; any other keyword is a
// curve to the left when it holds an "s" anywhere, else to the right.
void avverti_se_lato_incerto(contesto& c, const std::string& chiave, bool sinistra) {
  if (!c.avvisi()) return;
  if (contiene(chiave, "curvas") || (contiene(chiave, "curvad") && !sinistra)) return;
  std::string testo = citazione(chiave) + " \xE8 letta come curva a ";
  testo += sinistra ? "sinistra, perch\xE9 contiene una 's'" : "destra, perch\xE9 non contiene 's'";
  testo += "; il lato si scrive curvas (sinistra) o curvad (destra)";
  avverti(c, avviso::genere::lato_curva, std::move(testo));
}

// A curve that starts inside the one before it turns only after it: say how much of it is left.
void avverti_se_sovrapposta(contesto& c, const std::string& chiave, const testo_scenario::curva& k) {
  if (!c.a.fine_curve || k.posizione >= *c.a.fine_curve || !c.avvisi()) return;
  const std::int64_t fine = std::int64_t{k.posizione} + k.lunghezza;
  const std::int64_t da = c.a.q - 1;  // the last point laid: the curve turns from there
  std::string testo = citazione(chiave) + " a " + std::to_string(k.posizione) +
                      " m comincia prima della fine della curva precedente, a " + std::to_string(*c.a.fine_curve) +
                      " m: ";
  if (fine > da) {
    testo += "gira solo da " + std::to_string(da) + " m a " + std::to_string(fine) + " m";
  } else {
    testo += "non ha effetto, perch\xE9 finisce dentro la precedente";
  }
  avverti(c, avviso::genere::fuori_ordine, std::move(testo));
}

void avverti_se_curva_oltre(contesto& c, const std::string& chiave, const testo_scenario::curva& k) {
  const std::int64_t fine = std::int64_t{k.posizione} + k.lunghezza;
  if (!c.avvisi() || fine <= lunghezza_linea(c.m)) return;
  avverti(c, avviso::genere::oltre_la_linea,
          citazione(chiave) + " da " + std::to_string(k.posizione) + " m a " + std::to_string(fine) +
              " m va oltre la fine della linea, a " + std::to_string(lunghezza_linea(c.m)) + " m");
}

seguito curva(contesto& c, lettore_voci& l, const std::string& chiave) {
  if (!c.m.calcola_tracciato) {
    // Without the geometry a curve's values are read as keywords in turn, by design.
    tace_riga(c);
    return seguito::prosegui;
  }
  testo_scenario::curva k;
  k.posizione = l.leggi_numero();
  k.lunghezza = l.leggi_numero();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  if (oltre_la_griglia(c.m, k.posizione, 100)) return fuori_griglia(c, k.posizione);
  k.classe = classe_curva(chiave);
  if (k.classe == 0) {
    const seguito s = ferma(c, errore::curva_non_valida);
    c.errore.dettaglio =
        "la voce non ha la cifra della classe; le classi: 1 raggio 10000 m, 2 5000 m, 3 2500 m, "
        "4 1000 m, 5 500 m, 6 333 m (curvas1 ... curvas6 a sinistra, curvad1 ... curvad6 a destra)";
    return s;
  }
  // The geometry after it would be laid from a point behind its start.
  if (k.lunghezza < 0) return ferma_al_valore(c, errore::curva_negativa, k.posizione, 1);
  k.sinistra = contiene(chiave, "s");
  const std::int64_t fine = std::int64_t{k.posizione} + k.lunghezza;
  // The last two points of the geometry are never computed.
  if (fine > std::int64_t{c.m.lunghezza_estesa} - 2) return ferma(c, errore::curva_oltre_tracciato, k.posizione);
  if (curva_oltre_punti(c.a.q, k.posizione, k.lunghezza)) {
    const seguito s = ferma(c, errore::curva_non_valida);
    c.errore.dettaglio = "il tracciato supera 1000000 punti";
    return s;
  }
  avverti_se_lato_incerto(c, chiave, k.sinistra);
  avverti_se_curva_oltre(c, chiave, k);
  // A curve that starts inside the one before it is laid after it instead.
  avverti_se_sovrapposta(c, chiave, k);
  c.a.fine_curve = std::max(c.a.fine_curve.value_or(static_cast<std::int32_t>(fine)), static_cast<std::int32_t>(fine));
  const double curvatura_con_lato = k.sinistra ? -curvatura(k.classe) : curvatura(k.classe);
  estendi_curva(c.m, c.a.q, k.posizione, k.lunghezza, curvatura_con_lato);
  return seguito::prosegui;
}

seguito montagna(contesto& c, lettore_voci& l, const std::string& chiave) {
  testo_scenario::montagna scritta;
  scritta.inizio = l.leggi_numero();
  scritta.fine = l.leggi_numero();
  scritta.tipo = l.leggi_numero();
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  if (oltre_la_griglia(c.m, scritta.inizio, 100)) return fuori_griglia(c, scritta.inizio);
  std::int32_t tipo = scritta.tipo;
  const std::int32_t codice = memo_montagna(c.m, scritta.inizio, scritta.fine, tipo);
  if (codice == errore::posizione_negativa) return ferma_al_valore(c, codice, scritta.inizio, 0);
  if (codice != 0) return ferma(c, codice, scritta.inizio);
  avverti_montagna(c, chiave, scritta, tipo);
  return seguito::prosegui;
}

seguito indicatore(contesto& c, lettore_voci& l, const std::string& chiave) {
  testo_scenario::indicatore i;
  i.posizione = l.leggi_numero();
  formato::valori_indicatore& v = i.v;
  for (std::int32_t* valore : {&v.vas, &v.vbs, &v.vcs, &v.strisces, &v.vad, &v.vbd, &v.vcd, &v.strisced}) {
    *valore = l.leggi_numero();
  }
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  if (oltre_la_griglia(c.m, i.posizione, 100)) return fuori_griglia(c, i.posizione);
  const std::int32_t codice = memo_indicatori_v_max(c.m, i.posizione, v);
  const std::int64_t cella = indice_cella(static_cast<double>(i.posizione) / formato::metri_cella + 1);
  if (codice == errore::posizione_negativa) return ferma_al_valore(c, codice, i.posizione, 0);
  if (codice == errore::generico) return ferma_generico(c, fuori_dai_limiti);
  if (codice != 0) return ferma_su_cella(c, codice, i.posizione, cella);
  annota_evento(c, cella, occupante::tipo::indicatore);
  if (c.avvisi()) {
    avverti_se_indicatore_troncato(c, chiave, v, c.m.celle[static_cast<std::size_t>(cella)]);
    avverti_se_oltre(c, chiave, i.posizione);
    c.ricordi.indicatori.push_back({i.posizione, v, qui(c)});
  }
  return seguito::prosegui;
}

seguito cartello(contesto& c, lettore_voci& l, const std::string& chiave) {
  testo_scenario::cartello k;
  k.posizione = l.leggi_numero();
  k.testo = l.leggi_testo();
  if (l.fallito()) return ferma_lettura(c, l);
  if (k.testo.size() > testo_massimo) {
    return ferma_generico(c, "testo pi\xF9 lungo di 65535 caratteri", al_valore(c, 1));
  }
  if (const seguito s = valori_letti(c, l); s != seguito::prosegui) return s;
  if (oltre_la_griglia(c.m, k.posizione, 100)) return fuori_griglia(c, k.posizione);
  const std::int64_t i = indice_cella(static_cast<double>(k.posizione) / formato::metri_cella + 1);
  if (i < 0) return ferma_al_valore(c, errore::posizione_negativa, k.posizione, 0);
  if (c.a.prossimo_cartello < 1) return ferma(c, errore::troppi_cartelli, k.posizione);
  cella& cl = cella_in(c.m, i);
  if (!libera(cl)) return ferma_su_cella(c, errore::cartello_su_cella_occupata, k.posizione, i);
  formato::impacchetta_cartello_indicatore(c.a.prossimo_cartello, cl);
  formato::impacchetta_testo_cartello(k.testo, c.m.tabella[static_cast<std::size_t>(c.a.prossimo_cartello)]);
  --c.a.prossimo_cartello;
  ++c.m.n_cartelli;
  annota_evento(c, i, occupante::tipo::cartello);
  avverti_se_oltre(c, chiave, k.posizione);
  avverti_se_utf8(c, k.testo, 1);
  avverti_se_controllo(c, k.testo, 1);
  return seguito::prosegui;
}

constexpr valore_voce valori_pendenza[] = {
    {"posizione", numero, "where a gradient begins", true},
    {"pendenza", numero, "the gradient in per mille, negative downhill"},
};
constexpr valore_voce valori_curva[] = {
    {"posizione", numero, "where a curve begins", true},
    {"lunghezza", numero, "its length in metres"},
};
constexpr valore_voce valori_montagna[] = {
    {"inizio", numero, "where a mountain stretch begins", true},
    {"fine", numero, "where it ends", true},
    {"tipo", numero, "its kind; above 10, the kind less 10 with markers"},
};
constexpr valore_voce valori_indicatore[] = {
    {"posizione", numero, "the board's position", true},       {"vas", numero, "left side: the first speed in km/h"},
    {"vbs", numero, "left side: the second speed in km/h"},    {"vcs", numero, "left side: the third speed in km/h"},
    {"strisces", numero, "left side: the number of stripes"},  {"vad", numero, "right side: the first speed in km/h"},
    {"vbd", numero, "right side: the second speed in km/h"},   {"vcd", numero, "right side: the third speed in km/h"},
    {"strisced", numero, "right side: the number of stripes"},
};
constexpr valore_voce valori_cartello[] = {
    {"posizione", numero, "where the board stands", true},
    {"testo", testo, "its text"},
};

// The body's records, tested in this order on every keyword item.
constexpr parola_chiave chiavi_corpo[] = {
    {{{"pendenza"}, {"pendenza"}, valori_pendenza}, pendenza},
    {{{"curvas1", "curvas2", "curvas3", "curvas4", "curvas5", "curvas6", "curvad1", "curvad2", "curvad3", "curvad4",
       "curvad5", "curvad6"},
      {"curva"},
      valori_curva,
      {},
      "An `s` anywhere in the keyword makes it a curve to the left; its first digit 1 to 6 is the class (error 103 "
      "without)"},
     curva},
    {{{"montagna"}, {"montagna"}, valori_montagna}, montagna},
    {{{"indicatori_vmax"}, {"indicatori_v"}, valori_indicatore, "a speed board"}, indicatore},
    {{{"cartello_indicatore"}, {"cartello", "indicat"}, valori_cartello, "a kilometre board"}, cartello},
};

// Returns false when an error ends the parse; error 15 only ends the loop.
bool corpo(contesto& c, lettore_voci& l) {
  std::string& chiave = c.qui.chiave;
  while (chiave_record(c, l, chiave)) {
    avverti_se_sconosciuta(c, chiavi_corpo, chiave);
    const seguito esito = leggi_voce(chiavi_corpo, c, l, chiave);
    annota_riservati(c);
    if (esito == seguito::fine_file) avverti_record_perso(c, chiave);
    if (esito == seguito::fermati) return false;
    if (esito == seguito::fuori_griglia || esito == seguito::fine_file) break;
  }
  return true;
}

void prepara_corpo(contesto& c) {
  c.m.n_montagne = 0;
  c.a.prossimo_cartello = formato::voce_primo_cartello;
  if (c.m.punti.esiste()) {
    c.m.punti.x[0] = 0;
    c.m.punti.y[0] = 0;
    c.m.punti.x[1] = 0;
    c.m.punti.y[1] = 1;
    c.m.punti.assegnati = 2;
  }
}

bool completa_linea(contesto& c) {
  if (!riempi_elenco(c, c.a.pendenze, std::int64_t{c.m.n_celle} - 2)) {
    raccogli(c, true);
    return false;
  }
  completa_avviso_sospeso(c, c.a.pendenze, true);
  if (c.m.punti.esiste()) estendi_rettilineo(c.m, c.a.q, std::int64_t{c.m.lunghezza_estesa} - 2);
  return true;
}

bool leggi_linea(contesto& c, lettore_voci& l) {
  if (!trova_generale(c, l)) {
    // A failed read moves no further: it is the error, not a missing section.
    if (l.fallito()) {
      ferma_lettura(c, l);
      raccogli(c, true);
      return false;
    }
    ferma(c, errore::generale_mancante);
    raccogli(c, true);
    return false;
  }
  if (!sezione_generale(c, l)) return false;
  if (!progressive_ordina(c.m)) {
    ferma_generico(c, "progressiva chilometrica troppo grande");
    raccogli(c, true);
    return false;
  }
  // Everything after the general section, the closing fill included, works on the grid.
  if (!c.m.ha_griglia()) {
    ferma(c, errore::lunghezza_mancante);
    raccogli(c, true);
    return false;
  }
  prepara_corpo(c);
  if (!corpo(c, l)) return false;
  return completa_linea(c);
}

}  // namespace

tabella_chiavi chiavi_generale_linea() { return chiavi_generale; }
tabella_chiavi chiavi_corpo_linea() { return chiavi_corpo; }

bool compila_linea(contesto& c) {
  lettore_voci l(c.file.linea.testo);
  c.qui.lettore = &l;
  const bool prosegue = leggi_linea(c, l);
  c.qui.lettore = nullptr;
  return prosegue;
}

}  // namespace compilatore::lettura
