/*
 * Runs the compile tool entirely in memory on a line file and a service file, and compares
 * everything it writes to the error stream with exact expected text. Each call to compila builds a
 * fresh in-memory file system, so no run sees files from another. One table of cases drives the
 * main test: every row runs with --check, and rows that expect status 0 run again with --strict.
 * Further tests check four things: that every warning kind in the catalogue has a row, that
 * independent errors are all reported in order, that the shown errors stop at 50, and that the
 * cost per diagnostic stays flat as the count grows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/avvisi.h"
#include "platform/file_system_memoria.h"
#include "scenario_piccolo.h"
#include "tools/compila/esegui_compila.h"

// What an author sees for each warning and for each error whose place or
// words matter: one small fixture each, the whole diagnostic compared.
namespace {

using scenario_piccolo::file_linea;
using scenario_piccolo::file_treno;
using scenario_piccolo::linea;
using scenario_piccolo::treno;

// One row of the table. regola does two jobs: it is collected by EveryWarningHasAFixture, and it
// is searched for as "errore[regola]: " in the strict rerun. So for a warning row it must be the
// name the catalogue gives.
struct caso_fixture {
  const char* regola;  // the warning's name or the error's number
  // Used only in the SCOPED_TRACE label, so a failure names the row as well as the rule.
  const char* cosa;
  // Whole text of the line file, stored under the path linea; carriage returns are kept as
  // written.
  std::string linea;
  // Whole text of the service file, stored under the path treno.
  std::string treno;
  // Expected exit status. 0 marks a warning row and triggers the --strict rerun; 1 marks an error
  // row.
  int stato;
  // The complete expected error stream, caret lines included. Every error row ends with
  // nulla_scritto, so it expects exactly one error and no warnings.
  std::string errori;
};

// Status and both captured streams of one run. Only some tests look at uscita.
struct esito_run {
  int stato;
  std::string uscita;
  std::string errori;
};

// Takes opzioni by value and appends it after the two positional paths. The compile therefore
// always sees the line file first, the service file second, then the flags. The file system is
// local, so each call starts from just these two files.
esito_run compila(const std::string& l, const std::string& t, std::vector<std::string> opzioni) {
  piattaforma::file_system_memoria fs;
  // Overwrites any earlier content for the path; with a fresh map this simply creates the file.
  fs.file[linea] = l;
  fs.file[treno] = t;
  // Argument order is line path, then service path, then options; the flags in every test here
  // come after the two paths.
  std::vector<std::string> argomenti = {linea, treno};
  argomenti.insert(argomenti.end(), opzioni.begin(), opzioni.end());
  std::ostringstream uscita;
  std::ostringstream errori;
  // The tool gets the in-memory file system and two string streams, so anything it writes,
  // including a SARIF log, stays in memory and is discarded on return.
  const int stato = strumento_compila::esegui_compila(argomenti, fs, uscita, errori);
  return {stato, uscita.str(), errori.str()};
}

// Trailer the tool prints after a run with one error and no warnings. Every error row appends it
// to its expected text, so any extra warning or error in those rows makes the comparison fail.
const std::string nulla_scritto =
    "compila_scenario: 1 errore, 0 avvisi: nessun file scritto; i file gi\xE0 presenti in s restano come erano\n";

const caso_fixture casi[] = {
    {"voce_sconosciuta", "a keyword that matches no record", file_linea("tunnel, 300, 400\r\n"), file_treno(), 0,
     "s/Val_linea.txt:4:1: avviso[voce_sconosciuta]: voce 'tunnel' non riconosciuta, ignorata\n"
     "tunnel, 300, 400\n"
     "^\n"},
    {"record_perso", "the last record before a missing [fine]", file_linea(),
     "[generale]\r\nvelocita, 0, 160\r\naderenza, 0, 100\r\nstazione, 0, 28, 400, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
     "0, Origine\r\nsabbia, 200\r\n",
     0,
     "s/Val_9-.txt:5:1: avviso[record_perso]: 'sabbia' ignorato: il file non termina con \"[fine]\"\n"
     "sabbia, 200\n"
     "^\n"},
    {"fuori_ordine", "a gradient out of order, and what it does",
     file_linea("pendenza, 10000, 2\r\npendenza, 5000, 4\r\n"), file_treno(), 0,
     "s/Val_linea.txt:5:1: avviso[fuori_ordine]: 'pendenza' a 5000 m viene dopo la voce a 10000 m: la pendenza di 4 "
     "per mille vale da 10050 m alla fine della linea\n"
     "pendenza, 5000, 4\n"
     "^\n"},
    {"fuori_ordine", "a curve that starts inside the one before it",
     file_linea("curvas3, 1000, 600\r\ncurvad2, 1400, 500\r\n"), file_treno(), 0,
     "s/Val_linea.txt:5:1: avviso[fuori_ordine]: 'curvad2' a 1400 m comincia prima della fine della curva precedente, "
     "a 1600 m: gira solo da 1600 m a 1900 m\n"
     "curvad2, 1400, 500\n"
     "^\n"},
    {"valore_troncato", "a gradient wrapped to its byte", file_linea("pendenza, 0, 5000\r\n"), file_treno(), 0,
     "s/Val_linea.txt:4:14: avviso[valore_troncato]: 'pendenza': la pendenza di 5000 per mille non entra nel campo (da "
     "-100 a 155) e viene memorizzata come 136\n"
     "pendenza, 0, 5000\n"
     "             ^\n"},
    {"valore_troncato", "adhesion wrapped to its byte", file_linea(), file_treno("aderenza, 1000, -85\r\n"), 0,
     "s/Val_9-.txt:5:17: avviso[valore_troncato]: 'aderenza': l'aderenza -85 non entra nel campo (da 0 a 255) e viene "
     "memorizzata come 171\n"
     "aderenza, 1000, -85\n"
     "                ^\n"},
    {"valore_troncato", "a signal's code that spills into the next one", file_linea(),
     file_treno("segnale, 1650, 2, 4, 0, 0, 0, 2, 12,0,0, 0\r\n"), 0,
     "s/Val_9-.txt:5:19: avviso[valore_troncato]: 'segnale': i valori non entrano nei loro campi e vengono letti "
     "altrimenti: s1 4 diventa 5, d1 12 diventa 2\n"
     "segnale, 1650, 2, 4, 0, 0, 0, 2, 12,0,0, 0\n"
     "                  ^\n"},
    {"valore_troncato", "a speed board's stripes",
     file_linea("indicatori_vmax, 2000, 160, 160, 160, 0, 160, 160, 160, 12\r\n"), file_treno(), 0,
     "s/Val_linea.txt:4:39: avviso[valore_troncato]: 'indicatori_vmax': i valori non entrano nei loro campi e vengono "
     "letti altrimenti: strisces 0 diventa 1, strisced 12 diventa 2\n"
     "indicatori_vmax, 2000, 160, 160, 160, 0, 160, 160, 160, 12\n"
     "                                      ^\n"},
    {"voce_sovrascritta", "a stop point over a speed board",
     file_linea("indicatori_vmax, 5100, 160, 160, 160, 0, 160, 160, 160, 0\r\n"),
     file_treno("stazione, 5000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 10, 0, 0, Borgo\r\n"), 0,
     "s/Val_9-.txt:5:1: avviso[voce_sovrascritta]: la fermata della stazione 'Borgo' nella cella 103 cancella "
     "l'indicatore di velocit\xE0 della riga 4 di s/Val_linea.txt\n"
     "stazione, 5000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 10, 0, 0, Borgo\n"
     "^\n"},
    {"oltre_la_linea", "a signal past the end", file_linea(),
     file_treno("segnale, 20500, 2, 4, 0, 0, 0, 2, 1,0,0, 0\r\n"), 0,
     "s/Val_9-.txt:5:10: avviso[oltre_la_linea]: 'segnale' a 20500 m sta oltre la fine della linea, a 20000 m\n"
     "segnale, 20500, 2, 4, 0, 0, 0, 2, 1,0,0, 0\n"
     "         ^\n"},
    {"oltre_la_linea", "a curve running past the end", file_linea("curvas3, 19800, 600\r\n"), file_treno(), 0,
     "s/Val_linea.txt:4:1: avviso[oltre_la_linea]: 'curvas3' da 19800 m a 20400 m va oltre la fine della linea, a "
     "20000 m\n"
     "curvas3, 19800, 600\n"
     "^\n"},
    {"lato_curva", "a keyword with an s that is not curvas", file_linea("curva destra 4, 1000, 200\r\n"), file_treno(),
     0,
     "s/Val_linea.txt:4:1: avviso[lato_curva]: 'curva destra 4' \xE8 letta come curva a sinistra, perch\xE9 contiene "
     "una "
     "'s'; il lato si scrive curvas (sinistra) o curvad (destra)\n"
     "curva destra 4, 1000, 200\n"
     "^\n"},
    {"lato_curva", "a keyword with no side", file_linea("curva4, 1000, 200\r\n"), file_treno(), 0,
     "s/Val_linea.txt:4:1: avviso[lato_curva]: 'curva4' \xE8 letta come curva a destra, perch\xE9 non contiene 's'; il "
     "lato si scrive curvas (sinistra) o curvad (destra)\n"
     "curva4, 1000, 200\n"
     "^\n"},
    {"rallentamento_senza_avviso", "a slowdown in the first 1500 m", file_linea(),
     file_treno("rallentamento, 1000, 60, 200, 0, 0, 0\r\n"), 0,
     "s/Val_9-.txt:5:1: avviso[rallentamento_senza_avviso]: 'rallentamento' a 1000 m comincia entro i primi 1500 m "
     "della linea: non ha il cartello di avviso\n"
     "rallentamento, 1000, 60, 200, 0, 0, 0\n"
     "^\n"},
    {"rallentamenti_sovrapposti", "a slowdown inside another", file_linea(),
     file_treno("rallentamento, 5000, 60, 1000, 0, 0, 0\r\nrallentamento, 5600, 60, 200, 0, 0, 0\r\n"), 0,
     "s/Val_9-.txt:6:1: avviso[rallentamenti_sovrapposti]: il rallentamento da 5600 m a 5800 m si sovrappone a quello "
     "della riga 5, da 5000 m a 6000 m\n"
     "rallentamento, 5600, 60, 200, 0, 0, 0\n"
     "^\n"},
    {"rallentamento_oltre_limite", "a slowdown faster than the limit", file_linea(),
     file_treno("rallentamento, 5000, 170, 400, 0, 0, 0\r\n"), 0,
     "s/Val_9-.txt:5:1: avviso[rallentamento_oltre_limite]: il rallentamento a 170 km/h da 5000 m supera il limite di "
     "160 km/h in vigore a 5000 m\n"
     "rallentamento, 5000, 170, 400, 0, 0, 0\n"
     "^\n"},
    {"indicatore_discorde", "a speed board that shows none of the limits",
     file_linea("indicatori_vmax, 2000, 70, 80, 85, 0, 70, 80, 85, 0\r\n"), file_treno(), 0,
     "s/Val_linea.txt:4:1: avviso[indicatore_discorde]: l'indicatore a 2000 m mostra 70, 80, 85 km/h, ma nel suo "
     "tratto, fino a 20000 m, i limiti del servizio sono 160 km/h\n"
     "indicatori_vmax, 2000, 70, 80, 85, 0, 70, 80, 85, 0\n"
     "^\n"},
    {"orario_indietro", "a station's time before the one before it", file_linea(),
     file_treno("stazione, 5000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 10, 5, 0, Borgo\r\nstazione, 9000, 12, 400, "
                "0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 10, 2, 0, Villa\r\n"),
     0,
     "s/Val_9-.txt:6:57: avviso[orario_indietro]: la stazione 'Villa' ha l'orario 10:02:00, prima di 10:05:00 della "
     "stazione della riga 5\n"
     "stazione, 9000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 10, 2, 0, Villa\n"
     "                                                        ^\n"},
    {"orario_non_valido", "a clock with 25 hours and 70 minutes", file_linea(), file_treno("orologio, 25 70 0\r\n"), 0,
     "s/Val_9-.txt:5:1: avviso[orario_non_valido]: 'orologio': 25:70:00 non \xE8 un orario (ore da 0 a 23, minuti e "
     "secondi da 0 a 59)\n"
     "orologio, 25 70 0\n"
     "^\n"},
    {"montagna_vuota", "a mountain that ends before it starts", file_linea("montagna, 5000, 4000, 1\r\n"), file_treno(),
     0,
     "s/Val_linea.txt:4:1: avviso[montagna_vuota]: 'montagna' da 5000 m a 4000 m non segna alcuna cella: la fine non "
     "viene dopo l'inizio\n"
     "montagna, 5000, 4000, 1\n"
     "^\n"},
    {"montagne_vicine", "a mountain 100 m after the one before",
     file_linea("montagna, 5000, 6000, 1\r\nmontagna, 6100, 7000, 2\r\n"), file_treno(), 0,
     "s/Val_linea.txt:5:1: avviso[montagne_vicine]: 'montagna' da 6100 m a 7000 m comincia a 150 m o meno dalla fine "
     "della precedente, a 6000 m: diventa di tipo 3, non 2\n"
     "montagna, 6100, 7000, 2\n"
     "^\n"},
    {"servizio_vuoto", "a misspelt [generale]", file_linea(), "[generle]\r\nvelocita, 0, 100\r\n[fine]\r\n", 0,
     "s/Val_9-.txt:1:1: avviso[servizio_vuoto]: il file del servizio non d\xE0 nessuna stazione, nessun limite di "
     "velocit\xE0 e nessuna aderenza: manca la riga \"[generale]\", da cui comincia la lettura\n"
     "[generle]\n"
     "^\n"},
    {"testo_utf8", "a board text saved as UTF-8", file_linea("cartello_indicatore, 3000, (Citt\xC3\xA0)\r\n"),
     file_treno(), 0,
     "s/Val_linea.txt:4:28: avviso[testo_utf8]: il testo '(Citt\xC3\xA0)' contiene la sequenza UTF-8 C3 A0: il "
     "simulatore legge un byte per carattere (Windows-1252) e la mostrerebbe come 2 caratteri; salvare il file in "
     "Windows-1252\n"
     "cartello_indicatore, 3000, (Citt\xC3\xA0)\n"
     "                           ^\n"},
    {"carattere_di_controllo", "an escape inside a board text, shown escaped",
     file_linea("cartello_indicatore, 3000, (Km\x1B[2J 3)\r\n"), file_treno(), 0,
     "s/Val_linea.txt:4:28: avviso[carattere_di_controllo]: il testo '(Km\\x1B[2J 3)' contiene il carattere di "
     "controllo \\x1B: nei documenti sposta le colonne, e lo schermo non lo mostra come un carattere; va tolto\n"
     "cartello_indicatore, 3000, (Km\\x1B[2J 3)\n"
     "                           ^\n"},
    {"36", "a slowdown whose length runs backwards, at the length", file_linea(),
     file_treno("rallentamento, 6000, 60, -400, 0, 0, 0\r\nsabbia, 100\r\n"), 1,
     "s/Val_9-.txt:5:26: errore 36: lunghezza del rallentamento negativa (posizione 6000 m) (compila_scenario "
     "--spiega 36)\n"
     "rallentamento, 6000, 60, -400, 0, 0, 0\n"
     "                         ^\n" +
         nulla_scritto},
    {"37", "a curve whose length runs backwards, at the length", file_linea("curvad4, 3000, -200\r\n"), file_treno(), 1,
     "s/Val_linea.txt:4:16: errore 37: lunghezza della curva negativa (posizione 3000 m) (compila_scenario --spiega "
     "37)\n"
     "curvad4, 3000, -200\n"
     "               ^\n" +
         nulla_scritto},
    {"38", "a platform that ends before it begins, at its length", file_linea(),
     file_treno("stazione, 6000, 12, -400, 0, 0, 0, 1,1,0, 4,1,1, 0, 0, 0, 0, BORGO\r\nsabbia, 100\r\n"), 1,
     "s/Val_9-.txt:5:21: errore 38: lunghezza del marciapiede negativa (posizione 6000 m) (compila_scenario "
     "--spiega 38)\n"
     "stazione, 6000, 12, -400, 0, 0, 0, 1,1,0, 4,1,1, 0, 0, 0, 0, BORGO\n"
     "                    ^\n" +
         nulla_scritto},
    {"40", "a gradient written with a decimal comma, at the number left over", file_linea("pendenza, 3000, 1,5\r\n"),
     file_treno(), 1,
     "s/Val_linea.txt:4:19: errore 40: numero in pi\xF9 dopo l'ultimo valore del record: '1,5' sembra un numero con "
     "la virgola decimale: i valori sono numeri interi (compila_scenario --spiega 40)\n"
     "pendenza, 3000, 1,5\n"
     "                  ^\n" +
         nulla_scritto},
    {"25", "a negative speed, at its value", file_linea(), file_treno("velocita, 1000, -5\r\nsabbia, 100\r\n"), 1,
     "s/Val_9-.txt:5:17: errore 25: errore di lettura dei dati: valore convertito fuori dai limiti del campo "
     "(compila_scenario --spiega 25)\n"
     "velocita, 1000, -5\n"
     "                ^\n" +
         nulla_scritto},
    {"25", "a name longer than any text, at the name", file_linea(),
     file_treno("stazione, 6000, 12, 400, 0, 0, 0, 1,1,0, 4,1,1, 0, 0, 0, 0, " + std::string(70000, 'N') +
                "\r\nsabbia, 100\r\n"),
     1,
     "s/Val_9-.txt:5:61: errore 25: errore di lettura dei dati: testo pi\xF9 lungo di 65535 caratteri "
     "(compila_scenario --spiega 25)\n"
     "stazione, 6000, 12, 400, 0, 0, 0, 1,1,0, 4,1,1, 0, 0, 0, 0, " +
         std::string(140, 'N') + "...\n" + std::string(60, ' ') + "^\n" + nulla_scritto},
    {"25", "a signal with too few values, at the end of its line", file_linea(),
     file_treno("segnale, 1650, 2, 4\r\nsabbia, 100\r\n"), 1,
     "s/Val_9-.txt:5:20: errore 25: errore di lettura dei dati: atteso un numero intero (numero a 32 bit); la riga 5 "
     "finisce prima dei valori del record; il valore seguente, alla riga 6, \xE8 la parola 'sabbia' "
     "(compila_scenario --spiega 25)\n"
     "segnale, 1650, 2, 4\n"
     "                   ^\n" +
         nulla_scritto},
    {"25", "the last record before [fine], at the end of its line", file_linea(),
     file_treno("segnale, 1650, 2, 4, 0, 0, 0, 2, 1,0\r\n"), 1,
     "s/Val_9-.txt:5:37: errore 25: errore di lettura dei dati: atteso un numero intero (numero a 32 bit); la riga 5 "
     "finisce prima dei valori del record; il valore seguente, alla riga 6, \xE8 la parola '[fine]' "
     "(compila_scenario --spiega 25)\n"
     "segnale, 1650, 2, 4, 0, 0, 0, 2, 1,0\n"
     "                                    ^\n" +
         nulla_scritto},
    {"25", "a decimal point", file_linea(), file_treno("sabbia, 1.5\r\n"), 1,
     "s/Val_9-.txt:5:9: errore 25: errore di lettura dei dati: atteso un numero intero (numero a 16 bit); trovato il "
     "numero con la virgola '1.5': i valori sono numeri interi (compila_scenario --spiega 25)\n"
     "sabbia, 1.5\n"
     "        ^\n" +
         nulla_scritto},
    {"25", "a time written as a clock shows it", file_linea(),
     file_treno("stazione, 5000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 08:12:00, Borgo\r\n"), 1,
     "s/Val_9-.txt:5:57: errore 25: errore di lettura dei dati: atteso un numero intero (numero a 32 bit); trovato "
     "l'orario '08:12:00': ore, minuti e secondi vanno scritti come tre numeri (compila_scenario --spiega 25)\n"
     "stazione, 5000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 08:12:00, Borgo\n"
     "                                                        ^\n" +
         nulla_scritto},
    {"25", "a tab where a comma goes", file_linea(),
     file_treno("segnale\t1650, 2, 4, 0, 0, 0, 2, 1,0,0, 0\r\nsabbia, 100\r\n"), 1,
     "s/Val_9-.txt:5:41: errore 25: errore di lettura dei dati: atteso un numero intero (numero a 32 bit); la riga 5 "
     "finisce prima dei valori del record; il valore seguente, alla riga 6, \xE8 la parola 'sabbia' (i valori vanno "
     "separati da virgole: la voce contiene un tabulatore) (compila_scenario --spiega 25)\n"
     "segnale\t1650, 2, 4, 0, 0, 0, 2, 1,0,0, 0\n"
     "       \t                                ^\n" +
         nulla_scritto},
    {"25", "a stop time over 255", file_linea(),
     file_treno("stazione, 5000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 10, 0, 0, Sosta\r\n"), 1,
     "s/Val_9-.txt:5:53: errore 25: errore di lettura dei dati: numero fuori dai limiti di un byte (da 0 a 255); "
     "trovato '300' (compila_scenario --spiega 25)\n"
     "stazione, 5000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 10, 0, 0, Sosta\n"
     "                                                    ^\n" +
         nulla_scritto},
    {"103", "a curve with no class digit", file_linea("curva, 1000, 200\r\n"), file_treno(), 1,
     "s/Val_linea.txt:4:1: errore 103: curva senza classe o tracciato oltre 1000000 m: la voce non ha la cifra della "
     "classe; le classi: 1 raggio 10000 m, 2 5000 m, 3 2500 m, 4 1000 m, 5 500 m, 6 333 m (curvas1 ... curvas6 a "
     "sinistra, curvad1 ... curvad6 a destra) (compila_scenario --spiega 103)\n"
     "curva, 1000, 200\n"
     "^\n" +
         nulla_scritto},
    {"2", "a chainage at its value", file_linea("", "progressiva chilometrica uno, 0, 25, 0\r\n"), file_treno(), 1,
     "s/Val_linea.txt:3:34: errore 2: progressiva chilometrica non multipla di 50 (compila_scenario --spiega 2)\n"
     "progressiva chilometrica uno, 0, 25, 0\n"
     "                                 ^\n" +
         nulla_scritto},
    {"8", "a station position at its value", file_linea(),
     file_treno("stazione, 9025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 10, 2, 0, Villa\r\n"), 1,
     "s/Val_9-.txt:5:11: errore 8: posizione della stazione non multipla di 50 (posizione 9025 m) "
     "(compila_scenario --spiega 8)\n"
     "stazione, 9025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 10, 2, 0, Villa\n"
     "          ^\n" +
         nulla_scritto},
};

// All rows share one test, so a failing row does not stop the others; SCOPED_TRACE tells them
// apart.
TEST(CompilaFixture, EachWarningAndEachPlacedErrorAsTheAuthorSeesIt) {
  for (const caso_fixture& caso : casi) {
    // Builds the label from regola and cosa; it is attached to every expectation failure inside
    // this iteration.
    SCOPED_TRACE(std::string(caso.regola) + ": " + caso.cosa);
    // --check is passed for every row; standard output is not compared here, only status and error
    // text.
    const esito_run r = compila(caso.linea, caso.treno, {"--check"});
    // A warning row must still exit with 0 under --check; an error row must exit with 1.
    EXPECT_EQ(r.stato, caso.stato);
    // Compared as one string, so order, spacing, caret position and the final summary line must
    // all match exactly.
    EXPECT_EQ(r.errori, caso.errori);
    // Error rows already fail under --check, so only warning rows need the strict comparison.
    if (caso.stato == 0) {
      // A warning is an error under --strict, shown as such, and nothing is written.
      const esito_run rigoroso = compila(caso.linea, caso.treno, {"--strict"});
      EXPECT_EQ(rigoroso.stato, 1);
      // Only the label is matched, not the whole text. For "voce_sconosciuta" the search is for
      // "errore[voce_sconosciuta]: ", so the rest of the message may differ under --strict.
      EXPECT_NE(rigoroso.errori.find(std::string("errore[") + caso.regola + "]: "), std::string::npos)
          << rigoroso.errori;
      // Empty standard output is what this test takes as the sign that the strict run wrote
      // nothing.
      EXPECT_EQ(rigoroso.uscita, "");
    }
  }
}

// Every warning the compile gives has its fixture above; the crew documents'
// own (nome_tagliato) and the timetable's (orario_impossibile, margine_scarso)
// have their own tests.
TEST(CompilaFixture, EveryWarningHasAFixture) {
  // Collects every regola in the table, error numbers included. A catalogue name only has to
  // appear somewhere in the set.
  std::set<std::string> provati;
  for (const caso_fixture& caso : casi) provati.insert(caso.regola);
  // Walks the warning catalogue, so adding a kind there without a table row makes this test fail.
  for (const compilatore::scheda_avviso& s : compilatore::schede_avvisi()) {
    using enum compilatore::avviso::genere;
    if (s.tipo == nome_tagliato || s.tipo == orario_impossibile || s.tipo == margine_scarso) continue;
    // Streams the missing name, so a failure says which warning has no row.
    EXPECT_TRUE(provati.contains(std::string(s.nome))) << s.nome;
  }
}

// Three errors that do not depend on each other, in both files: all three,
// in the order the compile meets them, and the first is the main program's.
TEST(CompilaFixture, ThreeIndependentErrorsAreAllReported) {
  // Two identical speed boards at 5000 m and two identical signals at 1650 m each make the second
  // one collide with the first. The station at 9025 m is not a multiple of 50. The three problems
  // are unrelated, so none of them should hide another.
  const esito_run r = compila(file_linea("indicatori_vmax, 5000, 160, 160, 160, 0, 160, 160, 160, 0\r\n"
                                         "indicatori_vmax, 5000, 160, 160, 160, 0, 160, 160, 160, 0\r\n"),
                              file_treno("segnale, 1650, 2, 4, 0, 0, 0, 2, 1,0,0, 0\r\n"
                                         "segnale, 1650, 2, 4, 0, 0, 0, 2, 1,0,0, 0\r\n"
                                         "stazione, 9025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 10, 2, 0, Villa\r\n"),
                              {});
  // Three errors still give status 1; the status does not count errors.
  EXPECT_EQ(r.stato, 1);
  // The line file's error comes first, then the service file's two in line order. The trailer
  // counts "3 errori", confirming the compile went on after the first error.
  EXPECT_EQ(
      r.errori,
      "s/Val_linea.txt:5:1: errore 21: indicatore di velocit\xE0 su una cella occupata (posizione 5000 m): nella "
      "cella 101 c'\xE8 gi\xE0 l'indicatore di velocit\xE0 della riga 4 (compila_scenario --spiega 21)\n"
      "indicatori_vmax, 5000, 160, 160, 160, 0, 160, 160, 160, 0\n"
      "^\n"
      "s/Val_9-.txt:6:1: errore 16: segnale su una cella occupata (posizione 1650 m): nella cella 34 c'\xE8 gi\xE0 il "
      "segnale della riga 5 (compila_scenario --spiega 16)\n"
      "segnale, 1650, 2, 4, 0, 0, 0, 2, 1,0,0, 0\n"
      "^\n"
      "s/Val_9-.txt:7:11: errore 8: posizione della stazione non multipla di 50 (posizione 9025 m) "
      "(compila_scenario --spiega 8)\n"
      "stazione, 9025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 10, 2, 0, Villa\n"
      "          ^\n"
      "compila_scenario: 3 errori, 0 avvisi: nessun file scritto; i file gi\xE0 presenti in s restano come erano\n");
  // With errors present, standard output stays empty.
  EXPECT_EQ(r.uscita, "");
}

// A record that fails is as if absent: the signal after a failed one on the
// same cell is the same error again, not a cascade of others, and 50 are shown.
TEST(CompilaFixture, PastFiftyErrorsTheRestAreCounted) {
  // Sixty identical signals on one position: the first is placed, and each later one collides with
  // it. A failed one counts as absent, so every later one repeats error 16 and nothing else: 60 -
  // 1 = 59 errors.
  std::string segnali;
  for (int i = 0; i < 60; ++i) segnali += "segnale, 1650, 2, 4, 0, 0, 0, 2, 1,0,0, 0\r\n";
  // file_treno(segnali) puts all 60 records in the service file; the line file is the plain one.
  const esito_run r = compila(file_linea(), file_treno(segnali), {"--check"});
  EXPECT_EQ(r.stato, 1);
  std::size_t mostrati = 0;
  // Counts occurrences of "errore 16: ". It restarts at i + 1, so each match is counted once, and
  // the loop ends when find returns npos.
  for (std::size_t i = r.errori.find("errore 16: "); i != std::string::npos; i = r.errori.find("errore 16: ", i + 1)) {
    ++mostrati;
  }
  // Only 50 of the 59 are printed in full.
  EXPECT_EQ(mostrati, 50u);
  // The remainder line reports 59 - 50 = 9, and the summary still counts all 59. Both must be the
  // last two lines.
  EXPECT_TRUE(
      r.errori.ends_with("compila_scenario: e altri 9 errori\n"
                         "compila_scenario: 59 errori, 0 avvisi: nessun file scritto; i file gi\xE0 presenti "
                         "in s restano come erano\n"))
      << r.errori;
}

// Each diagnostic costs the same at 2,000 warnings as at 50,000: its line
// is found in an index built once, not by counting lines from the start.
// Only a guard against a cost that grows with the count (bench/bench_avvisi.cpp
// measures 250,000): the bound is 4 times the linear ratio, a quadratic cost gives 625.
TEST(CompilaFixture, DiagnosticsCostTheSameAtAnyCount) {
  // Builds a line file of n unknown "tunnel" records and times one compile of it. It returns
  // seconds, so the two runs can be compared as a plain ratio.
  const auto misura = [](int n) {
    std::string corpo;
    // Each record is a voce_sconosciuta warning, as in the first table row. Using i as the value
    // makes every line different, so the last one can be recognised.
    for (int i = 0; i < n; ++i) corpo += "tunnel, " + std::to_string(i) + "\r\n";
    const std::string l = file_linea(corpo);
    const auto inizio = std::chrono::steady_clock::now();
    // --sarif also sends every diagnostic into a SARIF log in the in-memory file system, so that
    // path is inside the timed span too.
    const esito_run r = compila(l, file_treno(), {"--check", "--sarif", "s/log.sarif"});
    // steady_clock is monotonic, so a wall-clock adjustment during the run cannot make the
    // duration negative or jump.
    const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
    // Warnings alone leave the status at 0 under --check.
    EXPECT_EQ(r.stato, 0);
    // The error stream must end with the echo of the last record, "tunnel, n-1", and its caret.
    // This shows all n warnings were reported, not cut off at 50 like errors.
    EXPECT_TRUE(r.errori.ends_with("tunnel, " + std::to_string(n - 1) + "\n^\n"));
    return durata.count();
  };
  // The small run also carries the fixed start-up cost, which only makes the allowed bound looser.
  const double poche = misura(2'000);
  const double molte = misura(50'000);
  // 50,000 / 2,000 = 25 times as many warnings; the bound of 100 leaves room for noise, while a
  // cost growing with the square would give about 25 × 25 = 625.
  EXPECT_LT(molte, 100 * poche) << poche << " s for 2,000, " << molte << " s for 50,000";
}

}  // namespace
