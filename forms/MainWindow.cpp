#include "MainWindow.h"

#include "Accessibility.h"
#include "AuthorWindow.h"
#include "BeadPad.h"
#include "Dialogs.h"
#include "NumberPad.h"
#include "SeriesScoreWindow.h"
#include "Services.h"
#include "Sheet.h"
#include "SheetDialog.h"
#include "Touch.h"
#include "WindowZoom.h"
#include "Zoom.h"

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
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWindow>
#if QT_CONFIG(scrollarea)
#include <QScrollArea>
#endif

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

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
    realDialogs_.followPad([this] { return padWanted(); });
    connect(zoom_, &WindowZoom::zoomChosen, this, &MainWindow::zoomChosen);
    // Over the bead places, first in the keyboard order after the display boxes.
    beadPad_ = new BeadPad(ui_.client, [this] { return zoom_->drawnZoom(); });
    QWidget::setTabOrder(ui_.equivalencesCheckBox, beadPad_);
    QWidget::setTabOrder(beadPad_, ui_.addButton);
    announcer_ = new Announcer(this);
    connect(this, &MainWindow::announced, announcer_, &Announcer::say);
    connectHandlers();
#ifndef Q_OS_WASM
    // A finger held on any control opens the menu, as on the beads (which take the finger
    // themselves). The page installs its own for the browser.
    new ui::LongPress(this, QGuiApplication::styleHints()->mousePressAndHoldInterval());
#endif
    draw();
    ui_.chooseBaseButton->setFocus();
    // Every press reaches the application first: a touch on any control, the bead area, a menu
    // or a box is seen, whichever widget takes it.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::setLevel(int level)
{
    session_.choisirNiveau(model::niveauValide(level) ? level : model::niveauParDefaut);
    draw();
}

void MainWindow::setNumberPadChosen(bool on)
{
    padChosen_ = on;
    ui_.numberPadAction->setChecked(on);
}

void MainWindow::setTouchScreen(bool on)
{
    touchScreen_ = on;
}

bool MainWindow::padWanted() const
{
    return padChosen_ || touchScreen_ || lastPressByTouch_;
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
    if (scoreWindow_)
        scoreWindow_->setZoom(zoom_->drawnZoom());
    drawAnswerPad();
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
    const std::array<std::pair<QAbstractButton*, Handler>, 5> clicks{{
        {ui_.chooseBaseButton, &MainWindow::onChooseBaseClicked},
        {ui_.convertButton, &MainWindow::onConvertClicked},
        {ui_.exerciseButton, &MainWindow::onExerciseClicked},
        {ui_.seeAnswerButton, &MainWindow::onAnswerSubmitted},
        {ui_.nextButton, &MainWindow::onNextClicked},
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
    connect(ui_.authorPicture, &ui::PictureBox::clicked, this, &MainWindow::onPictureClicked);
    connect(ui_.helpAction, &QAction::triggered, this, &MainWindow::onHelpTriggered);
    connect(ui_.buildNumberAction, &QAction::triggered, this, &MainWindow::onBuildNumberTriggered);
    connect(ui_.seriesAction, &QAction::triggered, this, &MainWindow::onSeriesTriggered);
    connect(ui_.stopSeriesAction, &QAction::triggered, this, &MainWindow::onStopSeriesTriggered);
    connect(ui_.levelActions.front()->actionGroup(), &QActionGroup::triggered, this,
            &MainWindow::onLevelTriggered);
    connect(ui_.printSheetAction, &QAction::triggered, this, &MainWindow::onPrintSheetTriggered);
    connect(ui_.numberPadAction, &QAction::toggled, this, &MainWindow::onNumberPadToggled);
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
    if (result.accepte()) {
        ui_.answerField->clear();
        answerPadOpen_ = padWanted();
    }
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
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain;
    if (enter && session_.exercice() == model::Exercice::Construction) {
        onAnswerSubmitted();
        event->accept();
        return;
    }
    if (enter && session_.serieEnCours() && session_.suivantAttendu()) {
        onNextClicked();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && plain && session_.serieEnCours()) {
        onStopSeriesTriggered();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- A series of exercises ----

// The kind and length offered are the last series' (10 the first time); the base and the level
// are shown, and stay as they are.
void MainWindow::onSeriesTriggered()
{
    if (!session_.commandes().exercice || session_.serieEnCours())
        return;
    const model::Serie& last = session_.serie();
    const auto& lengths = model::longueursSerie;
    const auto length = std::find(lengths.begin(), lengths.end(), last.longueur);
    const std::vector<ui::DialogService::Choice> choices{
        {QStringLiteral("Exercices :"),
         {QStringLiteral("&Lire le boulier"), QStringLiteral("&Construire le nombre"),
          QStringLiteral("Les &deux")},
         static_cast<int>(last.genre)},
        {QStringLiteral("Nombre d'exercices :"),
         {QStringLiteral("&5"), QStringLiteral("1&0"), QStringLiteral("&20")},
         length == lengths.end() ? 1 : static_cast<int>(length - lengths.begin())}};
    const int level = session_.niveau();
    const QString text = QStringLiteral("Base %1, niveau : %2 colonne%3")
                             .arg(fromUtf8(session_.nomBase()))
                             .arg(level)
                             .arg(level > 1 ? QStringLiteral("s") : QString());
    dialogs().chooseOptions(
        QStringLiteral("S\u00e9rie d'exercices"), text, choices, QStringLiteral("Commencer"),
        [this](std::optional<std::vector<int>> chosen) {
            if (!chosen || chosen->size() != 2)
                return;
            const int kind = std::clamp((*chosen)[0], 0, 2);
            const int length = std::clamp((*chosen)[1], 0, 2);
            startSeries(static_cast<model::GenreSerie>(kind),
                        model::longueursSerie[static_cast<std::size_t>(length)]);
        });
}

void MainWindow::startSeries(model::GenreSerie kind, int length)
{
    const model::Resultat result = session_.commencerSerie(kind, length);
    if (!result.accepte()) {
        conclude(result);
        return;
    }
    onNextClicked();
}

// The next number is drawn as a single exercise's is; after the last verdict the series ends
// with its score window.
void MainWindow::onNextClicked()
{
    ui::randomize();
    const model::Resultat result =
        session_.exerciceSuivant(model::tirerNombre(session_.bornes(), ui::random));
    if (result.accepte()) {
        ui_.answerField->clear();
        // Each exercise of the series gets the pad as a single one does.
        answerPadOpen_ = padWanted();
    }
    conclude(result);
    if (result.accepte() && !session_.serieEnCours())
        showScore();
}

void MainWindow::onStopSeriesTriggered()
{
    const model::Resultat result = session_.arreterSerie();
    conclude(result);
    if (result.accepte())
        showScore();
}

void MainWindow::showScore()
{
    if (!scoreWindow_) {
        scoreWindow_ = std::make_unique<SeriesScoreWindow>();
        scoreWindow_->setZoom(zoom_->drawnZoom());
        connect(scoreWindow_.get(), &SeriesScoreWindow::restartRequested, this,
                [this] { startSeries(session_.serie().genre, session_.serie().longueur); });
    }
    scoreWindow_->showFor(session_, this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press synthesized from a touch, or made by a finger on a touch screen.
        if (event->spontaneous()) {
            const auto* press = static_cast<QMouseEvent*>(event);
            lastPressByTouch_ = press->source() != Qt::MouseEventNotSynthesized ||
                                (press->device() &&
                                 press->device()->type() == QInputDevice::DeviceType::TouchScreen);
        }
        break;
    case QEvent::TouchBegin:
        if (event->spontaneous())
            if (const QInputDevice* device = static_cast<QTouchEvent*>(event)->device())
                lastPressByTouch_ = device->type() == QInputDevice::DeviceType::TouchScreen;
        break;
    case QEvent::KeyPress:
        // Return in the answer field is the answer's alone: it goes no further, to the window,
        // where it would give a series' next exercise at once.
        if (watched == ui_.answerField) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onAnswerSubmitted();
                return true;
            }
        }
        if (event->spontaneous())
            lastPressByTouch_ = false;
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == this && answerPad_ && answerPad_->isVisible())
            placeAnswerPad();
        break;
    case QEvent::WindowActivate:
        // A platform that activates every window it shows gives the keyboard back to the
        // answer field.
        if (watched == answerPad_ && answerPad_)
            QMetaObject::invokeMethod(this, &QWidget::activateWindow, Qt::QueuedConnection);
        // A platform that raises the window it activates (the browser's, as a dialog closes)
        // would bury the pad under it: the pad comes back on top.
        if (watched == this && answerPad_ && answerPad_->isVisible())
            QMetaObject::invokeMethod(answerPad_, &QWidget::raise, Qt::QueuedConnection);
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == this)
            QMetaObject::invokeMethod(this, &MainWindow::drawAnswerPad, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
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

void MainWindow::onPrintSheetTriggered()
{
    model::ChoixFiche proposed = lastSheet_;
    proposed.base = session_.base();
    proposed.niveau = session_.niveau();
    proposed.code = model::codeMin + static_cast<std::uint32_t>(ui::random(int(model::codeMax)));
    auto* dialog = new SheetDialog(proposed, zoom_->drawnZoom());
    // The dialogs have no parent, so that they are centred on the screen: their answers reach
    // the window only while it is there.
    dialog->ask([window = QPointer<MainWindow>(this)](std::optional<model::ChoixFiche> chosen) {
        if (!window || !chosen)
            return;
        window->lastSheet_ = *chosen;
        ui::saveDocument(sheetPdf(model::composerFiche(*chosen)),
                         QStringLiteral("fiche-tarvelio-base-%1.pdf").arg(chosen->base),
                         QStringLiteral("Enregistrer la fiche"),
                         QStringLiteral("Documents PDF (*.pdf)"),
                         [window](const QString& path, ui::SaveOutcome outcome) {
                             if (window)
                                 window->onSheetSaved(path, outcome);
                         });
    });
}

void MainWindow::onSheetSaved(const QString& path, ui::SaveOutcome outcome)
{
    const QString shown = QStringLiteral("« %1 »").arg(QDir::toNativeSeparators(path));
    if (outcome == ui::SaveOutcome::Failed)
        dialogs().showMessage(QStringLiteral("Impossible d'écrire la fiche %1 !").arg(shown), {});
    else if (outcome == ui::SaveOutcome::Placed)
        dialogs().showMessage(QStringLiteral("La fiche est enregistrée dans %1.").arg(shown), {});
}

void MainWindow::onNumberPadToggled(bool on)
{
    if (on == padChosen_)
        return;
    padChosen_ = on;
    // An answer awaited gets the pad, or loses it, at once.
    answerPadOpen_ = on || touchScreen_;
    drawAnswerPad();
    emit numberPadChanged(on);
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
    if (const QString text = announcement(session_, result); !text.isEmpty())
        emit announced(text);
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
    drawAnswerPad();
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
    ui_.seriesAction->setEnabled(usable.exercice);
    ui_.stopSeriesAction->setVisible(session_.serieEnCours());
    ui_.seeAnswerButton->setEnabled(!session_.verdictFige());
    ui_.levelMenu->menuAction()->setEnabled(!session_.serieEnCours());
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
    const QString position = fromUtf8(session_.positionSerie());
    if (!position.isEmpty())
        ui_.seriesPositionLabel->setText(position);
    ui_.seriesPositionLabel->setVisible(!position.isEmpty());
    ui_.nextButton->setVisible(session_.serieEnCours() && session_.suivantAttendu());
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

void MainWindow::drawAnswerPad()
{
    const bool shown =
        answerPadOpen_ && isVisible() && session_.exercice() == model::Exercice::AttenteReponse;
    if (!shown) {
        if (answerPad_)
            answerPad_->hide();
        return;
    }
    if (!answerPad_) {
        answerPad_ = new ui::NumberPad(ui_.answerField, zoom_->drawnZoom(), this);
        answerPad_->setObjectName(QStringLiteral("answerPad"));
        // A small window of its own that never takes the keyboard from the answer field.
        answerPad_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint |
                                   Qt::WindowDoesNotAcceptFocus);
        answerPad_->setAttribute(Qt::WA_ShowWithoutActivating);
        answerPad_->setAutoFillBackground(true);
        // Enter in the answer field, as the keyboard's: the answer goes to the session.
        answerPad_->addEnterKey(QStringLiteral("Valider"));
    }
    answerPad_->setZoom(zoom_->drawnZoom());
    answerPad_->adjustSize();
    placeAnswerPad();
    answerPad_->show();
}

// Under the answer row, when the screen has room there, else over the right-hand commands
// (which wait with the row) just above the row, so that the abacus stays in view; wholly on the
// screen in every case.
void MainWindow::placeAnswerPad()
{
    const double zoom = zoom_->drawnZoom();
    const QSize size = answerPad_->size();
    const int gap = ui::scaled(4, zoom);
    const QRect field(ui_.answerField->mapToGlobal(QPoint(0, 0)), ui_.answerField->size());
    const QRect client(ui_.client->mapToGlobal(QPoint(0, 0)), ui_.client->size());
    const QRect room = screen() ? screen()->availableGeometry() : QRect();
    QRect place(QPoint(field.left(), field.bottom() + 1 + gap), size);
    if (room.isValid() && !room.contains(place))
        place.moveTopLeft(
            QPoint(client.right() + 1 - gap - size.width(), field.top() - gap - size.height()));
    if (room.isValid()) {
        place.moveLeft(
            std::max(room.left(), std::min(place.left(), room.right() + 1 - size.width())));
        place.moveTop(
            std::max(room.top(), std::min(place.top(), room.bottom() + 1 - size.height())));
    }
    answerPad_->move(place.topLeft());
}

void MainWindow::applyFocus()
{
    // In the order of model::Focus; Inchange has no control.
    const std::array<QWidget*, 7> controls{nullptr,         ui_.addButton,      ui_.hideShowButton,
                                           ui_.answerField, ui_.exerciseButton, beadPad_,
                                           ui_.nextButton};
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
