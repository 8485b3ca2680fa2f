#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/esito.h"

// What a program started from a terminal has of it: its command line, its
// current folder, and its standard output and error.
namespace piattaforma {

// The arguments after the program's name, as the system's single-byte text
// (platform/testo_un_byte.h): on Linux from UTF-8, on Windows from the
// command line's own UTF-16 (argv would have replaced what the code page
// lacks with '?', naming another file). A failure names the argument that
// has no single-byte form.
esito argomenti_programma(int argc, char** argv, std::vector<std::string>& argomenti);

// `percorso` from the root, "." and ".." resolved: a relative one is taken
// from the current folder.
esito percorso_assoluto(const std::string& percorso, std::string& assoluto);

enum class flusso_standard { uscita, errori };

// Writes UTF-8 text to the standard output or error, as the place it goes
// wants it: the bytes themselves to a file, a pipe or a Linux terminal; a
// Windows console is given its own UTF-16 characters. `testo` ends between
// two characters. False when not all of it was written.
bool scrivi_standard(flusso_standard flusso, std::string_view testo);

}  // namespace piattaforma
