#pragma once
// The printed worksheet: its page layout and its drawing into a PDF.
//
// The page is A4 portrait at sheetDpi; every place is in that page's pixels, so a test that
// renders the PDF at another resolution scales them. Three abacuses a row, rows of the same
// height whatever the count, each abacus as the window draws it: eight columns of square beads
// in the colours of their positions, units on the right, the column letters a to h under them.

#include "Fiche.h"

#include <QByteArray>
#include <QRect>
#include <QSize>

class QPainter;

namespace tarvelio::forms {

constexpr int sheetDpi = 300;
// A4 (210 x 297 mm) at sheetDpi.
constexpr QSize sheetPageSize{2480, 3508};
constexpr int sheetColumns = 3;

// Exercise i's cell on page 1 (i from 0, three a row).
QRect sheetCell(int exercise);
// The place of the bead of `position` (0 = units) and `row` (0 = bottom) in exercise i's abacus.
QRect sheetBeadPlace(int exercise, int position, int row);
// The place of column `position`'s letter under exercise i's abacus.
QRect sheetLetterPlace(int exercise, int position);

// Draws page `page` (0: the exercises, 1: the answer key) onto a painter on an A4 page at
// sheetDpi.
void drawSheetPage(QPainter& painter, const model::Fiche& fiche, int page);

// The whole sheet as a PDF document: the two pages, with the program's fonts embedded.
QByteArray sheetPdf(const model::Fiche& fiche);

} // namespace tarvelio::forms
