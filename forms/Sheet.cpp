#include "Sheet.h"

#include "Colors.h"
#include "Fonts.h"
#include "Numeration.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tarvelio::forms {

namespace {

constexpr int margin = 150;
constexpr int gridTop = 430;
constexpr int cellWidth = (sheetPageSize.width() - 2 * margin) / sheetColumns;
constexpr int cellHeight = 704;
// The abacus in its cell: the window's 40 px columns, 28 px rows and 25 px beads, grown for
// paper and its rows made a little taller so that nine beads stay square and apart.
constexpr int columnStep = 78;
constexpr int rowStep = 57;
constexpr int beadSize = 52;
constexpr int abacusWidth = columnStep * (model::nbPositions - 1) + beadSize;
constexpr int abacusLeft = (cellWidth - abacusWidth) / 2;
constexpr int abacusTop = 20;
constexpr int letterTop = abacusTop + rowStep * (model::nbRangees - 1) + beadSize + 14;
constexpr int letterHeight = 50;
constexpr int textTop = letterTop + letterHeight + 10;
constexpr int textHeight = cellHeight - textTop;

// The window's fonts at the page's resolution, their outlines drawn unhinted on paper.
QFont sheetFont(int points, bool bold = false)
{
    QFont font = ui::formFont(points, bold, double(sheetDpi) / 96.0);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

void drawAbacus(QPainter& painter, int exercise, const model::ExerciceFiche& e, std::int32_t base)
{
    const int rows = base - 1;
    // A thin frame around the rows of the base, so that the columns read as one abacus.
    const QRect top = sheetBeadPlace(exercise, model::nbPositions - 1, rows - 1);
    const QRect bottom = sheetBeadPlace(exercise, 0, 0);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(top.topLeft(), bottom.bottomRight()).adjusted(-14, -14, 14, 14));

    const model::Ecriture ecriture = model::chiffresEnBase(e.nombre, base);
    for (int p = 0; p < model::nbPositions; ++p) {
        const std::string& digit = ecriture.chiffres[std::size_t(p)];
        const int beads =
            e.genre == model::GenreExercice::lire && !digit.empty() ? std::stoi(digit) : 0;
        for (int r = 0; r < rows; ++r) {
            const QRect place = sheetBeadPlace(exercise, p, r);
            if (r < beads) {
                // Every bead has its black outline, so that a grey print still counts them.
                painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter.setBrush(beadColors[std::size_t(p)]);
                painter.drawRect(place.adjusted(2, 2, -3, -3));
            } else if (e.genre == model::GenreExercice::construire) {
                painter.setPen(QPen(Qt::black, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(place.adjusted(1, 1, -2, -2));
            }
        }
        painter.setPen(Qt::black);
        painter.setFont(sheetFont(10));
        painter.drawText(sheetLetterPlace(exercise, p), Qt::AlignCenter,
                         QString(QChar('a' + model::nbPositions - 1 - p)));
    }
    const QRect cell = sheetCell(exercise);
    const QRect below(cell.left(), cell.top() + textTop, cell.width(), textHeight);
    painter.setFont(sheetFont(10));
    painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     e.genre == model::GenreExercice::lire ? text(model::reponseLecture())
                                                           : text(model::consigneDessin(e.nombre)));
}

void drawExercises(QPainter& painter, const model::Fiche& fiche)
{
    const int width = sheetPageSize.width() - 2 * margin;
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(16, true));
    painter.drawText(QRect(margin, margin, width, 110), Qt::AlignHCenter | Qt::AlignVCenter,
                     text(model::titreFiche(fiche.choix.base)));
    painter.setFont(sheetFont(11));
    painter.drawText(QRect(margin, 290, width, 70), Qt::AlignLeft | Qt::AlignVCenter,
                     text(model::ligneEleve()));
    for (std::size_t i = 0; i < fiche.exercices.size(); ++i)
        drawAbacus(painter, int(i), fiche.exercices[i], fiche.choix.base);
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(8));
    painter.drawText(QRect(margin, sheetPageSize.height() - margin - 60, width, 60),
                     Qt::AlignRight | Qt::AlignBottom, text(model::texteCode(fiche.choix.code)));
}

void drawAnswerKey(QPainter& painter, const model::Fiche& fiche)
{
    const int width = sheetPageSize.width() - 2 * margin;
    painter.setPen(Qt::black);
    painter.setFont(sheetFont(16, true));
    painter.drawText(QRect(margin, margin, width, 110), Qt::AlignLeft | Qt::AlignVCenter,
                     text(model::titreCorrige(fiche.choix.code)));
    painter.setFont(sheetFont(11));
    for (std::size_t i = 0; i < fiche.exercices.size(); ++i) {
        painter.drawText(QRect(margin, 330 + int(i) * 90, width, 80),
                         Qt::AlignLeft | Qt::AlignVCenter, text(model::ligneCorrige(fiche, i)));
    }
}

} // namespace

QRect sheetCell(int exercise)
{
    return {margin + (exercise % sheetColumns) * cellWidth,
            gridTop + (exercise / sheetColumns) * cellHeight, cellWidth, cellHeight};
}

QRect sheetBeadPlace(int exercise, int position, int row)
{
    const QRect cell = sheetCell(exercise);
    return {cell.left() + abacusLeft + columnStep * (model::nbPositions - 1 - position),
            cell.top() + abacusTop + rowStep * (model::nbRangees - 1 - row), beadSize, beadSize};
}

QRect sheetLetterPlace(int exercise, int position)
{
    const QRect bead = sheetBeadPlace(exercise, position, 0);
    return {bead.left() - 10, sheetCell(exercise).top() + letterTop, bead.width() + 20,
            letterHeight};
}

void drawSheetPage(QPainter& painter, const model::Fiche& fiche, int page)
{
    if (page == 0)
        drawExercises(painter, fiche);
    else
        drawAnswerKey(painter, fiche);
}

QByteArray sheetPdf(const model::Fiche& fiche)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tarvelio"));
        writer.setTitle(text(model::titreFiche(fiche.choix.base)));
        writer.setResolution(sheetDpi);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        drawSheetPage(painter, fiche, 0);
        writer.newPage();
        drawSheetPage(painter, fiche, 1);
    }
    return pdf;
}

} // namespace tarvelio::forms
