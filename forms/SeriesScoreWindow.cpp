#include "SeriesScoreWindow.h"

#include "Fonts.h"
#include "Layout.h"
#include "Session.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvelio::forms {

namespace {

constexpr int rowsPerBlock = 10;

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QLabel* cell(QWidget* parent, const QString& text, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    return label;
}

} // namespace

SeriesScoreWindow::SeriesScoreWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SerieTerminee"));
    setWindowTitle(QStringLiteral("S\u00e9rie termin\u00e9e"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    layout_ = new QVBoxLayout(this);
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    score_ = cell(this, {}, QStringLiteral("score"));
    stopped_ = cell(this, {}, QStringLiteral("arret"));
    layout_->addWidget(score_);
    layout_->addWidget(stopped_);
    auto* buttons = new QDialogButtonBox(this);
    restartButton_ =
        buttons->addButton(QStringLiteral("&Recommencer"), QDialogButtonBox::AcceptRole);
    restartButton_->setObjectName(QStringLiteral("recommencer"));
    closeButton_ = buttons->addButton(QStringLiteral("&Fermer"), QDialogButtonBox::RejectRole);
    closeButton_->setObjectName(QStringLiteral("fermer"));
    closeButton_->setDefault(true);
    layout_->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(restartButton_, &QPushButton::clicked, this, [this] {
        hide();
        emit restartRequested();
    });
}

void SeriesScoreWindow::showFor(const model::Session& session, const QWidget* mainWindow)
{
    mainWindow_ = mainWindow;
    const model::Serie& serie = session.serie();
    score_->setText(fromUtf8(session.scoreSerie()));
    stopped_->setText(fromUtf8(session.arretSerie()));
    stopped_->setVisible(!stopped_->text().isEmpty());
    setAccessibleDescription(score_->text());

    delete list_;
    list_ = new QWidget(this);
    list_->setObjectName(QStringLiteral("liste"));
    auto* grid = new QGridLayout(list_);
    grid->setContentsMargins(0, 0, 0, 0);
    const QStringList headers{QStringLiteral("N\u00b0"), QStringLiteral("Exercice"),
                              QStringLiteral("Bonne r\u00e9ponse"), QStringLiteral("R\u00e9ponse"),
                              QStringLiteral("R\u00e9sultat")};
    const int columns = int(headers.size()) + 1; // a blank column between two blocks
    const int judged = int(std::count_if(serie.exercices.begin(), serie.exercices.end(),
                                         [](const model::ExerciceSerie& e) { return e.juge; }));
    const int blocks = judged > rowsPerBlock ? 2 : 1;
    for (int b = 0; b < blocks; ++b) {
        for (int c = 0; c < headers.size(); ++c) {
            grid->addWidget(cell(list_, headers.at(c), QStringLiteral("entete%1_%2").arg(b).arg(c)),
                            0, b * columns + c);
        }
    }
    if (blocks == 2)
        grid->setColumnMinimumWidth(columns - 1, 24);
    int row = 0;
    for (const model::ExerciceSerie& e : serie.exercices) {
        if (!e.juge)
            continue;
        const int n = row + 1;
        const int gridRow = 1 + row % rowsPerBlock;
        const int left = (row / rowsPerBlock) * columns;
        const QString answer = e.reponse.empty() ? QStringLiteral("(rien)") : fromUtf8(e.reponse);
        const QStringList texts{QString::number(n),
                                e.construction ? QStringLiteral("Construire le nombre")
                                               : QStringLiteral("Lire le boulier"),
                                fromUtf8(e.attendu), answer,
                                e.juste ? QStringLiteral("juste") : QStringLiteral("faux")};
        const QStringList names{QStringLiteral("numero"), QStringLiteral("genre"),
                                QStringLiteral("attendu"), QStringLiteral("reponse"),
                                QStringLiteral("resultat")};
        // A screen reader reads the whole row on its number.
        const QString whole =
            QStringLiteral("Exercice %1 : %2, bonne r\u00e9ponse %3, r\u00e9ponse %4, %5")
                .arg(texts.at(0), texts.at(1), texts.at(2), texts.at(3), texts.at(4));
        for (int c = 0; c < texts.size(); ++c) {
            QLabel* label = cell(list_, texts.at(c), names.at(c) + QString::number(n));
            if (c == 0)
                label->setAccessibleDescription(whole);
            grid->addWidget(label, gridRow, left + c);
        }
        ++row;
    }
    layout_->insertWidget(2, list_);
    applyZoom();
    if (mainWindow_)
        move(centredIn(mainWindow_->frameGeometry(), sizeHint()));
    show();
    keepOnScreen();
    raise();
    activateWindow();
    closeButton_->setFocus();
}

void SeriesScoreWindow::setZoom(double zoom)
{
    zoom_ = zoom;
    applyZoom();
    if (isVisible())
        keepOnScreen();
}

void SeriesScoreWindow::applyZoom()
{
    setFont(ui::dialogFont(zoom_));
    QFont score = ui::dialogFont(zoom_ * 1.5);
    score.setBold(true);
    score_->setFont(score);
    if (list_) {
        for (QLabel* header :
             list_->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^entete")))) {
            QFont bold = ui::dialogFont(zoom_);
            bold.setBold(true);
            header->setFont(bold);
        }
    }
    layout_->activate();
    adjustSize();
}

// Moved back within the free area of the main window's screen where it passes an edge.
void SeriesScoreWindow::keepOnScreen()
{
    const QScreen* screen = mainWindow_ ? mainWindow_->screen() : this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    move(frame.topLeft());
}

} // namespace tarvelio::forms
