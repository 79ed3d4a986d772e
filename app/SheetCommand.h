#pragma once
// The command line that writes a worksheet without opening a window, for a teacher who prepares
// sheets in advance:
//   tarvelio --fiche lire|construire|les-deux --nombre 6|9|12 --base B --niveau N [--code C]
//            -o fichier.pdf
// and `tarvelio --help`, which lists these options. A command line without any of them starts
// the program as before, Qt's own options (-platform …) included.

#include <optional>

namespace tarvelio::app {

// Runs the sheet command or the help when the command line asks for one, and returns its exit
// code: 0 once the file is written (the code used is printed), 2 for a bad option or value
// (a French message naming it, nothing written), 1 when the file cannot be written. Returns
// nothing when the command line asks for the window.
std::optional<int> runCommandLine(int argc, char* argv[]);

} // namespace tarvelio::app
