#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "esempio_scenario.h"
#include "formato/scrivi_binari.h"
#include "platform/file_system_memoria.h"
#include "tools/esamina/riga_comando.h"

namespace {

using nlohmann::json;

const std::string documenti = piattaforma::unisci_percorso("scenario", "Ostrale_Fiorna_40817_documenti.txt");

std::string leggi_file(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The example scenario's files in memory, and the tool run on them.
class EsaminaMarcia : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto m = esempio::modello_esempio();
    fs.file[piattaforma::unisci_percorso("scenario", "Ostrale_Fiorna_40817.sim")] =
        formato::contenuto_tabella(m.tabella);
    fs.file[piattaforma::unisci_percorso("scenario", "Ostrale_Fiorna_40817.dat")] = formato::contenuto_celle(m.celle);
    fs.file[piattaforma::unisci_percorso("scenario", "Ostrale_Fiorna_linea.dat")] =
        formato::contenuto_tracciato(m.punti);
  }

  int esegui(std::vector<std::string> argomenti) {
    out.str("");
    err.str("");
    std::vector<std::string> tutti{"scenario", "Ostrale_Fiorna", "40817", "--marcia"};
    tutti.insert(tutti.end(), argomenti.begin(), argomenti.end());
    return strumenti::esegui_esamina(tutti, fs, out, err);
  }

  json marcia_json(std::vector<std::string> argomenti) {
    argomenti.emplace_back("--json");
    EXPECT_EQ(esegui(argomenti), 0) << err.str();
    return json::parse(out.str())["marcia"];
  }

  piattaforma::file_system_memoria fs;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(EsaminaMarcia, TextMatchesTheExpectedFile) {
  ASSERT_EQ(esegui({}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(), leggi_file(std::string(CARTELLA_DATI_TEST) + "/esamina_marcia_esempio.txt"));
}

// The sections add up to the run, each margin is the scheduled time less the
// minimum, and the train is the one asked for: by default, by the documents
// file, and by --treno over the file.
TEST_F(EsaminaMarcia, JsonSectionsAddUpAndTheTrainIsTheOneAskedFor) {
  struct caso {
    const char* nome;
    std::string file;  // the documents file; empty for none
    std::vector<std::string> argomenti;
    const char* classe;
    double massa;  // t; 0: the class's own
    double margine_regolare;
  };
  const caso casi[] = {
      {"no documents file", "", {}, "locomotiva", 0, 5},
      {"the file's class and figures", "treno, merci\ntreno massa, 1500\nmargine regolare, 7\n", {}, "merci", 1500, 7},
      {"--treno over the file's class", "treno, merci\n", {"--treno", "automotrice"}, "automotrice", 0, 5},
      {"--dati names another file", "", {"--dati", "altrove/treno.txt"}, "automotrice", 0, 5},
  };
  fs.file["altrove/treno.txt"] = "treno, automotrice\n";
  double minimo_locomotiva = 0;
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    fs.file.erase(documenti);
    if (!c.file.empty()) fs.file[documenti] = c.file;
    const json m = marcia_json(c.argomenti);
    ASSERT_TRUE(m["impossibile"].is_null()) << m["impossibile"];
    EXPECT_EQ(m["treno"]["classe"], c.classe);
    if (c.massa > 0) {
      EXPECT_EQ(m["treno"]["massa_t"], c.massa);
    }
    EXPECT_EQ(m["margine_regolare_percento"], c.margine_regolare);
    ASSERT_FALSE(m["tratte"].empty());
    std::int64_t distanza = 0;
    double minimo = 0;
    for (const json& t : m["tratte"]) {
      distanza += t["distanza_m"].get<std::int64_t>();
      minimo += t["minimo_s"].get<double>();
      EXPECT_GT(t["minimo_s"].get<double>(), 0) << t;
      if (!t["previsto_s"].is_null()) {
        EXPECT_NEAR(t["margine_s"].get<double>(), t["previsto_s"].get<double>() - t["minimo_s"].get<double>(), 0.11)
            << t;
      }
    }
    EXPECT_EQ(m["distanza_m"], distanza);
    EXPECT_NEAR(m["minimo_totale_s"].get<double>(), minimo, 0.05 * static_cast<double>(m["tratte"].size() + 1) + 1e-9);
    if (std::string(c.classe) == "locomotiva") minimo_locomotiva = minimo;
  }
  // A heavier, slower train needs longer over the same line.
  fs.file[documenti] = "treno, merci\n";
  EXPECT_GT(marcia_json({})["minimo_totale_s"].get<double>(), minimo_locomotiva);
}

// A fault of the train is a failure of the scenario (1) named at its place in
// the documents file; a fault of the command line is a usage error (2).
TEST_F(EsaminaMarcia, FaultsOfTheTrainAreNamedWhereTheyAre) {
  struct caso {
    const char* file;
    std::vector<std::string> argomenti;
    int stato;
    const char* errore;  // a part of the message
  };
  const caso casi[] = {
      {"rango, B\ntreno massa, pesante\n", {}, 1, "Ostrale_Fiorna_40817_documenti.txt:2:14"},
      {"rango, B\ntreno massa, pesante\n",
       {},
       1,
       "'treno massa' vuole un numero, non 'pesante'\ntreno massa, pesante\n             ^"},
      {"treno, tram\n", {}, 1, "tram"},
      {"treno masa, 300\n", {}, 1, "forse 'treno massa'?"},
      {"", {"--treno", "tram"}, 2, "classe di treno 'tram' sconosciuta: le classi sono automotrice, locomotiva, merci"},
      {"", {"--treno"}, 2, "--treno vuole una classe"},
      {"", {"--dati"}, 2, "--dati vuole il nome del file"},
      {"", {"--dati", "manca.txt"}, 1, "esamina_scenario: manca.txt: file non trovato"},
      {"", {"--json", "--confronta", "a", "b", "c"}, 2, "--confronta scrive solo testo"},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.errore);
    fs.file[documenti] = c.file;
    EXPECT_EQ(esegui(c.argomenti), c.stato);
    EXPECT_NE(err.str().find(c.errore), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
