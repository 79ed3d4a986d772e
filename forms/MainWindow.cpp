#include "MainWindow.h"

#include "AuthorWindow.h"
#include "BeadPad.h"
#include "Dialogs.h"
#include "Services.h"
#include "Touch.h"
#include "WindowZoom.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWindow>
#if QT_CONFIG(scrollarea)
#include <QScrollArea>
#endif

#include <array>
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
#if QT_CONFIG(scrollarea)
    zoom_ = new WindowZoom(this, scrollArea_, mainWindowRow.client);
#else
    zoom_ = new WindowZoom(this, client, mainWindowRow.client);
#endif
    // The controls, the right-click menu and the bead area follow the zoom drawn; the dialogs
    // ask for it as they open and are refitted to it while open, and the author window follows
    // it once it is set.
    connect(zoom_, &WindowZoom::drawnZoomChanged, this, &MainWindow::onZoomDrawn);
    realDialogs_.followZoom([this] { return zoom_->drawnZoom(); });
    connect(zoom_, &WindowZoom::zoomChosen, this, &MainWindow::zoomChosen);
    // Over the bead places, first in the keyboard order after the display boxes.
    beadPad_ = new BeadPad(ui_.client, [this] { return zoom_->drawnZoom(); });
    QWidget::setTabOrder(ui_.equivalencesCheckBox, beadPad_);
    QWidget::setTabOrder(beadPad_, ui_.addButton);
    connectHandlers();
#ifndef Q_OS_WASM
    // A finger held on any control opens the menu, as on the beads (which take the finger
    // themselves). The page installs its own for the browser.
    new ui::LongPress(this, QGuiApplication::styleHints()->mousePressAndHoldInterval());
#endif
    draw();
    ui_.chooseBaseButton->setFocus();
}

void MainWindow::setLevel(int level)
{
    session_.choisirNiveau(model::niveauValide(level) ? level : model::niveauParDefaut);
    draw();
}

void MainWindow::moveToCentreOf(const QRect& screen)
{
    move(centredIn(screen, mainWindowRow.frame));
}

void MainWindow::setAuthorWindow(AuthorWindow* author)
{
    author_ = author;
    author_->followZoom(*zoom_);
}

void MainWindow::onZoomDrawn()
{
    ui_.placeAll(zoom_->drawnZoom());
    if (beadPad_)
        beadPad_->fitToBeads();
    realDialogs_.refit();
}

double MainWindow::zoom() const
{
    return zoom_->zoom();
}

void MainWindow::setZoom(double zoom)
{
    zoom_->setZoom(zoom);
}

void MainWindow::showFittedIn(QSize area)
{
    zoom_->showFittedIn(area);
    // The page changed size: what is open over it is fitted and centred again, whether the zoom
    // changed or not.
    realDialogs_.refit();
    if (author_)
        author_->refit();
}

ui::DialogService& MainWindow::dialogs()
{
    return ui::dialogs(realDialogs_);
}

void MainWindow::connectHandlers()
{
    using Handler = void (MainWindow::*)();
    const std::array<std::pair<QAbstractButton*, Handler>, 4> clicks{{
        {ui_.chooseBaseButton, &MainWindow::onChooseBaseClicked},
        {ui_.convertButton, &MainWindow::onConvertClicked},
        {ui_.exerciseButton, &MainWindow::onExerciseClicked},
        {ui_.seeAnswerButton, &MainWindow::onAnswerSubmitted},
    }};
    for (const auto& [button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this, handler);
    // The commands a click alone gives: the session's command, then the drawing.
    using Command = model::Resultat (model::Session::*)();
    const std::array<std::pair<QAbstractButton*, Command>, 4> commands{{
        {ui_.addButton, &model::Session::ajouterUnite},
        {ui_.removeButton, &model::Session::enleverUnite},
        {ui_.resetButton, &model::Session::remettreAZero},
        {ui_.hideShowButton, &model::Session::cacherOuVoir},
    }};
    for (const auto& [button, command] : commands)
        connect(button, &QAbstractButton::clicked, this,
                [this, command = command] { conclude((session_.*command)()); });
    // A box answers the pupil's click with its new state; drawing the session sets the boxes
    // silently.
    using Toggle = model::Resultat (model::Session::*)(bool);
    const std::array<std::pair<QAbstractButton*, Toggle>, 3> toggles{{
        {ui_.countersCheckBox, &model::Session::voirCompteurs},
        {ui_.decimalCounterCheckBox, &model::Session::voirCompteurDecimal},
        {ui_.equivalencesCheckBox, &model::Session::afficherEquivalences},
    }};
    for (const auto& [box, toggle] : toggles)
        connect(box, &QAbstractButton::toggled, this,
                [this, toggle = toggle](bool checked) { conclude((session_.*toggle)(checked)); });
    connect(ui_.answerField, &QLineEdit::returnPressed, this, &MainWindow::onAnswerSubmitted);
    connect(ui_.authorPicture, &ui::PictureBox::clicked, this, &MainWindow::onPictureClicked);
    connect(ui_.helpAction, &QAction::triggered, this, &MainWindow::onHelpTriggered);
    connect(ui_.buildNumberAction, &QAction::triggered, this, &MainWindow::onBuildNumberTriggered);
    connect(ui_.levelActions.front()->actionGroup(), &QActionGroup::triggered, this,
            &MainWindow::onLevelTriggered);
    connect(beadPad_, &BeadPad::addBeadRequested, this, &MainWindow::onAddBeadRequested);
    connect(beadPad_, &BeadPad::takeBeadRequested, this, &MainWindow::onTakeBeadRequested);

    // The menu answers a right click anywhere in the window: the controls pass it on to the
    // window, and so does the area around the designed one when the window is enlarged.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ui_.contextMenu->popup(mapToGlobal(pos)); });
}

// ---- The commands ----

void MainWindow::onChooseBaseClicked()
{
    conclude(session_.commencerChoixBase(), {},
             [this] { askUntilDone(&model::Session::questionBase, &model::Session::choisirBase); });
}

void MainWindow::onConvertClicked()
{
    conclude(session_.commencerConversion(), {},
             [this] { askUntilDone(&model::Session::questionNombre, &model::Session::convertir); });
}

// The number to find is drawn here, within the level's range (at level 8, from 1 to the base's
// maximum), with a generator seeded again at every exercise; the answer field starts empty.
void MainWindow::onExerciseClicked()
{
    ui::randomize();
    const model::Resultat result =
        session_.commencerExercice(model::tirerNombre(session_.bornes(), ui::random));
    if (result.accepte())
        ui_.answerField->clear();
    conclude(result);
}

// Usable whenever the reading exercise is (its button enabled); drawn as that one is.
void MainWindow::onBuildNumberTriggered()
{
    ui::randomize();
    const model::Resultat result =
        session_.commencerConstruction(model::tirerNombre(session_.bornes(), ui::random));
    if (result.accepte())
        ui_.answerField->clear();
    conclude(result);
}

// By "&Voir la réponse" or Enter: in the answer field for a number read; for a number built,
// on the bead area or any control that leaves Enter to the window (see keyPressEvent).
void MainWindow::onAnswerSubmitted()
{
    if (session_.exerciceConstruction()) {
        conclude(session_.verifierConstruction());
        return;
    }
    const QString answer = ui_.answerField->text();
    conclude(session_.repondre(answer.toStdString()), answer);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !(event->modifiers() & ~Qt::KeypadModifier);
    if (enter && session_.exercice() == model::Exercice::Construction) {
        onAnswerSubmitted();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::onAddBeadRequested(int position)
{
    conclude(session_.poserPerle(position));
}

void MainWindow::onTakeBeadRequested(int position)
{
    conclude(session_.retirerPerle(position));
}

void MainWindow::onLevelTriggered(QAction* level)
{
    const auto found = std::find(ui_.levelActions.begin(), ui_.levelActions.end(), level);
    if (found == ui_.levelActions.end())
        return;
    conclude(session_.choisirNiveau(static_cast<int>(found - ui_.levelActions.begin()) + 1));
    emit levelChanged(session_.niveau());
}

void MainWindow::conclude(const model::Resultat& result, const QString& typed,
                          ui::DialogService::Closed next)
{
    draw();
    // Nothing changed: nothing to say, and the focus stays. The drawing above still puts back a
    // control that changed by itself (a disabled box checked from code).
    if (result.genre == model::Resultat::Genre::Inutilisable)
        return;
    // The focus moves before the box opens: the window gives it back to its focus widget when
    // the box closes, so it ends where the session says, as when it moved after the box.
    applyFocus();
    switch (result.genre) {
    case model::Resultat::Genre::Fait:
    case model::Resultat::Genre::Inutilisable:
        if (next)
            next();
        break;
    case model::Resultat::Genre::Refuse:
        dialogs().showMessage(fromUtf8(result.texte), std::move(next));
        break;
    case model::Resultat::Genre::ErreurConversion:
        ui::reportConversionError(dialogs(), typed, std::move(next));
        break;
    }
}

void MainWindow::askUntilDone(model::Question (model::Session::*question)() const,
                              model::Resultat (model::Session::*answer)(std::string_view))
{
    const model::Question asked = (session_.*question)();
    const QString defaultText = fromUtf8(asked.defaut);
    dialogs().inputBox(fromUtf8(asked.titre), fromUtf8(asked.invite), defaultText,
                       [this, question, answer, defaultText](std::optional<QString> typed) {
                           // Annuler gives the command the default text, as if it had been typed.
                           const QString text = typed.value_or(defaultText);
                           const model::Resultat result = (session_.*answer)(text.toStdString());
                           conclude(result, text,
                                    [this, question, answer, again = result.redemander] {
                                        if (again)
                                            askUntilDone(question, answer);
                                    });
                       });
}

// ---- Drawing the session ----

// One drawing writes the whole session, part by part; the parts read only the session.
void MainWindow::draw()
{
    drawUsableCommands();
    drawShownParts();
    drawExerciseRow();
    drawBoxesAndCaptions();
    drawNumber();
    drawEquivalenceRow();
    describeAbacus();
}

// The enabled state of each control, as the session says which commands are usable.
void MainWindow::drawUsableCommands()
{
    const model::Commandes& usable = session_.commandes();
    const std::array<std::pair<QWidget*, bool>, 10> enabled{{
        {ui_.convertButton, usable.convertir},
        {ui_.addButton, usable.ajouter},
        {ui_.removeButton, usable.enlever},
        {ui_.resetButton, usable.raz},
        {ui_.chooseBaseButton, usable.choisirBase},
        {ui_.hideShowButton, usable.cacherVoir},
        {ui_.exerciseButton, usable.exercice},
        {ui_.countersCheckBox, usable.voirCompteurs},
        {ui_.decimalCounterCheckBox, usable.voirCompteurDecimal},
        {ui_.answerField, usable.reponse},
    }};
    for (const auto& [control, on] : enabled)
        control->setEnabled(on);
    beadPad_->setEnabled(usable.perles);
    ui_.buildNumberAction->setEnabled(usable.exercice);
    ui_.levelActions[static_cast<std::size_t>(session_.niveau() - 1)]->setChecked(true);
}

// The readouts, the counters and the column markers in view or not.
void MainWindow::drawShownParts()
{
    const model::Affichage& shown = session_.affichage();
    for (ui::AutoSizeLabel* readout : {ui_.numeralReadout, ui_.numeralReadoutCaption,
                                       ui_.decimalReadoutCaption, ui_.decimalReadout})
        readout->setVisible(shown.lectures);
    for (ui::AutoSizeLabel* counter : ui_.columnCounters)
        counter->setVisible(shown.compteurs);
    ui_.decimalCounter->setVisible(shown.compteurDecimal);
    for (ui::AutoSizeLabel* marker : ui_.columnMarkers)
        marker->setVisible(shown.reperes);
}

// The exercise row: its question, and the answer field unless a number is being built (that
// row holds its question and "&Voir la réponse"), then the verdict once judged.
void MainWindow::drawExerciseRow()
{
    const model::Exercice exercise = session_.exercice();
    const bool exerciseRow = exercise != model::Exercice::Aucun;
    const bool building = session_.exerciceConstruction();
    for (QWidget* control :
         {ui_.questionLabel->widget(), static_cast<QWidget*>(ui_.seeAnswerButton)})
        control->setVisible(exerciseRow);
    for (QWidget* control :
         {static_cast<QWidget*>(ui_.answerField), ui_.answerPromptLabel->widget()})
        control->setVisible(exerciseRow && !building);
    if (exerciseRow)
        ui_.questionLabel->setText(fromUtf8(session_.question()));
    if (exercise == model::Exercice::Verdict)
        ui_.verdictLabel->setText(session_.bravo() ? QStringLiteral("Bravo !")
                                                   : QStringLiteral("Perdu !"));
    ui_.verdictLabel->setVisible(exercise == model::Exercice::Verdict);
}

// The three boxes, set silently (a box answers only the pupil's click), and the caption of the
// button that hides and shows the readouts.
void MainWindow::drawBoxesAndCaptions()
{
    const model::Affichage& shown = session_.affichage();
    {
        const QSignalBlocker counters(ui_.countersCheckBox);
        const QSignalBlocker decimal(ui_.decimalCounterCheckBox);
        const QSignalBlocker equivalences(ui_.equivalencesCheckBox);
        ui_.countersCheckBox->setChecked(shown.compteurs);
        ui_.decimalCounterCheckBox->setChecked(shown.compteurDecimal);
        ui_.equivalencesCheckBox->setChecked(shown.equivalences);
    }
    ui_.hideShowButton->setText(shown.lectures ? hideCaption : showCaption);
}

// The number as the session writes it: in base ten, as its numeral, under each column and as
// each column's beads; and the base's name in the two base labels.
void MainWindow::drawNumber()
{
    const QString number = decimalText(session_.nombre());
    ui_.decimalReadout->setText(number);
    ui_.decimalCounter->setText(number);
    ui_.numeralReadout->setText(fromUtf8(session_.numeralAffiche()));
    const QString baseName =
        session_.baseAffichee() ? fromUtf8(session_.nomBase()) : QStringLiteral("?");
    ui_.baseIndicator->setText(QStringLiteral("Base ") + baseName);
    ui_.numeralReadoutCaption->setText(QStringLiteral("base ") + baseName);

    const model::Chiffres digits = session_.chiffres();
    const std::array<int, nbPositions> beads = session_.perles();
    for (int p = 0; p < nbPositions; ++p) {
        ui_.columnCounters[p]->setText(fromUtf8(digits[static_cast<std::size_t>(p)]));
        for (int r = 0; r < nbRangees; ++r)
            ui_.beads[p][r]->setVisible(r < beads[static_cast<std::size_t>(p)]);
    }
    beadPad_->setBeadCounts(beads);
}

// The row for a carry into position k: "1" above position k is worth the base above position
// k - 1. Every other control of the row is hidden.
void MainWindow::drawEquivalenceRow()
{
    if (session_.baseDeLaRangee() != 0) {
        ui_.placeEquivalenceRow(equivalenceRowTop(session_.baseDeLaRangee()), zoom_->drawnZoom());
        beadPad_->setEquivalenceRowTop(equivalenceRowTop(session_.baseDeLaRangee()));
    }
    const int k = session_.rangeeEquivalence();
    if (k != 0) {
        ui_.equivalenceCounts[k - 1]->setText(decimalText(session_.base()));
        ui_.equivalenceCounts[k]->setText(QStringLiteral("1"));
    }
    for (int p = 0; p < nbPositions; ++p) {
        const bool inRow = k != 0 && (p == k || p == k - 1);
        ui_.equivalenceCounts[p]->setVisible(inRow);
        ui_.equivalenceSquares[p]->setVisible(inRow);
    }
    for (int i = 0; i < nbPositions - 1; ++i)
        ui_.equivalenceSigns[i]->setVisible(i == k - 1);
}

void MainWindow::applyFocus()
{
    // In the order of model::Focus; Inchange has no control.
    const std::array<QWidget*, 6> controls{nullptr,         ui_.addButton,      ui_.hideShowButton,
                                           ui_.answerField, ui_.exerciseButton, beadPad_};
    if (QWidget* control = controls[static_cast<std::size_t>(session_.focus())])
        control->setFocus();
}

void MainWindow::describeAbacus()
{
    AbacusPicture picture;
    picture.baseName = fromUtf8(session_.nomBase());
    picture.beads = session_.perles();
    if (const int k = session_.rangeeEquivalence())
        picture.equivalences.push_back({k, QStringLiteral("1"), decimalText(session_.base())});
    // Most commands leave the picture as it was described: the texts are not rebuilt then.
    if (described_ && picture == *described_)
        return;
    for (int p = 0; p < nbPositions; ++p) {
        if (!described_ || picture.beads[p] != described_->beads[p])
            ui_.columnCounters[p]->setAccessibleDescription(
                counterDescription(p, picture.beads[p]));
    }
    ui_.client->setAccessibleDescription(abacusDescription(picture));
    described_ = std::move(picture);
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
