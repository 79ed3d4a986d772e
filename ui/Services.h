#pragma once
// Desktop services behind seams: the random draw and the document-opening request; and the
// saving of a document the program made. A test
// replaces either to fix a number or to see a request; the program uses the real ones.

#include <QByteArray>
#include <QString>

#include <functional>

namespace tarvelio::ui {

// Seeds the generator from the time of day.
void randomize();
// A number drawn uniformly from 0 to n - 1 (n >= 1).
int random(int n);
// Replaces the draw (nullptr puts the real generator back).
void setRandomOverride(std::function<int(int)> draw);

// Hands a file to the desktop's default viewer for its type and returns at once; the result
// is ignored, as a failure is the desktop's to report.
void openDocument(const QString& absolutePath);
// Replaces the request (nullptr puts the real desktop service back).
void setDocumentOpener(std::function<void(const QString&)> opener);

// Offers `content` to the user as a file named `fileName`, and returns at once; `done` later
// gets the path and what became of it. On the desktop a save dialog (no event loop of its own)
// proposes that name in the user's documents folder and the file is written where the user
// chooses (Chosen, or Cancelled with an empty path). A Qt without file dialogs (the trimmed
// Windows one) writes it into the documents folder under that name, numbered "(2)", "(3)" …
// rather than over another file (Placed), for the caller to say where it went. In a browser
// the file is downloaded (Downloaded, with its name). Failed: it could not be written.
enum class SaveOutcome { Chosen, Cancelled, Placed, Downloaded, Failed };
using DocumentSaved = std::function<void(const QString& path, SaveOutcome outcome)>;
void saveDocument(const QByteArray& content, const QString& fileName, const QString& caption,
                  const QString& filter, DocumentSaved done);

} // namespace tarvelio::ui
