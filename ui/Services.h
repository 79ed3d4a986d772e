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

// Offers `content` to the user as a file named `fileName`, and returns at once. On the desktop a
// save dialog (no event loop of its own) proposes that name in the user's documents folder and
// the file is written where the user chooses; `done` then gets the path written, or an empty
// path when the user cancelled, and whether writing it failed. In a browser the file is
// downloaded, and `done` gets its name.
using DocumentSaved = std::function<void(const QString& path, bool failed)>;
void saveDocument(const QByteArray& content, const QString& fileName, const QString& caption,
                  const QString& filter, DocumentSaved done);

} // namespace tarvelio::ui
