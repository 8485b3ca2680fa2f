#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/stati_uscita.h"

// What every tool does around its own work, the same in each.
//
// The text rule. A program's own words, and the names it takes from
// description and compiled files, are single-byte Windows-1252 text
// ("velocit\xE0", never "velocita'"), and so are the paths and names it is
// given: esegui_processo converts the command line, the file system converts
// file names. Write them as they are to the `uscita` and `errori` a program is
// given: on a terminal those streams convert to UTF-8 on Linux and to the
// console's own characters on Windows (UTF-8 when redirected). A text that is
// UTF-8 already by its format (JSON) goes out through scrivi_utf8, which the
// conversion leaves alone. Files a program writes (descriptions, documents,
// the binary files, the message box's text) stay single-byte; files of a
// Unicode format (JSON, SARIF, SVG, the page) convert their texts themselves.
namespace comune {

// Runs `corpo`, the whole work of the program `programma`, which says on
// `errori` what failed and returns the exit status (platform/stati_uscita.h).
// A fault of the program (an exception: out of memory, a broken invariant)
// is caught here and nowhere else: "<programma>: Errore interno del
// programma: <what>" on `errori`, status 3. What goes to `uscita` is the
// run's result: when it could not all be written (a full disk behind a
// redirection, a closed pipe) that is said on `errori`, and a run that
// succeeded fails, status 1.
int esegui_programma(std::string_view programma, std::ostream& uscita, std::ostream& errori,
                     const std::function<int()>& corpo);

// The work of a program on its arguments (after its name) and its two streams.
using corpo_programma =
    std::function<int(std::span<const std::string> argomenti, std::ostream& uscita, std::ostream& errori)>;

// main() of a tool: reads the command line as the text rule says (an
// argument that has no single-byte form is a wrong command line, status 2),
// and runs `corpo` with the process's standard output and error, converted.
int esegui_processo(std::string_view programma, int argc, char** argv, const corpo_programma& corpo);

// Writes `testo`, UTF-8 already, to `flusso` as it is.
void scrivi_utf8(std::ostream& flusso, std::string_view testo);

// "<programma>: <motivo>" and then the usage line `uso` on `errori`; status 2.
int errore_uso(std::ostream& errori, std::string_view programma, std::string_view motivo, std::string_view uso);

// "<programma>: <motivo>" on `errori`; status 1.
int fallisci(std::ostream& errori, std::string_view programma, std::string_view motivo);

}  // namespace comune
