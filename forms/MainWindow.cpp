#include "MainWindow.h"

#include "Abaque.h"
#include "AuthorWindow.h"
#include "Dialogs.h"
#include "Services.h"
#include "Zoom.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#if QT_CONFIG(scrollarea)
#include <QScrollArea>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tarvelio::forms {

using model::nbPositions;
using model::nbRangees;

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QString decimalText(std::int32_t value)
{
    return fromUtf8(model::texteDecimal(value));
}

const QString hideCaption = QString::fromUtf8(hideReadoutsCaption);
const QString showCaption = QString::fromUtf8(showReadoutsCaption);

// The help text: the working folder's "Tarvelio.txt" first, then the one installed with the
// program (share/tarvelio beside bin/, or the program's own folder). Empty when there is none.
QString helpFile()
{
    const QString name = QStringLiteral("Tarvelio.txt");
#ifdef Q_OS_WASM
    // In a browser the help text is served beside the page: its name is its address there.
    return name;
#else
    const QString program = QCoreApplication::applicationDirPath();
    for (const QString& folder :
         {QDir::currentPath(), program + QStringLiteral("/../share/tarvelio"), program}) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    return {};
#endif
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    setUpWindow(this, mainWindowRow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(mainWindowRow.client);
    client->setPalette(palette());
    client->setAutoFillBackground(true);
#if QT_CONFIG(scrollarea)
    // The designed area keeps its size: a smaller window scrolls, a larger one shows purple
    // around it.
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollArea_->setWidgetResizable(false);
    layout->addWidget(scrollArea_);
    scrollArea_->setWidget(client);
    scrollArea_->viewport()->setPalette(palette());
#else
    // The browser's Qt has no scroll area, and needs none: the page always holds the designed
    // area, which showFittedIn centres.
    client->setParent(this);
#endif

    ui_.build(this, client);
    resize(windowSizeFor(ui_.client->size()));
    connectHandlers();
#ifndef Q_OS_WASM
    // In a browser the page always fits the window: the browser's own zoom and full-screen
    // keys are left to it.
    addZoomKeys();
#endif
    setUpFirstState();
    ui_.chooseBaseButton->setFocus();
}

void MainWindow::moveToCentreOf(const QRect& screen)
{
    move(centredIn(screen, mainWindowRow.frame));
}

// ---- Zoom and full screen ----

void MainWindow::addZoomKeys()
{
    using Key = QKeySequence;
    const auto add = [this](std::initializer_list<QKeySequence> keys, void (MainWindow::*slot)()) {
        auto* action = new QAction(this);
        action->setShortcuts(QList<QKeySequence>(keys));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    add({Key(Qt::CTRL | Qt::Key_Plus), Key(Qt::CTRL | Qt::Key_Equal),
         Key(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)},
        &MainWindow::onZoomInTriggered);
    add({Key(Qt::CTRL | Qt::Key_Minus),
         Key(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)},
        &MainWindow::onZoomOutTriggered);
    add({Key(Qt::CTRL | Qt::Key_0), Key(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0)},
        &MainWindow::onZoomResetTriggered);
    add({Key(Qt::Key_F11)}, &MainWindow::onFullScreenTriggered);
    leaveFullScreenAction_ = add({Key(Qt::Key_Escape)}, &MainWindow::onLeaveFullScreenTriggered);
    leaveFullScreenAction_->setEnabled(false);
}

void MainWindow::setZoom(double zoom)
{
    zoom_ = zoom;
    if (isFullScreen())
        return;
    applyZoom(zoom);
    fitWindowToClient();
}

void MainWindow::onZoomInTriggered()
{
    if (isFullScreen())
        return;
    setZoom(ui::zoomIn(zoom_));
    emit zoomChanged(zoom_);
}

void MainWindow::onZoomOutTriggered()
{
    if (isFullScreen())
        return;
    setZoom(ui::zoomOut(zoom_));
    emit zoomChanged(zoom_);
}

void MainWindow::onZoomResetTriggered()
{
    if (isFullScreen())
        return;
    setZoom(1.0);
    emit zoomChanged(zoom_);
}

// Full screen shows the abacus at the largest zoom the screen holds, centred on purple. The
// zoom keys rest meanwhile (they are still taken, so the answer field never types them):
// leaving full screen brings back the window where it was, at the zoom in use before.
void MainWindow::onFullScreenTriggered()
{
    if (isFullScreen()) {
        onLeaveFullScreenTriggered();
        return;
    }
    placeBeforeFullScreen_ = geometry();
    leaveFullScreenAction_->setEnabled(true);
    showFittedIn(screen()->geometry().size());
    showFullScreen();
}

void MainWindow::showFittedIn(QSize area)
{
#if QT_CONFIG(scrollarea)
    scrollArea_->setAlignment(Qt::AlignCenter);
#endif
    applyZoom(ui::fittingZoom(mainWindowRow.client, area));
#if !QT_CONFIG(scrollarea)
    const QSize margin = area - ui_.client->size();
    ui_.client->move(margin.width() / 2, margin.height() / 2);
#endif
}

void MainWindow::onLeaveFullScreenTriggered()
{
    if (!isFullScreen())
        return;
    showNormal();
#if QT_CONFIG(scrollarea)
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
#endif
    leaveFullScreenAction_->setEnabled(false);
    // The place is given without the frame: leaving full screen, the frame is not back yet.
    applyZoom(zoom_);
    setGeometry(placeBeforeFullScreen_);
}

void MainWindow::applyZoom(double zoom)
{
    ui_.placeAll(zoom);
    ui::setDialogZoom(zoom);
    if (author_)
        author_->setZoom(zoom);
}

// The window size that shows `client` whole. On a screen with a fractional scale factor one more
// pixel keeps a native size rounded down from showing scroll bars.
QSize MainWindow::windowSizeFor(QSize client) const
{
    const qreal ratio = devicePixelRatioF();
    return ratio == std::floor(ratio) ? client : client + QSize(1, 1);
}

// The window takes the size of the zoomed client area, kept on its screen: moved back onto it,
// and no larger than it (the area then scrolls).
void MainWindow::fitWindowToClient()
{
    QSize wanted = windowSizeFor(ui_.client->size());
    const QRect available = screen()->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    wanted = wanted.boundedTo(available.size() - frame);
    if (wanted != size())
        resize(wanted);
    QRect outer(frameGeometry().topLeft(), wanted + frame);
    if (outer.right() > available.right())
        outer.moveRight(available.right());
    if (outer.bottom() > available.bottom())
        outer.moveBottom(available.bottom());
    outer.moveTopLeft(
        QPoint(std::max(outer.left(), available.left()), std::max(outer.top(), available.top())));
    if (outer.topLeft() != frameGeometry().topLeft())
        move(outer.topLeft());
}

void MainWindow::connectHandlers()
{
    // Every handler runs through ui::connectHandler, which shows the conversion error that ends
    // it. A check box's handler runs on every change of its state, by a click or from code.
    using Handler = void (MainWindow::*)();
    const std::array<std::pair<QAbstractButton*, Handler>, 8> clicks{{
        {ui_.chooseBaseButton, &MainWindow::onChooseBaseClicked},
        {ui_.addButton, &MainWindow::onAddUnitClicked},
        {ui_.removeButton, &MainWindow::onRemoveUnitClicked},
        {ui_.resetButton, &MainWindow::onResetClicked},
        {ui_.convertButton, &MainWindow::onConvertClicked},
        {ui_.hideShowButton, &MainWindow::onHideShowClicked},
        {ui_.exerciseButton, &MainWindow::onExerciseClicked},
        {ui_.seeAnswerButton, &MainWindow::onAnswerSubmitted},
    }};
    const std::array<std::pair<QAbstractButton*, Handler>, 3> toggles{{
        {ui_.countersCheckBox, &MainWindow::onCountersToggled},
        {ui_.decimalCounterCheckBox, &MainWindow::onDecimalCounterToggled},
        {ui_.equivalencesCheckBox, &MainWindow::onEquivalencesToggled},
    }};
    const auto run = [this](Handler handler) { return [this, handler] { (this->*handler)(); }; };
    for (const auto& click : clicks)
        ui::connectHandler(click.first, &QAbstractButton::clicked, this, run(click.second));
    for (const auto& toggle : toggles)
        ui::connectHandler(toggle.first, &QAbstractButton::toggled, this, run(toggle.second));
    ui::connectHandler(ui_.answerField, &QLineEdit::returnPressed, this,
                       run(&MainWindow::onAnswerSubmitted));
    ui::connectHandler(ui_.authorPicture, &ui::PictureBox::clicked, this,
                       run(&MainWindow::onPictureClicked));
    ui::connectHandler(ui_.helpAction, &QAction::triggered, this,
                       run(&MainWindow::onHelpTriggered));

    // The menu answers a right click anywhere in the window: the controls pass it on to the
    // window, and so does the area around the designed one when the window is enlarged.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ui_.contextMenu->popup(mapToGlobal(pos)); });
}

// ---- Counting state and conversion ----

// Base ten, the number 0, no bead.
void MainWindow::setUpFirstState()
{
    state_.number = 0;
    drawBeads();
    state_.base = 10;
    convert();
    ui_.decimalCounter->setText(decimalText(state_.number));
    ui_.decimalReadout->setText(decimalText(state_.number));
}

// Writes the number's digits into the digit texts and, when it has at most eight, into the
// column counters, then draws the beads from the counters.
void MainWindow::convert()
{
    const model::Ecriture writing = model::chiffresEnBase(state_.number, state_.base);
    state_.digits = writing.chiffres;
    if (!writing.complete())
        return;
    for (int p = 0; p < nbPositions; ++p) {
        ui_.columnCounters[p]->setText(p < writing.nbChiffres ? fromUtf8(state_.digits[p])
                                                              : QString());
    }
    drawBeads();
}

void MainWindow::countBy(int step)
{
    state_.number += step;
    ui_.decimalReadout->setText(decimalText(state_.number));
    ui_.decimalCounter->setText(decimalText(state_.number));
    convert();
    ui_.numeralReadout->setText(fromUtf8(model::numeral(state_.digits)));
}

// ---- Beads and equivalences ----

// Each column shows as many beads as its counter says; a counter that is no digit leaves its
// column alone, and one that is no integer is the conversion error. A units counter reading
// "1" ends the explanation of the last carry.
void MainWindow::drawBeads()
{
    for (int p = 0; p < nbPositions; ++p) {
        const QString text = ui_.columnCounters[p]->text();
        const model::LecturePerles reading = model::lirePerles(text.toStdString());
        if (reading.genre == model::LecturePerles::Genre::PasEntier)
            throw ui::ConversionError(text);
        if (reading.genre != model::LecturePerles::Genre::Nombre)
            continue;
        if (p == 0 && reading.perles == 1)
            hideEquivalenceRow();
        for (int r = 0; r < nbRangees; ++r)
            ui_.beads[p][r]->setVisible(r < reading.perles);
    }
    describeAbacus();
}

void MainWindow::hideEquivalenceRow()
{
    for (ui::AutoSizeLabel* count : ui_.equivalenceCounts)
        count->hide();
    for (ui::AutoSizeLabel* sign : ui_.equivalenceSigns)
        sign->hide();
    for (ui::Shape* square : ui_.equivalenceSquares)
        square->hide();
    describeAbacus();
}

void MainWindow::describeAbacus()
{
    AbacusPicture picture;
    picture.baseName = fromUtf8(state_.baseName);
    for (int p = 0; p < nbPositions; ++p) {
        for (const ui::Shape* bead : ui_.beads[p])
            picture.beads[p] += bead->isHidden() ? 0 : 1;
    }
    for (int k = nbPositions - 1; k >= 1; --k) {
        if (!ui_.equivalenceSquares[k]->isHidden() && !ui_.equivalenceSquares[k - 1]->isHidden())
            picture.equivalences.push_back(
                {k, ui_.equivalenceCounts[k]->text(), ui_.equivalenceCounts[k - 1]->text()});
    }
    // Most redraws leave the picture as it was described: the texts are not rebuilt then.
    if (!ui_.client->accessibleDescription().isEmpty() && picture == described_)
        return;
    for (int p = 0; p < nbPositions; ++p) {
        ui::AutoSizeLabel* counter = ui_.columnCounters[p];
        if (picture.beads[p] != described_.beads[p] || counter->accessibleDescription().isEmpty())
            counter->setAccessibleDescription(counterDescription(p, picture.beads[p]));
    }
    ui_.client->setAccessibleDescription(abacusDescription(picture));
    described_ = std::move(picture);
}

model::Chiffres MainWindow::counterTexts() const
{
    model::Chiffres texts;
    for (int p = 0; p < nbPositions; ++p)
        texts[p] = ui_.columnCounters[p]->text().toStdString();
    return texts;
}

// After an added unit: the row for the carry it made, if equivalences are on.
void MainWindow::explainCarry()
{
    const int k = model::positionRetenue(counterTexts(), state_.showEquivalences);
    if (k != 0)
        showEquivalence(k);
}

// A carry into position k: "1" above position k is worth the base above position k - 1.
void MainWindow::showEquivalence(int k)
{
    ui_.equivalenceCounts[k - 1]->setText(decimalText(state_.base));
    ui_.equivalenceCounts[k]->setText(QStringLiteral("1"));
    ui_.equivalenceCounts[k - 1]->show();
    ui_.equivalenceCounts[k]->show();
    ui_.equivalenceSquares[k - 1]->show();
    ui_.equivalenceSquares[k]->show();
    ui_.equivalenceSigns[k - 1]->show();
    describeAbacus();
}

// ---- Display toggles and closing the exercise row ----

void MainWindow::onHideShowClicked()
{
    const bool hiding = ui_.hideShowButton->text() == hideCaption;
    setReadoutsShown(!hiding);
    ui_.hideShowButton->setText(hiding ? showCaption : hideCaption);
    if (ui_.addButton->isEnabled() && ui_.removeButton->isEnabled())
        ui_.addButton->setFocus();
}

void MainWindow::setReadoutsShown(bool shown)
{
    for (QWidget* readout : {ui_.numeralReadout, ui_.numeralReadoutCaption,
                             ui_.decimalReadoutCaption, ui_.decimalReadout})
        readout->setVisible(shown);
}

void MainWindow::onCountersToggled()
{
    const bool shown = ui_.countersCheckBox->isChecked();
    for (ui::AutoSizeLabel* counter : ui_.columnCounters)
        counter->setVisible(shown);
}

// Showing the decimal counter hides the column markers of an exercise.
void MainWindow::onDecimalCounterToggled()
{
    if (ui_.decimalCounterCheckBox->isChecked()) {
        setColumnMarkersShown(false);
        ui_.decimalCounter->show();
    } else {
        ui_.decimalCounter->hide();
    }
}

void MainWindow::onEquivalencesToggled()
{
    hideEquivalenceRow();
    state_.showEquivalences = ui_.equivalencesCheckBox->isChecked();
}

void MainWindow::setColumnMarkersShown(bool shown)
{
    for (ui::AutoSizeLabel* marker : ui_.columnMarkers)
        marker->setVisible(shown);
}

// Every command that changes the number starts here.
void MainWindow::endExercise()
{
    ui_.convertButton->setEnabled(true);
    ui_.hideShowButton->setEnabled(true);
    setColumnMarkersShown(false);
    for (QWidget* w :
         {static_cast<QWidget*>(ui_.answerField), static_cast<QWidget*>(ui_.questionLabel),
          static_cast<QWidget*>(ui_.answerPromptLabel), static_cast<QWidget*>(ui_.seeAnswerButton),
          static_cast<QWidget*>(ui_.verdictLabel)})
        w->hide();
}

// ---- Choosing the base ----

void MainWindow::onChooseBaseClicked()
{
    endExercise();
    state_.showEquivalences = true;
    ui_.equivalencesCheckBox->setChecked(true);
    hideEquivalenceRow();
    state_.number = 0;
    ui_.columnCounters[0]->setText(QStringLiteral("0"));
    for (int p = 1; p < nbPositions; ++p)
        ui_.columnCounters[p]->setText(QString());
    ui_.decimalReadout->setText(decimalText(state_.number));
    ui_.numeralReadout->setText(QStringLiteral("0"));
    ui_.decimalCounter->setText(decimalText(state_.number));
    ui_.baseIndicator->setText(QStringLiteral("Base ?"));
    ui_.numeralReadoutCaption->setText(QStringLiteral("base ?"));
    drawBeads();

    for (;;) {
        const QString answer = ui::dialogs().inputBox(
            QStringLiteral("Choix de la base"),
            QStringLiteral("Choisissez la base (de 2 \u00e0 10) :"), QStringLiteral("10"));
        // A text that is not an integer is refused like a base out of range: the pupil is asked
        // again, so the labels never say "Base ?" while counting goes on in another base.
        int value = 0;
        try {
            value = ui::readInteger(answer);
        } catch (const ui::ConversionError& error) {
            ui::reportConversionError(error);
            continue;
        }
        if (value < model::baseMin || value > model::baseMax) {
            ui::dialogs().showMessage(QStringLiteral("Choix impossible !"));
            continue;
        }
        state_.base = value;
        break;
    }

    ui_.convertButton->setEnabled(true);
    ui_.addButton->setEnabled(true);
    ui_.removeButton->setEnabled(false);
    ui_.resetButton->setEnabled(true);
    ui_.countersCheckBox->setEnabled(true);
    ui_.hideShowButton->setEnabled(true);
    ui_.exerciseButton->setEnabled(true);

    const model::LigneBase row = *model::ligneBase(state_.base);
    state_.maximum = row.maximum;
    state_.equivalenceTop = row.hauteurEquiv;
    state_.baseName = row.nomBase;

    ui_.baseIndicator->setText(QStringLiteral("Base ") + fromUtf8(state_.baseName));
    ui_.numeralReadoutCaption->setText(QStringLiteral("base ") + fromUtf8(state_.baseName));
    describeAbacus();
    ui_.placeEquivalenceRow(state_.equivalenceTop);
    ui_.addButton->setFocus();
    // Checking a box runs its handler, which shows what it stands for.
    ui_.countersCheckBox->setChecked(true);
    ui_.decimalCounterCheckBox->setChecked(true);
    if (ui_.hideShowButton->text() == showCaption)
        onHideShowClicked();
}

// ---- Counting and reset ----

void MainWindow::onAddUnitClicked()
{
    endExercise();
    if (state_.number == state_.maximum) {
        ui_.addButton->setEnabled(false);
        ui::dialogs().showMessage(QStringLiteral("Impossible d'ajouter une unit\u00e9 !"));
        ui_.hideShowButton->setFocus();
        return;
    }
    countBy(1);
    ui_.removeButton->setEnabled(true);
    explainCarry();
}

// The lower limit is read from the counters: "0" in the units column and nothing above.
void MainWindow::onRemoveUnitClicked()
{
    endExercise();
    hideEquivalenceRow();
    bool zero = ui_.columnCounters[0]->text() == QStringLiteral("0");
    for (int p = 1; p < nbPositions; ++p)
        zero = zero && ui_.columnCounters[p]->text().isEmpty();
    if (zero) {
        ui_.removeButton->setEnabled(false);
        ui::dialogs().showMessage(QStringLiteral("Impossible d'enlever une unit\u00e9 !"));
        ui_.hideShowButton->setFocus();
        return;
    }
    countBy(-1);
    ui_.addButton->setEnabled(true);
}

void MainWindow::onResetClicked()
{
    endExercise();
    hideEquivalenceRow();
    state_.number = 0;
    ui_.decimalReadout->setText(QStringLiteral("0"));
    ui_.numeralReadout->setText(QStringLiteral("0"));
    ui_.decimalCounter->setText(decimalText(state_.number));
    convert();
    ui_.addButton->setEnabled(true);
    ui_.removeButton->setEnabled(false);
}

// ---- Converting a typed number ----

// Asks until the text is a number from 0 to the base's maximum (Cancel gives the current
// number); a text that is not an integer ends the command with the conversion error.
void MainWindow::onConvertClicked()
{
    endExercise();
    hideEquivalenceRow();
    for (;;) {
        const QString prompt = QStringLiteral("Entrez un nombre \u00e0 convertir (de 0 \u00e0 ") +
                               decimalText(state_.maximum) + QStringLiteral(") :");
        const QString answer = ui::dialogs().inputBox(QStringLiteral("Saisie d'un nombre"), prompt,
                                                      decimalText(state_.number));
        if (answer.isEmpty()) {
            ui::dialogs().showMessage(QStringLiteral("Entrer un nombre !"));
            continue;
        }
        const int value = ui::readInteger(answer);
        if (value > state_.maximum) {
            ui::dialogs().showMessage(QStringLiteral("Ce nombre est trop grand !"));
            continue;
        }
        // A negative number has no writing on the abacus: refused like a number too big.
        if (value < 0) {
            ui::dialogs().showMessage(QStringLiteral("Ce nombre est trop petit !"));
            continue;
        }
        state_.number = value;
        break;
    }
    convert();
    setReadoutsShown(true);
    ui_.hideShowButton->setText(hideCaption);
    ui_.decimalReadout->setText(decimalText(state_.number));
    ui_.decimalCounter->setText(decimalText(state_.number));
    ui_.numeralReadout->setText(fromUtf8(model::numeral(state_.digits)));
    ui_.addButton->setEnabled(true);
    ui_.removeButton->setEnabled(true);
    ui_.addButton->setFocus();
}

// ---- Exercise ----

// Lays a random number from 1 to the maximum on the abacus with every counter and readout
// hidden, and waits for the pupil's numeral.
void MainWindow::onExerciseClicked()
{
    setColumnMarkersShown(true);
    for (QPushButton* command : {ui_.convertButton, ui_.addButton, ui_.removeButton,
                                 ui_.resetButton, ui_.chooseBaseButton})
        command->setEnabled(false);
    ui_.questionLabel->show();
    ui_.verdictLabel->hide();
    ui_.answerField->show();
    ui_.answerField->setEnabled(true);
    ui_.answerField->clear();
    ui_.answerPromptLabel->show();
    ui_.seeAnswerButton->show();
    // Unchecking a box runs its handler, which hides what it stands for.
    ui_.countersCheckBox->setChecked(false);
    ui_.decimalCounterCheckBox->setChecked(false);
    if (ui_.hideShowButton->text() == hideCaption)
        onHideShowClicked();
    ui_.countersCheckBox->setEnabled(false);
    ui_.decimalCounterCheckBox->setEnabled(false);
    ui_.hideShowButton->setEnabled(false);

    ui::randomize();
    state_.number = ui::random(state_.maximum) + 1;
    convert();
    ui_.decimalCounter->setText(decimalText(state_.number));
    ui_.numeralReadout->setText(fromUtf8(model::numeral(state_.digits)));
    ui_.decimalReadout->setText(decimalText(state_.number));
    drawBeads();
    ui_.answerField->setFocus();
}

// The answer, by "&Voir la réponse" or Enter in the answer field: the commands come back, the
// counters show the right numeral, and the typed text and the numeral are compared as
// integers. An empty answer is wrong; a text that is not an integer gives the conversion error
// and no verdict.
void MainWindow::onAnswerSubmitted()
{
    for (QPushButton* command : {ui_.convertButton, ui_.addButton, ui_.removeButton,
                                 ui_.resetButton, ui_.chooseBaseButton})
        command->setEnabled(true);
    setColumnMarkersShown(false);
    ui_.countersCheckBox->setEnabled(true);
    ui_.decimalCounterCheckBox->setEnabled(true);
    ui_.hideShowButton->setEnabled(true);
    ui_.answerField->setEnabled(false);
    ui_.countersCheckBox->setChecked(true);

    QString verdict = QStringLiteral("Perdu !");
    if (!ui_.answerField->text().isEmpty()) {
        const int answer = ui::readInteger(ui_.answerField->text());
        const int expected = ui::readInteger(fromUtf8(model::numeral(state_.digits)));
        if (answer == expected)
            verdict = QStringLiteral("Bravo !");
    }
    ui_.verdictLabel->setText(verdict);
    ui_.verdictLabel->show();
    ui_.exerciseButton->setFocus();
}

// ---- Help and author window ----

void MainWindow::onPictureClicked()
{
    if (author_)
        author_->showCentredOver(this);
}

// The desktop's viewer opens the help text; without one, nothing happens.
void MainWindow::onHelpTriggered()
{
    const QString help = helpFile();
    if (!help.isEmpty())
        ui::openDocument(help);
}

} // namespace tarvelio::forms
