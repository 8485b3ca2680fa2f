#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/compila/messaggi_lsp.h"
#include "tools/compila/testo_editor.h"

namespace {

using strumento_compila::lettore_messaggi;
using tipo = lettore_messaggi::evento::tipo;

// What the reader gives for a stream handed over in pieces of `pezzo` bytes.
std::vector<std::pair<tipo, std::string>> leggi(const std::string& flusso, std::size_t pezzo) {
  lettore_messaggi l;
  std::vector<std::pair<tipo, std::string>> eventi;
  for (std::size_t i = 0; i < flusso.size(); i += pezzo) {
    l.aggiungi(std::string_view(flusso).substr(i, pezzo));
    while (auto e = l.prossimo()) eventi.emplace_back(e->cosa, e->testo);
  }
  return eventi;
}

TEST(LettoreMessaggi, FramesInAnyPiecesAndFaultsOfTheHeaders) {
  using strumento_compila::incornicia;
  const std::string grande = "Content-Length: " + std::to_string(lettore_messaggi::massimo_corpo + 1) + "\r\n\r\n" +
                             std::string(lettore_messaggi::massimo_corpo + 1, 'x');
  struct caso {
    std::string flusso;
    std::vector<std::pair<tipo, std::string>> attesi;
  };
  const std::vector<caso> casi = {
      {incornicia("{}") + incornicia("[1]"), {{tipo::messaggio, "{}"}, {tipo::messaggio, "[1]"}}},
      {"content-length:3\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\nabc",
       {{tipo::messaggio, "abc"}}},
      {incornicia(""), {{tipo::messaggio, ""}}},
      {grande + incornicia("ok"),
       {{tipo::troppo_grande, "messaggio di 67108865 byte, oltre il massimo di 67108864"}, {tipo::messaggio, "ok"}}},
      {"Content-Type: x\r\n\r\n" + incornicia("perso"), {{tipo::guasto, "messaggio senza Content-Length"}}},
      {"Content-Length: 12a\r\n\r\n", {{tipo::guasto, "Content-Length non \xE8 un numero di byte"}}},
      {"Content-Length: -1\r\n\r\n", {{tipo::guasto, "Content-Length non \xE8 un numero di byte"}}},
      {"senza due punti\r\n\r\n", {{tipo::guasto, "riga d'intestazione senza ':'"}}},
      {std::string(9000, 'a'), {{tipo::guasto, "intestazioni del messaggio pi\xF9 lunghe di 8192 byte"}}},
      {incornicia("{}").substr(0, 20), {}},
  };
  for (const caso& k : casi) {
    for (const std::size_t pezzo : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      if (pezzo == 1 && k.flusso.size() > 100000) continue;
      EXPECT_EQ(leggi(k.flusso, pezzo), k.attesi) << k.flusso.substr(0, 60) << " in pieces of " << pezzo;
    }
  }
}

// Positions in every unit an editor counts in, for a line with a letter of
// two UTF-8 bytes and one outside the Basic Multilingual Plane.
TEST(TestoEditor, PositionsInEveryUnitAndTheFilesBytes) {
  using strumento_compila::posizione_editor;
  using strumento_compila::testo_editor;
  using strumento_compila::unita_posizione;
  // "città, x😀y" then a second line, CR LF between.
  const testo_editor t("citt\xC3\xA0, x\xF0\x9F\x98\x80y\r\nz");
  struct caso {
    unita_posizione u;
    std::int64_t prima_di_y;  // the editor's character of 'y'
  };
  for (const caso& k :
       {caso{unita_posizione::utf16, 10}, caso{unita_posizione::utf8, 13}, caso{unita_posizione::utf32, 9}}) {
    // 'y' is the 10th character: column 10 of the compile.
    EXPECT_EQ(t.posizione(1, 10, k.u), (posizione_editor{0, k.prima_di_y}));
    EXPECT_EQ(t.colonna({0, k.prima_di_y}, k.u), 10);
    EXPECT_EQ(t.scostamento({0, k.prima_di_y}, k.u), 13u);
    EXPECT_EQ(t.scostamento({0, 1000}, k.u), 14u);
    EXPECT_EQ(t.scostamento({1, 1}, k.u), 17u);
  }
  const testo_editor::in_un_byte b = t.byte_file();
  EXPECT_EQ(b.byte, "citt\xE0, x?y\r\nz");
  EXPECT_EQ(b.mancanti, 1u);
  EXPECT_EQ(b.primo_mancante, (posizione_editor{0, 8}));
  // Windows-1252's letters at 80 to 9F, both ways.
  EXPECT_EQ(testo_editor::da_un_byte("\x80\x9C\xE8").testo(), "\xE2\x82\xAC\xC5\x93\xC3\xA8");
  EXPECT_EQ(testo_editor::da_un_byte("\x80\x9C\xE8").byte_file().byte, "\x80\x9C\xE8");
}

}  // namespace
