#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "formato/pacchetto.h"

namespace {

formato::testi_scenario piccolo() {
  return {"Valle", "9", "[generale]\r\n", "[fine]\r\n", "note\r\n", "", "scheda\r\n"};
}

TEST(Pacchetto, TrailerHoldsSizesChecksumVersionAndMagicLittleEndian) {
  const std::string installatore = formato::componi_installatore("PRG", piccolo());
  // Seven counts of 4 bytes and the texts' 5 + 1 + 12 + 8 + 6 + 0 + 8 bytes.
  const std::size_t pacchetto = 7 * 4 + 40;
  ASSERT_EQ(installatore.size(), 3 + pacchetto + formato::byte_coda);
  EXPECT_EQ(installatore.substr(0, 3), "PRG");
  EXPECT_EQ(installatore.substr(3, 9), std::string("\x05\0\0\0Valle", 9));
  const std::uint32_t somma = formato::crc32(std::string_view(installatore).substr(3, pacchetto));
  std::string coda("\x03\0\0\0\0\0\0\0", 8);
  coda += std::string(1, static_cast<char>(pacchetto)) + std::string(7, '\0');
  for (int i = 0; i < 4; ++i) coda.push_back(static_cast<char>((somma >> (8 * i)) & 0xFF));
  coda += std::string("\x01\0\0\0", 4) + "\x89SCENAR\x1a";
  EXPECT_EQ(installatore.substr(3 + pacchetto), coda);
}

TEST(Pacchetto, Crc32IsTheZipOne) {
  EXPECT_EQ(formato::crc32(""), 0u);
  EXPECT_EQ(formato::crc32("123456789"), 0xCBF43926u);
}

TEST(Pacchetto, ReadsBackWhatWasPacked) {
  formato::testi_scenario letti;
  ASSERT_TRUE(formato::estrai_scenario(formato::componi_installatore("PRG", piccolo()), letti).riuscito());
  EXPECT_EQ(letti.nome_base, "Valle");
  EXPECT_EQ(letti.codice_treno, "9");
  EXPECT_EQ(letti.linea, "[generale]\r\n");
  EXPECT_EQ(letti.treno, "[fine]\r\n");
  EXPECT_EQ(letti.note, "note\r\n");
  EXPECT_EQ(letti.rallentamenti, "");
  EXPECT_EQ(letti.scheda, "scheda\r\n");
}

TEST(Pacchetto, NamesThatCannotFormAFileInTheFolderAreRefused) {
  const std::pair<const char*, const char*> casi[] = {
      {"Ostrale_Fiorna", ""},
      {"Valle Verde", ""},
      {"", "\xE8 vuoto"},
      {"..", "indica una cartella"},
      {"a\\b", "contiene '\\', che un nome di file non ammette"},
      {"a:b", "contiene ':', che un nome di file non ammette"},
      {"a\nb", "contiene un carattere di controllo"},
      {"nome.", "termina con un punto o uno spazio"},
  };
  for (const auto& [nome, difetto] : casi) EXPECT_EQ(formato::difetto_nome(nome), difetto) << nome;
  EXPECT_EQ(formato::difetto_nome(std::string(101, 'a')), "supera i 100 caratteri");
}

}  // namespace
