#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_system_memoria.h"
#include "platform/piattaforma.h"
#include "platform/testo_un_byte.h"
#include "tools/compila/esegui_compila.h"
#include "tools/decompila/esegui_decompila.h"
#include "tools/esamina/codifica.h"
#include "tools/esamina/riga_comando.h"

// docs/decompilare.md, held to the programs: its example descriptions are
// compiled, decompiled and compared with the decompiled files it shows; the
// fault it shows comes from the cell it names; its edit, compiled and
// compared, gives the comparison it shows.

namespace {

struct blocco {
  std::string tipo;  // the first word of the fence's info string
  std::string nome;  // the rest
  std::string testo;
};

// A line starting with three backticks closes the open block, or opens a new one if none is open.
// Lines between fences are kept with a '\n' each; lines outside any block are dropped. The pointer
// to the open block is taken after push_back and cleared at the closing fence, before the next
// push_back.
std::vector<blocco> blocchi_del_documento() {
  std::ifstream in(std::string(CARTELLA_DOCUMENTAZIONE) + "/decompilare.md", std::ios::binary);
  // This is a non-fatal failure, so parsing continues with no blocks; the fixture's check for
  // exactly two descriptions then stops the test.
  EXPECT_TRUE(in) << "docs/decompilare.md non trovato";
  std::vector<blocco> blocchi;
  blocco* aperto = nullptr;
  for (std::string riga; std::getline(in, riga);) {
    if (riga.rfind("```", 0) == 0) {
      if (aperto != nullptr) {
        aperto = nullptr;
        continue;
      }
      const std::string info = riga.substr(3);
      const auto spazio = info.find(' ');
      blocchi.push_back({info.substr(0, spazio), spazio == std::string::npos ? "" : info.substr(spazio + 1), ""});
      aperto = &blocchi.back();
    } else if (aperto != nullptr) {
      aperto->testo += riga + "\n";
    }
  }
  return blocchi;
}

// A description file as the format has it: CR LF line ends.
std::string con_crlf(const std::string& testo) {
  std::string esito;
  // A '\r' goes in before each '\n', so "a\nb\n" becomes "a\r\nb\r\n".
  for (char c : testo) {
    if (c == '\n') esito += '\r';
    esito += c;
  }
  return esito;
}

// What a program printed, as the document shows it: UTF-8, '/' between folder and file.
std::string come_nel_documento(const std::string& uscita) {
  std::string testo = piattaforma::utf8_da_un_byte(uscita);
  for (char& c : testo) {
    if (c == piattaforma::separatore) c = '/';
  }
  return testo;
}

std::string percorso(const char* cartella, const std::string& nome) {
  return piattaforma::unisci_percorso(cartella, nome);
}

class DocumentoDecompilare : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const blocco& b : blocchi_del_documento()) per_tipo[b.tipo].push_back(b);
    // Each description is stored under its fence name in folder s, so the two names must be the
    // ones compila passes to the compiler.
    for (const blocco& b : per_tipo["descrizione"]) fs.file[percorso("s", b.nome)] = con_crlf(b.testo);
    ASSERT_EQ(per_tipo["descrizione"].size(), 2u);
    ASSERT_EQ(compila("s", "c"), 0) << err.str();
    ASSERT_EQ(decompila({"c", "Valle_Bruna", "12", "--output", "o"}), 0) << err.str();
  }

  int compila(const char* da, const char* in) {
    const std::vector<std::string> a = {percorso(da, "Valle_Bruna_linea.txt"), percorso(da, "Valle_Bruna_12-.txt"),
                                        "--output", in};
    return strumento_compila::esegui_compila(a, fs, nulla(), err);
  }
  int decompila(const std::vector<std::string>& a) { return decompila::esegui_decompila(a, fs, nulla(), err); }
  // Empties both streams and returns out as the standard output to ignore, so err holds only what
  // the next call reports.
  std::ostream& nulla() {
    out.str("");
    err.str("");
    return out;
  }

  std::map<std::string, std::vector<blocco>> per_tipo;
  piattaforma::file_system_memoria fs;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(DocumentoDecompilare, TheExampleDecompilesToWhatThePageShows) {
  ASSERT_EQ(per_tipo["decompilato"].size(), 2u);
  for (const blocco& b : per_tipo["decompilato"]) {
    EXPECT_EQ(fs.file[percorso("o", b.nome)], con_crlf(b.testo)) << b.nome;
  }
}

TEST_F(DocumentoDecompilare, TheFaultShownIsTheOneOfTheCellItNames) {
  ASSERT_EQ(per_tipo["anomalia"].size(), 1u);
  // With 15-byte cell records, as the cells checks of the esamina tests show, offset 100 * 15 =
  // 1500 is the first byte of cell 100 in the compiled cells file.
  fs.file[percorso("c", "Valle_Bruna_12.dat")][std::size_t{100} * 15] = 7;
  // This run writes into o, which already holds SetUp's output, so it passes --force; the changed
  // cell must make it fail with exit 1.
  EXPECT_EQ(decompila({"c", "Valle_Bruna", "12", "--output", "o", "--force"}), 1);
  EXPECT_EQ(come_nel_documento(err.str()), per_tipo["anomalia"][0].testo);
}

TEST_F(DocumentoDecompilare, TheEditShownGivesTheComparisonShown) {
  ASSERT_EQ(per_tipo["modifica"].size(), 1u);
  ASSERT_EQ(per_tipo["confronto"].size(), 1u);
  const blocco& modifica = per_tipo["modifica"][0];
  std::string& file = fs.file[percorso("o", modifica.nome)];
  std::istringstream righe(modifica.testo);
  // The block is read two lines at a time: a '-' line with the text to find, then a '+' line with
  // its replacement. An odd last line is ignored.
  for (std::string prima, dopo; std::getline(righe, prima) && std::getline(righe, dopo);) {
    ASSERT_EQ(prima[0], '-');
    ASSERT_EQ(dopo[0], '+');
    // The search includes the trailing CR LF, so the text must end a line. The length replaced,
    // prima.size() - 1, leaves out the '-' marker and keeps the CR LF.
    const auto dove = file.find(prima.substr(1) + "\r\n");
    ASSERT_NE(dove, std::string::npos) << prima;
    file.replace(dove, prima.size() - 1, dopo.substr(1));
  }
  ASSERT_EQ(compila("o", "r"), 0) << err.str();

  std::ostringstream confronto;
  const std::vector<std::string> a = {"c", "Valle_Bruna", "12", "--confronta", "r", "Valle_Bruna", "12"};
  EXPECT_EQ(strumenti::esegui_esamina(a, fs, confronto, err), 1);
  EXPECT_EQ(come_nel_documento(confronto.str()), per_tipo["confronto"][0].testo);
}

}  // namespace
