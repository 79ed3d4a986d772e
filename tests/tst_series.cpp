// A series of exercises in the real window: started from the right-click menu or Alt+S, run to
// its score window with the mouse and with the keyboard alone, stopped early by Escape, started
// again by "Recommencer", the start dialog itself, and the score window at the zoom. The rules
// of a series (its kinds, position, score and list, the commands locked between exercises) are
// tested on the session alone, in tst_session.

#include "Designed.h"
#include "Fonts.h"
#include "Screen.h"
#include "Zoom.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScreen>

using namespace screen;

namespace {

QDialog* scoreWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("SerieTerminee") && top->isVisible())
            return qobject_cast<QDialog*>(top);
    return nullptr;
}

QString labelText(const QWidget* window, const QString& name)
{
    const auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none %1>").arg(name);
}

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// The numbers the series draws: exercise i asks drawn(i) (the draw returns drawn(i) - 1).
int drawn(int i)
{
    return 3 + (i * 7) % 11;
}

// Exercise i (from 1) is answered wrong when i is a multiple of 3.
bool answeredRight(int i)
{
    return i % 3 != 0;
}

enum class Kind { Reading, Building, Both };

bool buildingAt(Kind kind, int i)
{
    return kind == Kind::Building || (kind == Kind::Both && i % 2 == 0);
}

// Opens the right-click menu and clicks `action` in it.
void chooseInTheMenu(const MainWindowControls& w, QAction* action)
{
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(200, 330),
                                 w.client->mapToGlobal(QPoint(200, 330)));
    QApplication::sendEvent(w.client, &rightClick);
    QVERIFY(QTest::qWaitForWindowExposed(w.contextMenu));
    QTest::mouseClick(w.contextMenu, Qt::LeftButton, {},
                      w.contextMenu->actionGeometry(action).center());
    QTRY_VERIFY(!w.contextMenu->isVisible());
}

// Starts a series as the pupil does: "mouse" through the menu, "keys" with Alt+S; the start
// dialog is answered through the seam with `kind` and the length's place (0: 5, 1: 10, 2: 20).
void startSeries(MainWindowFixture& f, const QString& input, int kind, int length)
{
    const MainWindowControls& w = f.controls();
    f.dialogs().choiceAnswers.push_back(std::vector<int>{kind, length});
    if (input == QLatin1String("mouse"))
        chooseInTheMenu(w, w.seriesAction);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(f.dialogs().settled());
    QVERIFY(f.session().serieEnCours());
}

// Answers the exercise in the row: a number read typed in the field, a number built with the
// add button or the keys on the bead area; judged by the button or by Enter.
void answer(const MainWindowControls& w, const QString& input, bool building, int asked, bool right)
{
    if (building) {
        const int beads = right ? asked : asked - 1;
        if (input == QLatin1String("mouse")) {
            for (int b = 0; b < beads; ++b)
                click(w.addButton);
            click(w.seeAnswerButton);
        } else {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.beadPad));
            for (int b = 0; b < beads; ++b)
                QTest::keyClick(w.beadPad, Qt::Key_Up);
            QTest::keyClick(w.beadPad, Qt::Key_Return);
        }
        return;
    }
    const QString typed = QString::number(right ? asked : asked + 1);
    if (input == QLatin1String("mouse")) {
        QTest::mouseClick(w.answerField, Qt::LeftButton);
        QTest::keyClicks(w.answerField, typed);
        click(w.seeAnswerButton);
        return;
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.answerField));
    QTest::keyClicks(w.answerField, typed);
    QTest::keyClick(w.answerField, Qt::Key_Return);
}

} // namespace

class TestSeries : public QObject
{
    Q_OBJECT
private slots:
    void aSeriesOfTenRunsToItsScoreWindow_data();
    void aSeriesOfTenRunsToItsScoreWindow();
    void escapeStopsTheSeriesWithTheScoreSoFar_data();
    void escapeStopsTheSeriesWithTheScoreSoFar();
    void recommencerStartsASeriesOfTheSameKind();
    void theStartDialogShowsTheBaseAndLevelAndChoosesKindAndLength();
    void theScoreWindowFollowsTheZoomAndStaysOnScreen();
    void enterWhereNoButtonTakesItGivesTheNextExercise();
    void inFullScreenEscapeFirstLeavesItThenStopsTheSeries();
    void withoutASeriesNothingOfItIsShown();
};

void TestSeries::aSeriesOfTenRunsToItsScoreWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("input");
    for (const QString& input : {QStringLiteral("mouse"), QStringLiteral("keys")})
        for (const int kind : {0, 1, 2})
            QTest::addRow("%s, %s",
                          kind == 0   ? "reading"
                          : kind == 1 ? "building"
                                      : "both",
                          qPrintable(input))
                << kind << input;
}

// Ten exercises, every third one answered wrong; between them the position, "Suivant" with the
// focus and the locked commands; at the end the score window lists what was answered, and
// "Fermer" (a click, or Escape) goes back with every command usable.
void TestSeries::aSeriesOfTenRunsToItsScoreWindow()
{
    QFETCH(int, kind);
    QFETCH(QString, input);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(drawn(1) - 1);
    startSeries(f, input, kind, 1);
    int right = 0;
    for (int i = 1; i <= 10; ++i) {
        const bool building = buildingAt(Kind(kind), i);
        QCOMPARE(f.session().exerciceConstruction(), building);
        QCOMPARE(building ? f.session().nombreDemande() : f.session().nombre(), drawn(i));
        QVERIFY(w.seriesPositionLabel->isVisible());
        QCOMPARE(w.seriesPositionLabel->text(), QStringLiteral("Exercice %1 sur 10").arg(i));
        QVERIFY(!w.nextButton->isVisible());
        answer(w, input, building, drawn(i), answeredRight(i));
        right += answeredRight(i) ? 1 : 0;
        QVERIFY(w.verdictLabel->isVisible());
        QCOMPARE(w.verdictLabel->text(),
                 answeredRight(i) ? QStringLiteral("Bravo !") : QStringLiteral("Perdu !"));
        // Between two exercises: "Suivant" has the focus; what the exercise locked stays locked.
        QVERIFY(w.nextButton->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.nextButton));
        const QList<QWidget*> lockedControls{
            w.addButton,      w.removeButton,     w.resetButton,
            w.convertButton,  w.chooseBaseButton, w.hideShowButton,
            w.exerciseButton, w.countersCheckBox, w.decimalCounterCheckBox,
            w.beadPad};
        for (QWidget* locked : lockedControls)
            QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
        QVERIFY(!w.seeAnswerButton->isEnabled());
        QVERIFY(!w.buildNumberAction->isEnabled() && !w.seriesAction->isEnabled());
        QVERIFY(!w.levelMenu->menuAction()->isEnabled());
        QVERIFY(w.stopSeriesAction->isVisible());
        COMPARE_DRAWING(w);
        f.fixDraw(drawn(i + 1) - 1);
        if (input == QLatin1String("mouse"))
            click(w.nextButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QDialog* score = scoreWindow();
    QVERIFY(score);
    QVERIFY(QTest::qWaitForWindowExposed(score));
    QCOMPARE(score->windowTitle(), QStringLiteral("S\u00e9rie termin\u00e9e"));
    QCOMPARE(labelText(score, QStringLiteral("score")),
             QStringLiteral("%1 bonnes r\u00e9ponses sur 10").arg(right));
    QCOMPARE(accessibleName(score->findChild<QLabel*>(QStringLiteral("score"))),
             labelText(score, QStringLiteral("score")));
    QVERIFY(!score->findChild<QLabel*>(QStringLiteral("arret"))->isVisible());
    QCOMPARE(score->accessibleDescription(), labelText(score, QStringLiteral("score")));
    QCOMPARE(score->findChild<QLabel*>(QStringLiteral("numero3"))->accessibleDescription(),
             QStringLiteral("Exercice 3 : %1, bonne r\u00e9ponse %2, r\u00e9ponse %3, faux")
                 .arg(buildingAt(Kind(kind), 3) ? QStringLiteral("Construire le nombre")
                                                : QStringLiteral("Lire le boulier"))
                 .arg(drawn(3))
                 .arg(buildingAt(Kind(kind), 3) ? drawn(3) - 1 : drawn(3) + 1));
    for (int i = 1; i <= 10; ++i) {
        const bool building = buildingAt(Kind(kind), i);
        const QString n = QString::number(i);
        QCOMPARE(labelText(score, QStringLiteral("numero") + n), n);
        QCOMPARE(labelText(score, QStringLiteral("genre") + n),
                 building ? QStringLiteral("Construire le nombre")
                          : QStringLiteral("Lire le boulier"));
        QCOMPARE(labelText(score, QStringLiteral("attendu") + n), QString::number(drawn(i)));
        const int given = answeredRight(i) ? drawn(i) : building ? drawn(i) - 1 : drawn(i) + 1;
        QCOMPARE(labelText(score, QStringLiteral("reponse") + n), QString::number(given));
        QCOMPARE(labelText(score, QStringLiteral("resultat") + n),
                 answeredRight(i) ? QStringLiteral("juste") : QStringLiteral("faux"));
    }
    QVERIFY(!f.session().serieEnCours());
    QVERIFY(!w.seriesPositionLabel->isVisible() && !w.nextButton->isVisible());
    if (input == QLatin1String("mouse"))
        click(score->findChild<QPushButton*>(QStringLiteral("fermer")));
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!scoreWindow());
    QVERIFY(w.addButton->isEnabled() && w.exerciseButton->isEnabled() &&
            w.seriesAction->isEnabled() && w.chooseBaseButton->isEnabled());
    COMPARE_DRAWING(w);
}

void TestSeries::escapeStopsTheSeriesWithTheScoreSoFar_data()
{
    QTest::addColumn<bool>("afterVerdict");
    QTest::newRow("while an answer is awaited") << false;
    QTest::newRow("after a verdict") << true;
}

// Two exercises judged, the third waiting or judged: Escape ends the series, the score and the
// list give what was judged, and the window says the series was stopped.
void TestSeries::escapeStopsTheSeriesWithTheScoreSoFar()
{
    QFETCH(bool, afterVerdict);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(4);
    startSeries(f, QStringLiteral("keys"), 0, 0);
    for (int i = 1; i <= (afterVerdict ? 3 : 2); ++i) {
        answer(w, QStringLiteral("keys"), false, 5, i != 2);
        if (i < 3 || !afterVerdict)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(w.seriesPositionLabel->text(), QStringLiteral("Exercice 3 sur 5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QDialog* score = scoreWindow();
    QVERIFY(score);
    const int judged = afterVerdict ? 3 : 2;
    QCOMPARE(labelText(score, QStringLiteral("score")),
             QStringLiteral("%1 bonne%2 r\u00e9ponse%2 sur %3")
                 .arg(judged - 1)
                 .arg(judged - 1 > 1 ? QStringLiteral("s") : QString())
                 .arg(judged));
    QCOMPARE(labelText(score, QStringLiteral("arret")),
             QStringLiteral("S\u00e9rie arr\u00eat\u00e9e : %1 exercices faits sur 5").arg(judged));
    QVERIFY(score->findChild<QLabel*>(QStringLiteral("arret"))->isVisible());
    QCOMPARE(labelText(score, QStringLiteral("resultat2")), QStringLiteral("faux"));
    QVERIFY(!score->findChild<QLabel*>(QStringLiteral("numero%1").arg(judged + 1)));
    QVERIFY(!f.session().serieEnCours());
    score->close();
    // The abacus is back to the single exercises' rules: Escape no longer does anything.
    QVERIFY(w.exerciseButton->isEnabled() && w.addButton->isEnabled());
    QVERIFY(!w.stopSeriesAction->isVisible());
    COMPARE_DRAWING(w);
}

// "Recommencer" closes the score window and starts the same kind and length afresh.
void TestSeries::recommencerStartsASeriesOfTheSameKind()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(3);
    f.fixDraw(6);
    startSeries(f, QStringLiteral("mouse"), 1, 2);
    answer(w, QStringLiteral("mouse"), true, 7, true);
    chooseInTheMenu(w, w.stopSeriesAction);
    QDialog* score = scoreWindow();
    QVERIFY(score);
    QCOMPARE(labelText(score, QStringLiteral("score")),
             QStringLiteral("1 bonne r\u00e9ponse sur 1"));
    QCOMPARE(labelText(score, QStringLiteral("attendu1")), QStringLiteral("7"));
    click(score->findChild<QPushButton*>(QStringLiteral("recommencer")));
    QTRY_VERIFY(!scoreWindow());
    QVERIFY(f.session().serieEnCours());
    QCOMPARE(f.session().serie().genre, model::GenreSerie::Construction);
    QCOMPARE(f.session().serie().longueur, 20);
    QCOMPARE(f.session().serie().exercices.size(), std::size_t(1));
    QCOMPARE(w.seriesPositionLabel->text(), QStringLiteral("Exercice 1 sur 20"));
    QCOMPARE(f.session().base(), 3);
    COMPARE_DRAWING(w);
}

// The real dialog: the base and the level as they are, the last kind and length offered; its
// options chosen by a click and by their letters, "Commencer" by Enter.
void TestSeries::theStartDialogShowsTheBaseAndLevelAndChoosesKindAndLength()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.window().setLevel(4);
    ui::setDialogService(nullptr);
    QTest::keyClick(w.addButton, Qt::Key_S, Qt::AltModifier);
    QWidget* modal = nullptr;
    QTRY_VERIFY((modal = QApplication::activeModalWidget()) != nullptr);
    auto* dialog = qobject_cast<ui::OptionsDialog*>(modal);
    QVERIFY(dialog);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("S\u00e9rie d'exercices"));
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("Base deux, niveau : 4 colonnes")),
             qPrintable(texts.join('|')));
    QCOMPARE(dialog->chosen(), (std::vector<int>{0, 1}));
    click(dialog->findChild<QPushButton*>(QStringLiteral("choix0_1")));
    // A letter presses its option after a short animation.
    QTest::keyClick(dialog, Qt::Key_2, Qt::AltModifier);
    QTRY_COMPARE(dialog->chosen(), (std::vector<int>{1, 2}));
    QTest::keyClick(dialog, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(dialog->chosen(), (std::vector<int>{2, 2}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(f.session().serieEnCours());
    QCOMPARE(f.session().serie().genre, model::GenreSerie::Alternee);
    QCOMPARE(f.session().serie().longueur, 20);
    QCOMPARE(f.session().niveau(), 4);
    QVERIFY(f.session().nombre() >= 1 && f.session().nombre() <= 15);
    // The window is active again once the dialog has gone (as the desktop makes it): Escape
    // stops the series, then Annuler starts nothing, and the dialog offers the last choice.
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(scoreWindow());
    scoreWindow()->close();
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window));
    QTest::keyClick(w.exerciseButton, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY((dialog = qobject_cast<ui::OptionsDialog*>(QApplication::activeModalWidget())));
    QCOMPARE(dialog->chosen(), (std::vector<int>{2, 2}));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!f.session().serieEnCours());
}

// Opened at 200 % with twenty rows, the score window is drawn in the dialogs' font at that
// zoom and stands wholly on the screen; a new zoom redraws it.
void TestSeries::theScoreWindowFollowsTheZoomAndStaysOnScreen()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.window().setZoom(2.0);
    f.chooseBase(10);
    f.fixDraw(0);
    startSeries(f, QStringLiteral("keys"), 0, 2);
    for (int i = 1; i <= 20; ++i) {
        answer(w, QStringLiteral("keys"), false, 1, i % 2 == 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QDialog* score = scoreWindow();
    QVERIFY(score);
    QVERIFY(QTest::qWaitForWindowExposed(score));
    QCOMPARE(labelText(score, QStringLiteral("score")),
             QStringLiteral("10 bonnes r\u00e9ponses sur 20"));
    QCOMPARE(labelText(score, QStringLiteral("numero20")), QStringLiteral("20"));
    auto* row = score->findChild<QLabel*>(QStringLiteral("genre20"));
    QCOMPARE(row->font().pixelSize(), ui::dialogFont(2.0).pixelSize());
    const QRect screen = w.window->screen()->availableGeometry();
    QVERIFY2(screen.contains(score->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(score->frameGeometry().x())
                            .arg(score->frameGeometry().y())
                            .arg(score->frameGeometry().width())
                            .arg(score->frameGeometry().height())));
    const QSize atTwo = score->size();
    f.window().setZoom(1.0);
    QTRY_COMPARE(row->font().pixelSize(), ui::dialogFont(1.0).pixelSize());
    QVERIFY(score->width() < atTwo.width());
    QVERIFY(screen.contains(score->frameGeometry()));
    score->close();
}

// After a verdict the focus may go elsewhere with Tab: on the equivalences' box, which leaves
// Enter to the window, Enter still gives the next exercise; Space there only ticks the box.
void TestSeries::enterWhereNoButtonTakesItGivesTheNextExercise()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(5);
    startSeries(f, QStringLiteral("keys"), 2, 0);
    answer(w, QStringLiteral("keys"), false, 6, true);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.nextButton));
    w.equivalencesCheckBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.equivalencesCheckBox, Qt::Key_Space);
    QVERIFY(!w.equivalencesCheckBox->isChecked());
    QCOMPARE(f.session().serie().exercices.size(), std::size_t(1));
    QTest::keyClick(w.equivalencesCheckBox, Qt::Key_Return);
    QCOMPARE(f.session().serie().exercices.size(), std::size_t(2));
    QVERIFY(f.session().exerciceConstruction());
    QCOMPARE(w.seriesPositionLabel->text(), QStringLiteral("Exercice 2 sur 5"));
    COMPARE_DRAWING(w);
}

// F11 draws the series' controls at the full screen's zoom, in their designed places; Escape is
// full screen's first, then the series'.
void TestSeries::inFullScreenEscapeFirstLeavesItThenStopsTheSeries()
{
    MainWindowFixture f;
    forms::MainWindow& window = f.window();
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(2);
    startSeries(f, QStringLiteral("keys"), 0, 1);
    answer(w, QStringLiteral("keys"), false, 3, true);
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(window.isFullScreen());
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const double zoom = window.zoomOwner().drawnZoom();
    QVERIFY(zoom > 1.0);
    const QRect next = layout::rect(layout::designed::nextButton);
    QCOMPARE(w.nextButton->geometry(), ui::scaled(next, zoom));
    QCOMPARE(w.seriesPositionLabel->x(), ui::scaled(layout::designed::seriesPosition.edge, zoom));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window.zoomOwner().isFullScreen());
    QVERIFY(f.session().serieEnCours());
    QVERIFY(!scoreWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f.session().serieEnCours());
    QDialog* score = scoreWindow();
    QVERIFY(score);
    QCOMPARE(labelText(score, QStringLiteral("score")),
             QStringLiteral("1 bonne r\u00e9ponse sur 1"));
    score->close();
}

// Until a series starts, its position, "Suivant" and "Arrêter la série" are hidden, Escape and
// Enter do what they did, and the single exercise runs as before.
void TestSeries::withoutASeriesNothingOfItIsShown()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(8);
    click(w.exerciseButton);
    QTest::keyClick(w.answerField, Qt::Key_Escape);
    QCOMPARE(f.session().exercice(), model::Exercice::AttenteReponse);
    QTest::keyClicks(w.answerField, QStringLiteral("9"));
    QTest::keyClick(w.answerField, Qt::Key_Return);
    QCOMPARE(w.verdictLabel->text(), QStringLiteral("Bravo !"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.exerciseButton));
    QVERIFY(!w.seriesPositionLabel->isVisible() && !w.nextButton->isVisible());
    QVERIFY(!w.stopSeriesAction->isVisible() && w.seriesAction->isEnabled());
    QVERIFY(w.addButton->isEnabled());
    QVERIFY(!scoreWindow());
    COMPARE_DRAWING(w);
}

QTEST_MAIN(TestSeries)
#include "tst_series.moc"
