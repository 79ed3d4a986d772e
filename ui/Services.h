#pragma once
// Desktop services behind seams: the random draw and the document-opening request. A test
// replaces either to fix a number or to see a request; the program uses the real ones.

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

} // namespace tarvelio::ui
