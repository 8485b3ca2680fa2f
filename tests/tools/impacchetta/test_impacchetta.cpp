#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cartella_temporanea.h"
#include "file_system_guasto.h"
#include "formato/pacchetto.h"
#include "platform/file_system_memoria.h"
#include "platform/piattaforma.h"
#include "platform/stati_uscita.h"
#include "sistema_prova.h"
#include "tools/impacchetta/esegui_impacchetta.h"

namespace {

std::string dato(const std::string& nome) { return leggi_file(std::string(CARTELLA_DATI_TEST) + "/valle/" + nome); }
std::string in(const char* cartella, const std::string& nome) { return piattaforma::unisci_percorso(cartella, nome); }

const std::string runner_linux = "ELF: il programma di base per Linux";
const std::string runner_windows = "MZ: il programma di base per Windows";

// The fixture scenario in folder "s" and the two runners beside the tool, in memory.
struct Impacchetta : ::testing::Test {
  piattaforma::file_system_memoria fs;
  std::ostringstream uscita;
  std::ostringstream errori;

  Impacchetta() {
    for (const char* nome : {"Valle_Prova_linea.txt", "Valle_Prova_2317-.txt", "Valle_Prova_2317_documenti.txt"}) {
      fs.file[in("s", nome)] = dato(nome);
    }
    fs.file[in("prog", "installatore_scenario")] = runner_linux;
    fs.file[in("prog", "installatore_scenario.exe")] = runner_windows;
  }

  // The tool, in folder "prog", on `file`.
  int esegui_su(piattaforma::file_system& file, std::vector<std::string> argomenti) {
    sistema_prova sistema(file);
    sistema.cartella = "prog";
    return strumento_impacchetta::esegui_impacchetta(argomenti, sistema, uscita, errori);
  }

  int esegui(std::vector<std::string> argomenti) { return esegui_su(fs, std::move(argomenti)); }

  int impacchetta(std::vector<std::string> opzioni = {}) {
    std::vector<std::string> argomenti = {"s", "Valle_Prova", "2317", "--output", "u/inst"};
    argomenti.insert(argomenti.end(), opzioni.begin(), opzioni.end());
    return esegui(argomenti);
  }

  // What the runner will read back from the installer.
  formato::testi_scenario pacchetto() {
    formato::testi_scenario testi;
    EXPECT_TRUE(formato::estrai_scenario(fs.file["u/inst"], testi).riuscito());
    return testi;
  }
};

TEST_F(Impacchetta, MissingDocumentsAreGeneratedAndPackedWithTheDescriptions) {
  ASSERT_EQ(impacchetta({"--linux"}), 0) << errori.str();
  EXPECT_EQ(errori.str(), "");
  const std::string& installatore = fs.file["u/inst"];
  EXPECT_EQ(installatore.substr(0, runner_linux.size()), runner_linux);
  EXPECT_TRUE(fs.eseguibili.contains("u/inst"));
  const formato::testi_scenario t = pacchetto();
  EXPECT_EQ(t.nome_base, "Valle_Prova");
  EXPECT_EQ(t.codice_treno, "2317");
  EXPECT_EQ(t.linea, dato("Valle_Prova_linea.txt"));
  EXPECT_EQ(t.treno, dato("Valle_Prova_2317-.txt"));
  EXPECT_EQ(t.scheda, dato("Valle_Prova_2317_scheda_treno.txt"));
  EXPECT_EQ(t.rallentamenti, dato("Valle_Prova_2317_rallentamenti.txt"));
  EXPECT_EQ(t.note, dato("Valle_Prova_2317_note.txt"));
  const std::string generato = ": assente, impacchettato quello generato dalle descrizioni\n";
  EXPECT_EQ(uscita.str(),
            in("s", "Valle_Prova_2317_note.txt") + generato + in("s", "Valle_Prova_2317_rallentamenti.txt") + generato +
                in("s", "Valle_Prova_2317_scheda_treno.txt") + generato + "installatore per Linux: u/inst (" +
                std::to_string(installatore.size()) + " byte), scenario Valle_Prova, treno 2317\n");
  // Nothing of the author's is written: only the installer is new.
  EXPECT_EQ(fs.file.size(), 6u);
}

TEST_F(Impacchetta, AuthorsOwnDocumentsArePackedAsTheyAre) {
  fs.file[in("s", "Valle_Prova_2317_note.txt")] = "note scritte a mano\r\n";
  fs.file[in("s", "Valle_Prova_2317_scheda_treno.txt")] = "scheda scritta a mano\r\n";
  ASSERT_EQ(impacchetta(), 0) << errori.str();
  const formato::testi_scenario t = pacchetto();
  EXPECT_EQ(t.note, "note scritte a mano\r\n");
  EXPECT_EQ(t.scheda, "scheda scritta a mano\r\n");
  EXPECT_EQ(t.rallentamenti, dato("Valle_Prova_2317_rallentamenti.txt"));
}

TEST_F(Impacchetta, WindowsTakesTheWindowsRunner) {
  ASSERT_EQ(impacchetta({"--windows"}), 0) << errori.str();
  EXPECT_EQ(fs.file["u/inst"].substr(0, runner_windows.size()), runner_windows);
  EXPECT_NE(uscita.str().find("installatore per Windows: u/inst"), std::string::npos);
}

TEST_F(Impacchetta, MissingRunnerIsNamedWithHowToGetIt) {
  fs.file.erase(in("prog", "installatore_scenario.exe"));
  EXPECT_EQ(impacchetta({"--windows"}), 1);
  EXPECT_EQ(errori.str(), "impacchetta_scenario: manca " + in("prog", "installatore_scenario.exe") +
                              ": la build per Linux lo costruisce quando trova MinGW-w64 (pacchetto "
                              "g++-mingw-w64-x86-64); oppure va copiato qui da build/windows/ dopo "
                              "`cmake --workflow --preset windows`\n");
  EXPECT_FALSE(fs.esiste("u/inst"));
}

TEST_F(Impacchetta, ScenarioThatDoesNotCompileIsRefusedWithItsDiagnostics) {
  std::string& treno = fs.file[in("s", "Valle_Prova_2317-.txt")];
  treno.insert(treno.find("[codici]"), "segnale, 1650, 2, 4, 0, 0, 0, 2, 1,0,0, 0\r\n");
  EXPECT_EQ(impacchetta(), 1);
  EXPECT_EQ(errori.str(), in("s", "Valle_Prova_2317-.txt") +
                              ":33:1: errore 16: segnale su una cella occupata (posizione 1650 m): nella cella "
                              "34 c'\xE8 gi\xE0 il segnale della riga 25 (compila_scenario --spiega 16)\n"
                              "segnale, 1650, 2, 4, 0, 0, 0, 2, 1,0,0, 0\n"
                              "^\n"
                              "impacchetta_scenario: lo scenario non si compila: nessun installatore scritto\n");
  EXPECT_FALSE(fs.esiste("u/inst"));
}

// A player cannot fix what a warning says: such a scenario is packed only
// when the author says so, and --strict, the default, says nothing new.
TEST_F(Impacchetta, AScenarioWithWarningsIsPackedOnlyWhenAsked) {
  const std::string nome_treno = in("s", "Valle_Prova_2317-.txt");
  const std::string sconosciuta = nome_treno + ":2:1: %s[voce_sconosciuta]: voce 'sabia' non riconosciuta, ignorata; " +
                                  "forse 'sabbia'?\nsabia, 200\n^\n";
  const auto con = [&](const char* livello) {
    std::string testo = sconosciuta;
    testo.replace(testo.find("%s"), 2, livello);
    return testo;
  };
  const std::string rifiuto =
      "impacchetta_scenario: 1 avviso, che il giocatore non potrebbe correggere: nessun "
      "installatore scritto (--accetta-avvisi per impacchettarlo lo stesso)\n";
  const struct {
    const char* nome;
    std::string treno;
    std::vector<std::string> opzioni;
    int stato;
    std::string errori;
  } casi[] = {
      {"a warning", "[generale]\r\nsabia, 200\r\n", {}, 1, con("errore") + rifiuto},
      {"a warning under --strict", "[generale]\r\nsabia, 200\r\n", {"--strict"}, 1, con("errore") + rifiuto},
      {"a warning accepted", "[generale]\r\nsabia, 200\r\n", {"--accetta-avvisi"}, 0, con("avviso")},
  };
  const std::string originale = fs.file[nome_treno];
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    fs.file.erase("u/inst");
    errori.str("");
    fs.file[nome_treno] = originale;
    fs.file[nome_treno].replace(0, std::string("[generale]\r\n").size(), caso.treno);
    EXPECT_EQ(impacchetta(caso.opzioni), caso.stato);
    EXPECT_EQ(errori.str(), caso.errori);
    EXPECT_EQ(fs.esiste("u/inst"), caso.stato == 0);
  }
  // An empty service file compiles, with warnings only: not an installer a player could use.
  fs.file[nome_treno] = "";
  fs.file.erase("u/inst");
  errori.str("");
  EXPECT_EQ(impacchetta(), 1);
  EXPECT_NE(errori.str().find("nessun installatore scritto (--accetta-avvisi"), std::string::npos) << errori.str();
  EXPECT_FALSE(fs.esiste("u/inst"));
}

TEST_F(Impacchetta, DocumentsThatCannotBeMadeAreRefused) {
  fs.file[in("s", "Valle_Prova_2317_documenti.txt")] = "classificazione, Regionale veloce notturno\r\n";
  EXPECT_EQ(impacchetta(), 1);
  EXPECT_EQ(errori.str(),
            "impacchetta_scenario: errore: documenti non generati: la classificazione 'REGIONALE VELOCE NOTTURNO' "
            "non sta nel suo riquadro della scheda treno (18 caratteri)\n"
            "impacchetta_scenario: nessun installatore scritto\n");
  EXPECT_FALSE(fs.esiste("u/inst"));
}

TEST_F(Impacchetta, FailedWriteIsNamedAndLeavesNoInstaller) {
  class file_system_pieno : public piattaforma::file_system_memoria {
   public:
    piattaforma::esito scrivi(const std::string& p, std::string_view c) override {
      if (p.starts_with("u/")) return piattaforma::esito::errore(p, "spazio esaurito sul dispositivo");
      return file_system_memoria::scrivi(p, c);
    }
  } pieno;
  pieno.file = fs.file;
  EXPECT_EQ(esegui_su(pieno, {"s", "Valle_Prova", "2317", "--output", "u/inst"}), 1);
  EXPECT_EQ(errori.str(), "impacchetta_scenario: u/inst: spazio esaurito sul dispositivo\n");
  EXPECT_EQ(pieno.file.size(), fs.file.size());
}

// A platform that cannot tell the tool's own folder is the user's to look
// into (status 1, with the system's reason); a fault of the program is said
// as such, with its own status. Neither writes an installer.
TEST_F(Impacchetta, AFaultOfTheProgramIsToldApartFromAFailureOfThePlatform) {
  const std::string linea = in("s", "Valle_Prova_linea.txt");
  const struct {
    const char* nome;
    std::optional<piattaforma::esito> programma_sconosciuto;
    file_system_guasto::guasto guasto;
    int stato;
    std::string errori;
  } casi[] = {
      {"the tool's folder unknown", piattaforma::esito::errore("/proc/self/exe", "permesso negato"),
       file_system_guasto::guasto::nessuno, piattaforma::uscita_errore,
       "impacchetta_scenario: /proc/self/exe: permesso negato\n"},
      {"a fault while the compile reads the line", std::nullopt, file_system_guasto::guasto::difetto_interno,
       piattaforma::uscita_errore_interno,
       "impacchetta_scenario: Errore interno del programma: " + std::string(file_system_guasto::ragione_difetto) +
           "\n"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    errori.str("");
    const auto prima = fs.file;
    file_system_guasto guasto(fs, caso.guasto, linea);
    sistema_prova sistema(guasto);
    sistema.cartella = "prog";
    sistema.programma_sconosciuto = caso.programma_sconosciuto;
    const std::vector<std::string> argomenti = {"s", "Valle_Prova", "2317", "--output", "u/inst"};
    EXPECT_EQ(strumento_impacchetta::esegui_impacchetta(argomenti, sistema, uscita, errori), caso.stato);
    EXPECT_EQ(errori.str(), caso.errori);
    EXPECT_EQ(guasto.guasti_iniettati, caso.guasto == file_system_guasto::guasto::nessuno ? 0 : 1);
    EXPECT_EQ(fs.file, prima);
    EXPECT_TRUE(fs.tenute.empty()) << "the installer's folder is still held";
  }
  EXPECT_EQ(uscita.str(), "");
}

// A downloaded folder must not make its user pack their own files: a link
// leading out of the folder is refused by name and no installer is written.
TEST_F(Impacchetta, ALinkLeadingOutOfTheFolderIsRefusedAndNothingIsPacked) {
  cartella_temporanea cartella;
  piattaforma::file_system& reale = piattaforma::sistema_reale().file();
  std::filesystem::create_directories(cartella.percorso() / "s");
  std::filesystem::create_directories(cartella.percorso() / "prog");
  for (const char* nome : {"Valle_Prova_linea.txt", "Valle_Prova_2317-.txt", "Valle_Prova_2317_documenti.txt"}) {
    ASSERT_TRUE(piattaforma::sostituisci_file(reale, cartella / ("s/" + std::string(nome)), dato(nome)).riuscito());
  }
  ASSERT_TRUE(piattaforma::sostituisci_file(reale, cartella / "prog/installatore_scenario", runner_linux).riuscito());
  ASSERT_TRUE(piattaforma::sostituisci_file(reale, cartella / "segreto.txt", "SEGRETO=1").riuscito());
  const std::string nota = cartella / "s/Valle_Prova_2317_note.txt";
  std::error_code link;
  std::filesystem::create_symlink("../segreto.txt", nota, link);
  // Wine, and Windows without the right to make links, cannot make one.
  if (link) GTEST_SKIP() << "no link can be made here: " << link.message();
  sistema_prova sistema(reale);
  sistema.cartella = cartella / "prog";
  const std::vector<std::string> argomenti = {cartella / "s", "Valle_Prova", "2317", "--output", cartella / "inst"};
  EXPECT_EQ(strumento_impacchetta::esegui_impacchetta(argomenti, sistema, uscita, errori), 1);
  EXPECT_EQ(errori.str(), "impacchetta_scenario: " + nota + ": \xE8 un collegamento a " +
                              std::filesystem::canonical(cartella.percorso() / "segreto.txt").string() +
                              ", fuori dalla cartella: non viene letto\n");
  EXPECT_FALSE(std::filesystem::exists(cartella.percorso() / "inst"));
}

// An installer written over a file it is made from would lose it: --output
// naming a description, a document (there or yet to be generated) or the
// runner is refused with status 2 before anything is written, whatever "."
// and ".." the path holds.
TEST_F(Impacchetta, AnOutputNamingOneOfItsInputsIsRefusedBeforeAnyWrite) {
  const std::string uso =
      "uso: impacchetta_scenario CARTELLA BASE CODICE --output FILE [--windows | --linux] [--accetta-avvisi]\n";
  const struct {
    std::string uscita;
    std::string ingresso;
    std::string tipo;  // the kind of installer, whose runner is an input; the host's when empty
  } casi[] = {
      {in("s", "Valle_Prova_linea.txt"), in("s", "Valle_Prova_linea.txt"), ""},
      {in("s", in(".", "Valle_Prova_2317-.txt")), in("s", "Valle_Prova_2317-.txt"), ""},
      {in("s", in("x", in("..", "Valle_Prova_2317_documenti.txt"))), in("s", "Valle_Prova_2317_documenti.txt"), ""},
      {in("s", "Valle_Prova_2317_note.txt"), in("s", "Valle_Prova_2317_note.txt"), ""},
      {in("prog", "installatore_scenario"), in("prog", "installatore_scenario"), "--linux"},
      {in("prog", "installatore_scenario.exe"), in("prog", "installatore_scenario.exe"), "--windows"},
  };
  const auto prima = fs.file;
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.uscita);
    errori.str("");
    std::vector<std::string> argomenti = {"s", "Valle_Prova", "2317", "--output", caso.uscita};
    if (!caso.tipo.empty()) argomenti.push_back(caso.tipo);
    EXPECT_EQ(esegui(argomenti), 2);
    EXPECT_EQ(errori.str(), "impacchetta_scenario: --output " + caso.uscita +
                                " \xE8 uno dei file da impacchettare: " + caso.ingresso + "\n" + uso);
    EXPECT_EQ(uscita.str(), "");
    EXPECT_EQ(fs.file, prima);
  }
}

TEST_F(Impacchetta, WrongCommandLinesAreRefusedWithTheUsage) {
  const std::pair<std::vector<std::string>, std::string> casi[] = {
      {{"s", "Valle_Prova", "2317"}, "--output vuole il nome dell'installatore da scrivere"},
      {{"s", "Valle_Prova", "--output", "u/inst"}, "servono la cartella, il nome di base e il codice del treno"},
      {{"s", "Valle_Prova", "2317", "x", "--output", "u/inst"}, "troppi argomenti: 'x'"},
      {{"s", "Valle_Prova", "2317", "--output"}, "--output vuole il nome dell'installatore da scrivere"},
      {{"s", "Valle_Prova", "2317", "--output="}, "--output vuole il nome dell'installatore da scrivere"},
      {{"s", "Valle_Prova", "2317", "--output", "u/inst", "--mac"}, "opzione sconosciuta '--mac'"},
      {{"s", "../Valle", "2317", "--output", "u/inst"},
       "il nome di base '../Valle' contiene '/', che un nome di file non ammette"},
      {{"s", "Valle_Prova", "23:17", "--output", "u/inst"},
       "il codice del treno '23:17' contiene ':', che un nome di file non ammette"},
      {{"s", "Valle\x1B]0;x\x07", "2317", "--output", "u/inst"},
       "il nome di base 'Valle\\x1B]0;x\\x07' contiene un carattere di controllo"},
      {{"s", "Valle_Prova", "2317", "--output", "u/inst", "--strict", "--accetta-avvisi"},
       "--strict e --accetta-avvisi si escludono"},
  };
  for (const auto& [argomenti, motivo] : casi) {
    SCOPED_TRACE(motivo);
    errori.str("");
    EXPECT_EQ(esegui(argomenti), 2);
    EXPECT_EQ(errori.str(), "impacchetta_scenario: " + motivo +
                                "\nuso: impacchetta_scenario CARTELLA BASE CODICE --output FILE [--windows | --linux] "
                                "[--accetta-avvisi]\n");
  }
  EXPECT_FALSE(fs.esiste("u/inst"));
  EXPECT_EQ(esegui({"--help", "--bogus"}), 0);
  EXPECT_EQ(uscita.str().rfind("uso: impacchetta_scenario", 0), 0u);
  uscita.str("");
  EXPECT_EQ(esegui({"--version"}), 0);
  EXPECT_EQ(uscita.str().rfind("impacchetta_scenario ", 0), 0u);
}

}  // namespace
