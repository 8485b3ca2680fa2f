#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cartella_temporanea.h"
#include "driver/esecuzione.h"
#include "driver/sorgente_incorporata.h"
#include "driver/sorgente_pacchetto.h"
#include "formato/pacchetto.h"
#include "platform/file_system_memoria.h"
#include "platform/stati_uscita.h"
#include "sistema_prova.h"

namespace {

std::string in_programma(const std::string& nome) { return piattaforma::unisci_percorso("/programma", nome); }
std::string atteso(const std::string& nome) { return leggi_file(std::string(CARTELLA_DATI_TEST) + "/" + nome); }

// Stands in for the runner's machine code: the run never looks at it.
const std::string programma_finto = std::string(
                                        "\x7f"
                                        "ELF finto programma ") +
                                    std::string(300, '\0');

// An installer in memory, run as the program it is.
struct Installatore : ::testing::Test {
  piattaforma::file_system_memoria fs;
  sistema_prova sistema{fs};
  const std::string percorso = in_programma("Valle_9.exe");

  Installatore() { sistema.programma = percorso; }

  int esegui(const std::string& contenuto) {
    fs.file[percorso] = contenuto;
    guida::sorgente_pacchetto pacchetto;
    return guida::esegui(sistema, pacchetto);
  }
};

TEST_F(Installatore, EmbeddedScenarioPackedWritesTheSameSixFilesAsGeneraScenario) {
  ASSERT_EQ(esegui(formato::componi_installatore(programma_finto, guida::testi_incorporati())), 0);
  EXPECT_EQ(sistema.eventi, (std::vector<std::string>{"mostra Attendere", "chiudi"}));
  const std::vector<std::string> uscite = {"Ostrale_Fiorna_40817_note.txt",
                                           "Ostrale_Fiorna_40817_rallentamenti.txt",
                                           "Ostrale_Fiorna_40817_scheda_treno.txt",
                                           "Ostrale_Fiorna_linea.dat",
                                           "Ostrale_Fiorna_40817.sim",
                                           "Ostrale_Fiorna_40817.dat"};
  EXPECT_EQ(fs.file.size(), uscite.size() + 1);
  for (const auto& nome : uscite) EXPECT_TRUE(fs.file[in_programma(nome)] == atteso(nome)) << nome;
}

// Writes a trailer over the last bytes, with its checksum made right for `pacchetto`.
std::string con_pacchetto(const std::string& programma, const std::string& pacchetto) {
  formato::testi_scenario vuoto;
  std::string installatore = formato::componi_installatore(programma, vuoto);
  installatore.resize(programma.size());
  installatore += pacchetto;
  const auto u = [&](std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) installatore.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  u(programma.size(), 8);
  u(pacchetto.size(), 8);
  u(formato::crc32(pacchetto), 4);
  u(1, 4);
  installatore.append(formato::magico.begin(), formato::magico.end());
  return installatore;
}

std::string campo(const std::string& testo) {
  std::string c;
  for (int i = 0; i < 4; ++i) c.push_back(static_cast<char>((testo.size() >> (8 * i)) & 0xFF));
  return c + testo;
}

std::string sette(const std::string& base, const std::string& codice) {
  std::string p = campo(base) + campo(codice);
  for (int i = 0; i < 5; ++i) p += campo("x");
  return p;
}

struct caso_guasto {
  const char* nome;
  std::string installatore;
  std::string ragione;
};

std::vector<caso_guasto> casi_guasti() {
  const std::string buono = formato::componi_installatore(programma_finto, guida::testi_incorporati());
  std::string un_byte = buono;
  un_byte[programma_finto.size() + 5000] ^= 0x20;
  std::string versione = buono;
  versione[buono.size() - 12] = 2;
  std::string misure = buono;
  misure[buono.size() - 32] += 1;
  std::string pacchetto_corto = sette("Valle", "9");
  pacchetto_corto.pop_back();
  const std::string danneggiato = "installatore danneggiato: ";
  const std::string mancante = "installatore troncato o non valido: in fondo al file manca lo scenario";
  return {
      {"a flipped payload byte", un_byte, danneggiato + "lo scenario non corrisponde alla sua somma di controllo"},
      {"cut short by one byte", buono.substr(0, buono.size() - 1), mancante},
      {"cut short to half", buono.substr(0, buono.size() / 2), mancante},
      {"the bare runner", programma_finto, mancante},
      {"an empty file", "", mancante},
      {"bytes appended after the trailer", buono + "x", mancante},
      {"an unknown version", versione, "installatore di un formato sconosciuto (versione 2)"},
      {"sizes that do not add up", misure,
       danneggiato + "le dimensioni registrate non corrispondono a quelle del file (" + std::to_string(buono.size()) +
           " byte)"},
      {"counts past the payload", con_pacchetto(programma_finto, pacchetto_corto),
       danneggiato + "lo scenario non ha la forma attesa"},
      {"bytes after the seventh text", con_pacchetto(programma_finto, sette("Valle", "9") + "z"),
       danneggiato + "lo scenario non ha la forma attesa"},
      {"a base name that climbs out of the folder", con_pacchetto(programma_finto, sette("../Valle", "9")),
       danneggiato + "il nome di base '../Valle' contiene '/', che un nome di file non ammette"},
      {"an empty train code", con_pacchetto(programma_finto, sette("Valle", "")),
       danneggiato + "il codice del treno '' \xE8 vuoto"},
      // Never raw on the screen: a control byte of a damaged name is shown escaped.
      {"a base name with an escape", con_pacchetto(programma_finto, sette("Va\x1B[2Jlle", "9")),
       danneggiato + "il nome di base 'Va\\x1B[2Jlle' contiene un carattere di controllo"},
  };
}

TEST_F(Installatore, DamagedCutShortOrForeignInstallerSaysSoAndWritesNothing) {
  for (const caso_guasto& caso : casi_guasti()) {
    SCOPED_TRACE(caso.nome);
    fs.file.clear();
    sistema.eventi.clear();
    sistema.messaggi.clear();
    EXPECT_EQ(esegui(caso.installatore), 1);
    EXPECT_EQ(sistema.messaggi, std::vector<std::string>{percorso + ": " + caso.ragione});
    EXPECT_EQ(sistema.eventi.back(), "messaggio Valle_9");
    EXPECT_EQ(fs.file.size(), 1u) << "a file was written";
  }
}

TEST_F(Installatore, UnreadableProgramIsNamedWithTheReason) {
  guida::sorgente_pacchetto pacchetto;
  EXPECT_EQ(guida::esegui(sistema, pacchetto), 1);
  EXPECT_EQ(sistema.messaggi, std::vector<std::string>{percorso + ": file non trovato"});
  EXPECT_TRUE(fs.file.empty());
}

// A system that cannot tell the program's own path (an installer reads its
// scenario from it) or folder (every run writes there): a failure of the
// platform, said with its reason, status 1 as any other; never a fault of the
// program; nothing is written.
TEST(ProgrammaSconosciuto, IsAFailureOfThePlatformSaidWithItsReason) {
  guida::sorgente_incorporata incorporata;
  guida::sorgente_pacchetto pacchetto;
  const struct {
    const char* nome;
    guida::sorgente_scenario& sorgente;
    const char* titolo;  // the installer's box says whose it is all the same
  } casi[] = {
      {"genera_scenario", incorporata, "messaggio genera_scenario"},
      {"an installer", pacchetto, "messaggio installatore_scenario"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    piattaforma::file_system_memoria fs;
    fs.file[in_programma("Valle_9.exe")] = formato::componi_installatore(programma_finto, guida::testi_incorporati());
    const auto prima = fs.file;
    sistema_prova sistema(fs);
    sistema.programma_sconosciuto = piattaforma::esito::errore("/proc/self/exe", "permesso negato");
    EXPECT_EQ(guida::esegui(sistema, caso.sorgente), piattaforma::uscita_errore);
    EXPECT_EQ(sistema.eventi, (std::vector<std::string>{"mostra Attendere", "chiudi", caso.titolo}));
    EXPECT_EQ(sistema.messaggi, std::vector<std::string>{"/proc/self/exe: permesso negato"});
    EXPECT_EQ(fs.file, prima);
  }
}

TEST(Pacchetto, TitleIsTheInstallersOwnName) {
  piattaforma::file_system_memoria fs;
  sistema_prova sistema(fs);
  guida::sorgente_pacchetto pacchetto;
  for (const auto& [programma, titolo] :
       {std::pair{"/p/Valle_9.EXE", "Valle_9"}, std::pair{"Valle_9", "Valle_9"}, std::pair{"/p/a.b/inst", "inst"}}) {
    sistema.programma = programma;
    EXPECT_EQ(pacchetto.titolo(sistema), titolo);
  }
}

}  // namespace
