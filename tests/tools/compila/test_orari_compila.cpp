#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cartella_temporanea.h"
#include "platform/file_system_memoria.h"
#include "platform/piattaforma.h"
#include "tools/compila/esegui_compila.h"

namespace {

std::string dato(const std::string& nome) { return leggi_file(std::string(CARTELLA_DATI_TEST) + "/valle/" + nome); }

const std::string linea = "s/Valle_Prova_linea.txt";
const std::string treno = "s/Valle_Prova_2317-.txt";
const std::string documenti = piattaforma::unisci_percorso("s", "Valle_Prova_2317_documenti.txt");

// tests/dati/valle in memory: its timetable gives sections of 4:50, 4:30 and
// 7:00 for 4.3, 4.5 and 5.1 km; the default train (a locomotive and four
// coaches, 160 km/h) runs them in 3:12, 3:06 and 3:46, with 51.1 %, 45.2 %
// and 86.0 % to spare.
struct CompilaOrari : ::testing::Test {
  piattaforma::file_system_memoria fs;
  std::ostringstream uscita;
  std::ostringstream errori;

  CompilaOrari() {
    fs.file[linea] = dato("Valle_Prova_linea.txt");
    fs.file[treno] = dato("Valle_Prova_2317-.txt");
    fs.file[documenti] = dato("Valle_Prova_2317_documenti.txt");
  }

  int esegui(const std::string& aggiunta, std::vector<std::string> opzioni) {
    fs.file[documenti] = dato("Valle_Prova_2317_documenti.txt") + aggiunta;
    std::vector<std::string> argomenti = {linea, treno};
    argomenti.insert(argomenti.end(), opzioni.begin(), opzioni.end());
    uscita.str("");
    errori.str("");
    return strumento_compila::esegui_compila(argomenti, fs, uscita, errori);
  }
};

// The warnings' first lines: file, line, column, name and message.
std::vector<std::string> avvisi(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream in(testo);
  for (std::string riga; std::getline(in, riga);) {
    if (riga.find("avviso[") != std::string::npos || riga.find("errore[") != std::string::npos) righe.push_back(riga);
  }
  return righe;
}

TEST_F(CompilaOrari, EachSectionBelowItsAllowanceIsWarnedAtTheArrivalsTime) {
  struct caso {
    const char* nome;
    std::string aggiunta;  // to the documents file
    std::vector<std::string> opzioni;
    std::vector<std::string> attesi;
  };
  const std::string sm = "s/Valle_Prova_2317-.txt:";
  const caso casi[] = {
      {"the default train keeps the timetable with 5 % to spare", "", {}, {}},
      {"an allowance of 50 % leaves one section short",
       "margine regolare, 50\n",
       {},
       {sm + "18:64: avviso[margine_scarso]: da SAN MARCO a POGGIO FIORITO il margine sul tempo minimo 3:06 \xE8 di "
             "1:24 (45.2 %), meno del margine regolare del 50.0 %"}},
      {"a 40 km/h train keeps no section",
       "treno velocita, 40\n",
       {},
       {sm + "17:64: avviso[orario_impossibile]: da PIANA DEL LAGO a SAN MARCO il treno impiega almeno 6:39, "
             "l'orario ne d\xE0 4:50: 1:49 in meno",
        sm + "18:64: avviso[orario_impossibile]: da SAN MARCO a POGGIO FIORITO il treno impiega almeno 6:58, "
             "l'orario ne d\xE0 4:30: 2:28 in meno",
        sm + "20:64: avviso[orario_impossibile]: da POGGIO FIORITO a MONTE ALTO il treno impiega almeno 7:50, "
             "l'orario ne d\xE0 7:00: 0:50 in meno"}},
      {"a 20,000 t train stalls on the first climb: one warning, on no line",
       "treno massa, 20000\n",
       {},
       {"compila_scenario: avviso[orario_impossibile]: nessuna marcia del treno locomotiva: il treno si ferma in "
        "salita a 850 m: lo sforzo non vince pendenza e resistenza"}},
      {"the file's multiple unit keeps a 30 % allowance", "treno, automotrice\nmargine regolare, 30\n", {}, {}},
      {"--treno over the file's class: the freight train does not",
       "treno, automotrice\nmargine regolare, 30\n",
       {"--treno", "merci"},
       {sm + "18:64: avviso[margine_scarso]: da SAN MARCO a POGGIO FIORITO il margine sul tempo minimo 3:32 \xE8 di "
             "0:58 (27.4 %), meno del margine regolare del 30.0 %"}},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    std::vector<std::string> opzioni = {"--orari"};
    opzioni.insert(opzioni.end(), c.opzioni.begin(), c.opzioni.end());
    EXPECT_EQ(esegui(c.aggiunta, opzioni), 0) << errori.str();
    EXPECT_EQ(avvisi(errori.str()), c.attesi);
    EXPECT_NE(uscita.str().find("avvisi: " + std::to_string(c.attesi.size())), std::string::npos) << uscita.str();
  }
}

// A compile's warnings do not change unasked; --strict makes them errors.
TEST_F(CompilaOrari, OnlyAskedForAndStrictRefusesThem) {
  EXPECT_EQ(esegui("treno velocita, 40\n", {}), 0);
  EXPECT_EQ(errori.str(), "");
  const auto prima = fs.file;
  EXPECT_EQ(esegui("treno velocita, 40\n", {"--orari", "--strict", "--output", "u"}), 1);
  EXPECT_EQ(avvisi(errori.str()).size(), 3u);
  EXPECT_NE(errori.str().find("errore[orario_impossibile]"), std::string::npos);
  EXPECT_NE(errori.str().find("0 errori, 3 avvisi con --strict: nessun file scritto"), std::string::npos);
  EXPECT_FALSE(fs.esiste("u"));
}

// A train figure that cannot be read is the documents file's error, at its
// place; nothing is written.
TEST_F(CompilaOrari, AnUnreadableTrainFigureIsAnErrorAtItsPlace) {
  EXPECT_EQ(esegui("treno velocita, 4x0\n", {"--orari", "--output", "u"}), 1);
  EXPECT_EQ(errori.str(), documenti +
                              ":11:17: errore: 'treno velocita' vuole un numero, non '4x0'\n"
                              "treno velocita, 4x0\n"
                              "                ^\n"
                              "compila_scenario: 1 errore, 0 avvisi: nessun file scritto; i file gi\xE0 presenti in u "
                              "restano come erano\n");
  EXPECT_FALSE(fs.esiste("u"));
}

TEST_F(CompilaOrari, TheTrainOptionGoesWithOrariAndNamesAClass) {
  EXPECT_EQ(esegui("", {"--treno", "merci"}), 2);
  EXPECT_NE(errori.str().find("--treno vale solo con --orari"), std::string::npos);
  EXPECT_EQ(esegui("", {"--orari", "--treno", "tram"}), 2);
  EXPECT_NE(errori.str().find("classe di treno 'tram' sconosciuta: le classi sono automotrice, locomotiva, merci"),
            std::string::npos);
}

}  // namespace
