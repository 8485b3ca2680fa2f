/*
 * Tests the comparison mode of esamina_scenario. It compiles the test data's descriptions,
 * unchanged or with chosen text replaced, into folders of an in-memory file system and runs the
 * tool on two of them. Exit code 0 means the scenarios match, 1 that they differ and 2 that a
 * scenario cannot be read or the command line is wrong. Differences go to standard output and
 * errors to standard error. A separate test calls strumenti::confronta directly on tables that
 * differ in one header field, to check how each field is named.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cartella_temporanea.h"
#include "compiler/compilatore.h"
#include "esempio_scenario.h"
#include "formato/nomi_file.h"
#include "formato/scrivi_binari.h"
#include "formato/valori_tabella.h"
#include "platform/file_system_memoria.h"
#include "tools/esamina/confronto.h"
#include "tools/esamina/riga_comando.h"

// esamina_scenario --confronta: the embedded scenario against itself and
// against an edited copy, compiled in memory.

namespace {

const std::string dati = CARTELLA_DATI_TEST;

// One text replacement: the first occurrence of da becomes a.
struct ritocco {
  std::string da;
  std::string a;
};

// The embedded descriptions with some records changed, compiled into `cartella`.
void compila_in(piattaforma::file_system_memoria& fs, const std::string& cartella, const std::vector<ritocco>& linea,
                const std::vector<ritocco>& treno) {
  const formato::nomi_file n = formato::forma_nomi(cartella, "Ostrale_Fiorna", "40817");
  // Only the first occurrence of each da is replaced, in list order, so a later ritocco sees the
  // text the earlier ones left. A da that is not found fails the test, but the other replacements
  // still run.
  const auto ritocca = [](std::string testo, const std::vector<ritocco>& ritocchi) {
    for (const ritocco& r : ritocchi) {
      const auto dove = testo.find(r.da);
      EXPECT_NE(dove, std::string::npos) << r.da;
      if (dove != std::string::npos) testo.replace(dove, r.da.size(), r.a);
    }
    return testo;
  };
  // The edited texts are also kept in fs under their description names, and the compiler gets the
  // same names and contents as pairs.
  fs.file[n.linea_txt] = ritocca(leggi_file(dati + "/Ostrale_Fiorna_linea.txt"), linea);
  fs.file[n.treno_txt] = ritocca(leggi_file(dati + "/Ostrale_Fiorna_40817-.txt"), treno);
  compilatore::opzioni o{.nome_base = std::string("Ostrale_Fiorna"), .codice_treno = std::string("40817")};
  const compilatore::compilato c =
      compilatore::compila({{n.linea_txt, fs.file[n.linea_txt]}, {n.treno_txt, fs.file[n.treno_txt]}}, o);
  // Only a result whose pulito() holds a value is written. A failed ASSERT here returns from
  // compila_in, not from the test, so the caller carries on with the scenario left unwritten.
  const auto pulito = c.pulito();
  ASSERT_TRUE(pulito);
  // The three files go to the paths forma_nomi built for the folder, so esamina_scenario finds
  // them by folder, base name and train code.
  ASSERT_TRUE(
      formato::scrivi_compilato(fs, {n.tracciato_dat, n.tabella_sim, n.celle_dat}, pulito->da_scrivere()).riuscito());
}

struct EsaminaConfronto : ::testing::Test {
  int esegui(const std::vector<std::string>& argomenti) {
    out.str("");
    err.str("");
    return strumenti::esegui_esamina(argomenti, fs, out, err);
  }
  piattaforma::file_system_memoria fs;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(EsaminaConfronto, TheSameScenarioHasNoDifference) {
  compila_in(fs, "a", {}, {});
  compila_in(fs, "b", {}, {});
  EXPECT_EQ(esegui({"a", "Ostrale_Fiorna", "40817", "--confronta", "b", "Ostrale_Fiorna", "40817"}), 0);
  EXPECT_EQ(
      out.str(),
      esempio::con_separatore(
          "Confronto di a/Ostrale_Fiorna_40817.sim con b/Ostrale_Fiorna_40817.sim (e i loro file .dat)\n", {"a", "b"}) +
          "\nNessuna differenza\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(EsaminaConfronto, AnEditedScenarioShowsWhatTheEditChanged) {
  compila_in(fs, "a", {}, {});
  // Two edits go into the line description and five into the train description, each changing
  // numbers on one line. The listing these edits must produce, with exit 1 for differences, is
  // kept in confronto_esempio.txt.
  compila_in(
      fs, "b", {{"curvad3,  4300,  800", "curvad3,  4300,  850"}, {"(km 341+500)", "(km 341+550)"}},
      {{"numero vetture,    3", "numero vetture,    4"},
       {"velocita,   12800,   140", "velocita,   12800,   120"},
       {"15,  17,16, 0, CASELLE DI PIANO", "20,  17,17, 0, CASELLE DI PIANO"},
       {"segnale,    8650,   2, 4, 0,  0, 0,    2,  1,0,0, 0", "segnale,    8750,   2, 4, 0,  0, 0,    2,  1,0,0, 0"},
       {"aderenza,   10000,    80", "aderenza,   10000,    70"}});
  EXPECT_EQ(esegui({"a", "Ostrale_Fiorna", "40817", "--confronta", "b", "Ostrale_Fiorna", "40817"}), 1);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(), esempio::con_separatore(leggi_file(dati + "/confronto_esempio.txt"), {"a", "b"}));
}

// A header field is named for what it holds, whatever field of its entry
// holds it; a field its entry does not use, by entry and field. The table's
// identification code is a number, not a time of day.
TEST(ConfrontoIntestazione, EachFieldIsNamedForWhatItHolds) {
  using formato::tabella_voci;
  // Each case sets one header field of an otherwise default table and lists the exact lines the
  // Intestazione section must then hold.
  const struct {
    std::function<void(tabella_voci&)> cambia;
    std::vector<std::string> righe;
  } casi[] = {
      {[](tabella_voci& t) { formato::massa_frenata(t) = 105; }, {"massa frenata: 0 -> 105"}},
      {[](tabella_voci& t) { formato::lunghezza_linea(t) = 152000; }, {"lunghezza della linea: 0 -> 152000"}},
      {[](tabella_voci& t) { formato::vetture(t) = 3; }, {"vetture: 0 -> 3"}},
      {[](tabella_voci& t) { formato::sfondo_uno(t) = 1; }, {"sfondo uno: 0 -> 1"}},
      {[](tabella_voci& t) { formato::sfondo_due(t) = 2; }, {"sfondo due: 0 -> 2"}},
      {[](tabella_voci& t) { formato::sfondo_tre(t) = 3; }, {"sfondo tre: 0 -> 3"}},
      {[](tabella_voci& t) { formato::nome_base(t) = "Ostrale_Fiorna"; }, {"nome base: '' -> 'Ostrale_Fiorna'"}},
      {[](tabella_voci& t) { formato::segnaposto_tabella(t) = 610; }, {"segnaposto della tabella: 0 -> 610"}},
      {[](tabella_voci& t) { formato::codice_tabella(t) = 32595; },
       {"codice di identificazione della tabella: 0 -> 32595"}},
      {[](tabella_voci& t) { formato::ripetizione_inizio(t) = 1650; }, {"inizio della ripetizione segnali: 0 -> 1650"}},
      {[](tabella_voci& t) { formato::ripetizione_fine(t) = 152000; }, {"fine della ripetizione segnali: 0 -> 152000"}},
      {[](tabella_voci& t) { formato::ripetizione_codici(t) = 4; }, {"codici della ripetizione segnali: 0 -> 4"}},
      {[](tabella_voci& t) { formato::codice_treno(t) = "40817"; }, {"codice treno: '' -> '40817'"}},
      {[](tabella_voci& t) { formato::sabbia(t) = 200; }, {"sabbia: 0 -> 200"}},
      {[](tabella_voci& t) { formato::orologio_ore(t) = 17; }, {"orologio, ore: 0 -> 17"}},
      {[](tabella_voci& t) { formato::orologio_minuti(t) = 4; }, {"orologio, minuti: 0 -> 4"}},
      {[](tabella_voci& t) { formato::orologio_secondi(t) = 30; }, {"orologio, secondi: 0 -> 30"}},
      {[](tabella_voci& t) {
         // A single packed progressiva entry differs in three parts, so it yields three lines
         // named by entry 82 and by part.
         formato::impacchetta_progressiva({50, 350100, 1}, t[formato::voce_progressiva_due]);
       },
       {"progressiva (voce 82), da: 0 -> 50", "progressiva (voce 82), valore: 0 -> 350100",
        "progressiva (voce 82), flag: 0 -> 1"}},
      {[](tabella_voci& t) { t[formato::voce_lunghezza].gruppo_a2 = 5; }, {"voce 84, gruppo_a2: 0 -> 5"}},
      {[](tabella_voci& t) { t[formato::voce_ripetizione].orario = 3600; }, {"voce 86, orario: 0 -> 3600"}},
  };
  // Both scenarios start default-constructed and only dopo's table is changed. The Intestazione
  // section must therefore come first and hold just the case's lines, and differenze() must count
  // one per line, three for the progressiva case. The last two cases set raw fields of entries 84
  // and 86 and expect lines named by entry number and field name.
  for (const auto& caso : casi) {
    strumenti::scenario_letto prima;
    strumenti::scenario_letto dopo;
    caso.cambia(dopo.tabella);
    const strumenti::confronto c = strumenti::confronta(prima, dopo);
    ASSERT_FALSE(c.sezioni.empty());
    EXPECT_EQ(c.sezioni[0].titolo, "Intestazione");
    EXPECT_EQ(c.sezioni[0].righe, caso.righe);
    EXPECT_EQ(c.differenze(), caso.righe.size());
  }
}

TEST_F(EsaminaConfronto, AMissingScenarioExits2) {
  compila_in(fs, "a", {}, {});
  // Folder b was never compiled, so reading b's table fails. The run exits 2 with nothing on
  // standard output, and the error starts with the tool name and b's .sim path, followed by the
  // system's own message.
  EXPECT_EQ(esegui({"a", "Ostrale_Fiorna", "40817", "--confronta", "b", "Ostrale_Fiorna", "40817"}), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("esamina_scenario: " + piattaforma::unisci_percorso("b", "Ostrale_Fiorna_40817.sim: ")),
            std::string::npos)
      << err.str();
}

TEST_F(EsaminaConfronto, AWrongCommandLineExits2) {
  // Each of these is rejected with the usage text: an incomplete second scenario, --json together
  // with --confronta, and --confronta given twice.
  const std::vector<std::vector<std::string>> casi = {
      {"a", "B", "1", "--confronta", "b", "B"},
      {"a", "B", "1", "--confronta", "b", "B", "1", "--json"},
      {"a", "B", "1", "--confronta", "b", "B", "1", "--confronta", "c", "B", "1"},
  };
  for (const auto& argomenti : casi) {
    EXPECT_EQ(esegui(argomenti), 2);
    EXPECT_NE(err.str().find("uso: esamina_scenario"), std::string::npos) << err.str();
  }
}

}  // namespace
