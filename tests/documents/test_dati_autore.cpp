#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conta_memoria.h"
#include "documents/dati_autore.h"

namespace {

TEST(DatiAutore, EveryEntryIsReadAndTheRestSkipped) {
  const documenti::lettura_dati_autore l = documenti::leggi_dati_autore(
      "--- dati del treno ---\r\n"
      "\r\n"
      "  Classificazione ,  Regionale  \r\n"
      "rango,B\r\n"
      "MASSA BLOCCATA, 180\r\n"
      "descrizione, Prima riga, con una virgola.\r\n"
      "descrizione,\r\n"
      "descrizione, Terza riga\r\n"
      "autore, Lorenzo Bellandi\r\n"
      "contatto, lorenzo.bellandi@example.org\r\n"
      "orario, Giugno 2001\r\n"
      "Treno, merci\r\n"
      "treno resistenza,  1.5, 0, 4\r\n"
      "margine regolare, 7\r\n"
      "sigla, 5A");
  ASSERT_FALSE(l.errore) << l.errore->messaggio;
  EXPECT_EQ(l.dati.classificazione, "Regionale");
  EXPECT_EQ(l.dati.rango, "B");
  EXPECT_EQ(l.dati.massa_bloccata, "180");
  EXPECT_EQ(l.dati.descrizione, (std::vector<std::string>{"Prima riga, con una virgola.", "", "Terza riga"}));
  EXPECT_EQ(l.dati.autore, "Lorenzo Bellandi");
  EXPECT_EQ(l.dati.contatto, "lorenzo.bellandi@example.org");
  EXPECT_EQ(l.dati.orario, "Giugno 2001");
  EXPECT_EQ(l.dati.sigla, "5A");
  // The train's entries as written, each with the place of its value, for the running-time model.
  ASSERT_EQ(l.dati.treno.size(), 3U);
  EXPECT_EQ(l.dati.treno[0].voce, "treno");
  EXPECT_EQ(l.dati.treno[0].valore, "merci");
  EXPECT_EQ(l.dati.treno[1].voce, "treno resistenza");
  EXPECT_EQ(l.dati.treno[1].valore, "1.5, 0, 4");
  EXPECT_EQ(l.dati.treno[1].riga, 13);
  EXPECT_EQ(l.dati.treno[1].colonna, 20);
  EXPECT_EQ(l.dati.treno[2].voce, "margine regolare");
}

TEST(DatiAutore, EmptyFileLeavesEverythingOut) {
  const documenti::lettura_dati_autore l = documenti::leggi_dati_autore("");
  EXPECT_FALSE(l.errore);
  EXPECT_TRUE(l.dati.classificazione.empty());
  EXPECT_TRUE(l.dati.descrizione.empty());
}

TEST(DatiAutore, UnreadableLineIsNamedByLineAndColumn) {
  struct caso {
    const char* nome;
    std::string testo;
    int riga;
    int colonna;
    std::string messaggio;
    int numero = 0;  // the compile error's, when it has one
  };
  const std::string riga_lunga = "autore, " + std::string(documenti::byte_massimi_riga_dati_autore, 'x') + "\n";
  std::string troppe_righe;
  for (std::size_t i = 0; i <= documenti::righe_massime_dati_autore; ++i) troppe_righe += "- nota\n";
  const caso casi[] = {
      {"a misspelt entry", "rango, B\nclassificazone, R\n", 2, 1,
       "voce 'classificazone' sconosciuta; forse 'classificazione'?"},
      {"an entry of another file", "rango, B\n  velocita, 100\n", 2, 3, "voce 'velocita' sconosciuta"},
      {"no comma", "autore Lorenzo\n", 1, 1, "manca la virgola tra la voce 'autore' e il suo valore"},
      {"a line of notes that lost its entry", "  Linea Milano-Torino\n", 1, 3,
       "voce 'Linea Milano-Torino' sconosciuta"},
      {"a known entry without its comma", "  sigla\n", 1, 3, "manca la virgola tra la voce 'sigla' e il suo valore"},
      {"an entry given twice", "rango, B\r\nRango, C\r\n", 2, 1, "voce 'rango' ripetuta"},
      {"a train's entry without its comma", "treno massa 300\n", 1, 1,
       "manca la virgola tra la voce 'treno massa' e il suo valore"},
      {"a misspelt train's entry", "treno masa, 300\n", 1, 1, "voce 'treno masa' sconosciuta; forse 'treno massa'?"},
      {"a character no single byte holds", "rango, B\nautore, Zo\xC3\xAB \xE2\x86\x92\n", 2, 13,
       "carattere che i documenti, scritti a un byte per carattere, non possono contenere"},
      // The train sheet shows the blocked mass followed by "T": whole tonnes alone.
      {"a negative blocked mass", "rango, B\nmassa bloccata, -5\n", 2, 17, "'-5'", 39},
      {"a blocked mass with letters", "massa bloccata, 12abc\n", 1, 17, "'12abc'", 39},
      {"a blocked mass with a decimal comma", "massa bloccata,  9,5\n", 1, 18, "'9,5'", 39},
      // What a document can hold bounds the file.
      {"a line longer than any text of a scenario", "rango, B\n" + riga_lunga, 2, 1,
       "riga pi\xF9 lunga di 65535 byte, il testo pi\xF9 lungo di uno scenario"},
      {"more lines than the notes hold", troppe_righe, 1001, 1,
       "pi\xF9 di 1000 righe: le note non ne contengono di pi\xF9"},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const documenti::lettura_dati_autore l = documenti::leggi_dati_autore(c.testo);
    ASSERT_TRUE(l.errore);
    EXPECT_EQ(l.errore->riga, c.riga);
    EXPECT_EQ(l.errore->colonna, c.colonna);
    EXPECT_EQ(l.errore->messaggio, c.messaggio);
    EXPECT_EQ(l.errore->numero, c.numero);
  }
}

// Lines as long as the bound lets in, plain and with accents to convert:
// read in about twice the file's size (its single-byte copy and the notes'
// lines), never as a wide copy of every character, which took 16 to 32
// times the file (1.1 GB for the largest file the bound lets in).
TEST(DatiAutore, LongLinesAreReadInAboutTwiceTheFilesSize) {
  if (!conta_memoria::misura_attiva()) GTEST_SKIP() << "the sanitizers bring their own allocator";
  for (const std::string parola : {"a", "\xC3\xA0"}) {
    SCOPED_TRACE(parola);
    std::string riga = "descrizione, ";
    while (riga.size() + parola.size() <= documenti::byte_massimi_riga_dati_autore) riga += parola;
    std::string testo;
    for (int i = 0; i < 100; ++i) testo += riga + "\r\n";
    const std::size_t prima = conta_memoria::in_uso();
    conta_memoria::azzera_picco();
    const documenti::lettura_dati_autore l = documenti::leggi_dati_autore(testo);
    const std::size_t picco = conta_memoria::picco() - prima;
    ASSERT_FALSE(l.errore) << l.errore->messaggio;
    EXPECT_EQ(l.dati.descrizione.size(), 100u);
    EXPECT_LT(picco, 2 * testo.size() + (std::size_t{1} << 20));
  }
}

TEST(DatiAutore, FileIsNamedAfterTheScenario) {
  EXPECT_EQ(documenti::nome_dati_autore("Valle_Prova", "2317"), "Valle_Prova_2317_documenti.txt");
}

}  // namespace
