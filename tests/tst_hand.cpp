// Beads placed by hand, the exercise that builds a number and the level, in the real main
// window with real input: clicks at 100 % and 200 % on the bead places, the keys, the exercise
// built and judged, and the context menu by a right click and by a long press of a finger.

#include "Colors.h"
#include "Designed.h"
#include "Fixture.h"
#include "Screen.h"
#include "Services.h"
#include "WindowZoom.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleHints>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Designed bead place of position p, row r (0 = bottom).
QRect designedPlace(int p, int r)
{
    return layout::beadPlace(p, r);
}

// Where a designed point of the client area is in the window, at the zoom it is drawn at.
QPoint inWindow(const MainWindowControls& w, QPoint designed)
{
    const double zoom = w.window->zoomOwner().drawnZoom();
    const QPoint zoomed(int(std::lround(designed.x() * zoom)),
                        int(std::lround(designed.y() * zoom)));
    return w.client->mapTo(w.window, zoomed);
}

void clickAt(const MainWindowControls& w, QPoint designed)
{
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, inWindow(w, designed));
}

// Two clicks at designed points of the client area, the second pressed `gap` ms after the
// first, as the desktop stamps them: quick and near, the second press is a double click.
void twoClicks(const MainWindowControls& w, QPoint first, QPoint second, int gap)
{
    QWindow* window = w.window->windowHandle();
    const int start = QTest::lastMouseTimestamp + 1000;
    for (const auto& [designed, time] : {std::pair{first, start}, std::pair{second, start + gap}}) {
        const QPoint local = inWindow(w, designed);
        const QPoint global = window->mapToGlobal(local);
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, time);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, time);
        QApplication::processEvents();
    }
    QTest::lastMouseTimestamp = start + gap + 1000;
}

enum class Spot { EmptyPlace, TopBead, AboveFull };
enum class Second { DoubleClick, Quick, Slow };
enum class Focus { Beads, AddButton, SeeAnswer };

// The letter after the single "&" of a caption, in upper case; none without one.
QChar mnemonicLetter(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toUpper();
        ++i; // "&&" writes an ampersand
    }
    return {};
}

// The caption of a menu's item, a submenu's item included.
QString caption(const QAction* action)
{
    return action->menu() ? action->menu()->title() : action->text();
}

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(widget);
    return i ? i->text(QAccessible::Name) : QString();
}

} // namespace

Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(Second)
Q_DECLARE_METATYPE(Focus)

class TestHand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clickOnABeadPlaceAddsOrTakesABead_data();
    void clickOnABeadPlaceAddsOrTakesABead();
    void secondQuickClickOnTheSamePlaceDoesAsTheFirst_data();
    void secondQuickClickOnTheSamePlaceDoesAsTheFirst();
    void refusedBeadIsToldAndChangesNothing();
    void aBeadsCarryRowGoesWithTheNextUnit();
    void keysChooseAColumnAndAddOrTakeItsBeads();
    void focusFrameLeavesTheRowTheBeadsAndTheCounterClear_data();
    void focusFrameLeavesTheRowTheBeadsAndTheCounterClear();
    void beadsCannotBeTouchedWhileANumberIsRead();
    void numberBuiltIsJudged_data();
    void numberBuiltIsJudged();
    void enterDuringABuildPressesTheFocusedButton_data();
    void enterDuringABuildPressesTheFocusedButton();
    void menuByRightClickStartsTheExerciseAndChoosesTheLevel();
    void longPressOnTheBeadsOpensTheMenu();
    void fingerThatOpenedTheMenuChoosesNothing_data();
    void fingerThatOpenedTheMenuChoosesNothing();
    void everyMenuItemHasItsOwnLetterThatChoosesIt();

private:
    std::unique_ptr<QPointingDevice> touchScreen_;
};

void TestHand::initTestCase()
{
    touchScreen_.reset(QTest::createTouchDevice());
}

void TestHand::clickOnABeadPlaceAddsOrTakesABead_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("base");
    QTest::addColumn<Spot>("spot");
    for (const double zoom : {1.0, 2.0})
        for (const int base : {2, 10})
            for (const Spot spot : {Spot::EmptyPlace, Spot::TopBead, Spot::AboveFull})
                QTest::addRow("%d %%, base %d, %s", int(zoom * 100), base,
                              spot == Spot::EmptyPlace ? "empty place"
                              : spot == Spot::TopBead  ? "top bead"
                                                       : "above a full column")
                    << zoom << base << spot;
}

// Column 1 (the base's worth): an empty place adds a bead, the top bead goes, and above a
// full column the bead carries into column 2, which the equivalence row explains.
void TestHand::clickOnABeadPlaceAddsOrTakesABead()
{
    QFETCH(double, zoom);
    QFETCH(int, base);
    QFETCH(Spot, spot);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.window().setZoom(zoom);
    f.chooseBase(base);
    int start = 0;
    int expected = 0;
    QPoint where;
    switch (spot) {
    case Spot::EmptyPlace:
        start = 1;
        where = designedPlace(1, 5).center();
        expected = start + base;
        break;
    case Spot::TopBead:
        start = base + 1; // one bead in column 1
        where = designedPlace(1, 0).center();
        expected = 1;
        break;
    case Spot::AboveFull:
        start = (base - 1) * base;
        // Base ten's full column has no empty place: the strip above its ninth place.
        where = base == 10 ? QPoint(designedPlace(1, 8).center().x(), designedPlace(1, 8).top() - 8)
                           : designedPlace(1, base - 1).center();
        expected = start + base;
        break;
    }
    f.convert(start);
    clickAt(w, where);
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(w.decimalReadout->text(), QString::number(expected));
    QCOMPARE(f.session().nombre(), expected);
    QCOMPARE(f.session().rangeeEquivalence(), spot == Spot::AboveFull ? 2 : 0);
    COMPARE_DRAWING(w);
}

void TestHand::secondQuickClickOnTheSamePlaceDoesAsTheFirst_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<Second>("how");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("refusals");
    // Base ten, column 1: from 10 (one bead) the place above the top bead; from 30 the top bead.
    const QPoint above = designedPlace(1, 1).center();
    const QPoint top = designedPlace(1, 2).center();
    // Base two at 255: every column full, a bead added above the units is refused.
    const QPoint refused = designedPlace(0, 1).center();
    for (const double zoom : {1.0, 2.0}) {
        auto row = [zoom](const char* name) -> QTestData& {
            return QTest::addRow("%d %%, %s", int(zoom * 100), name) << zoom;
        };
        row("double click above the top bead adds two")
            << 10 << 10 << above << above << Second::DoubleClick << 30 << 0;
        row("double click on the top bead takes two")
            << 10 << 30 << top << top << Second::DoubleClick << 10 << 0;
        row("two quick clicks above the top bead add two")
            << 10 << 10 << above << above << Second::Quick << 30 << 0;
        row("two quick clicks on the top bead take two")
            << 10 << 30 << top << top << Second::Quick << 10 << 0;
        row("two quick clicks a little apart on one place")
            << 10 << 10 << above << above + QPoint(3, -2) << Second::Quick << 30 << 0;
        row("two quick clicks on two places, each for itself")
            << 10 << 10 << designedPlace(1, 3).center() << above << Second::Quick << 10 << 0;
        row("two slow clicks on one place, add then take")
            << 10 << 10 << above << above << Second::Slow << 10 << 0;
        row("double click refused twice")
            << 2 << 255 << refused << refused << Second::DoubleClick << 255 << 2;
    }
}

// A second click within the desktop's double-click interval on the same place asks for what
// the first asked for, though the first changed what is under the pointer; slower, or
// elsewhere, it asks for what is under it.
void TestHand::secondQuickClickOnTheSamePlaceDoesAsTheFirst()
{
    QFETCH(double, zoom);
    QFETCH(int, base);
    QFETCH(int, start);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(Second, how);
    QFETCH(int, expected);
    QFETCH(int, refusals);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.window().setZoom(zoom);
    f.chooseBase(base);
    f.convert(start);
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    switch (how) {
    case Second::DoubleClick:
        QTest::mouseDClick(w.window->windowHandle(), Qt::LeftButton, {}, inWindow(w, first));
        break;
    case Second::Quick:
        twoClicks(w, first, second, interval / 2);
        break;
    case Second::Slow:
        twoClicks(w, first, second, interval + 1);
        break;
    }
    QCOMPARE(f.session().nombre(), expected);
    QCOMPARE(f.dialogs().messages.size(), refusals);
    COMPARE_DRAWING(w);
}

void TestHand::refusedBeadIsToldAndChangesNothing()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.convert(255);
    clickAt(w, designedPlace(0, 0).center() - QPoint(0, layout::designed::beadRowStep));
    QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("Impossible d'ajouter une perle !")});
    QCOMPARE(f.session().nombre(), 255);
    COMPARE_DRAWING(w);
    f.convert(4);
    // Column 1 is empty: its bottom place is empty too, so a click there adds; the key takes.
    w.beadPad->setFocus();
    w.beadPad->selectPosition(1);
    QTest::keyClick(w.beadPad, Qt::Key_Minus);
    QCOMPARE(f.dialogs().messages.last(), QStringLiteral("Cette colonne est vide !"));
    QCOMPARE(f.session().nombre(), 4);
    COMPARE_DRAWING(w);
}

// Shift+Tab from the first button reaches the beads; Left and Right choose a column, Up and
// plus add, Down and minus take, and the accessible name follows.
void TestHand::keysChooseAColumnAndAddOrTakeItsBeads()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.addButton));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.beadPad));
    QTest::keyClick(w.beadPad, Qt::Key_Up);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("1"));
    QTest::keyClick(w.beadPad, Qt::Key_Left);
    QTest::keyClick(w.beadPad, Qt::Key_Left);
    QCOMPARE(w.beadPad->selectedPosition(), 2);
    QTest::keyClick(w.beadPad, Qt::Key_Plus);
    QTest::keyClick(w.beadPad, Qt::Key_Up);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("201"));
    QVERIFY2(accessibleName(w.beadPad).startsWith(QStringLiteral("Boulier")),
             qPrintable(accessibleName(w.beadPad)));
    QVERIFY2(accessibleName(w.beadPad).contains(QStringLiteral("2 perles")),
             qPrintable(accessibleName(w.beadPad)));
    QTest::keyClick(w.beadPad, Qt::Key_Right);
    QTest::keyClick(w.beadPad, Qt::Key_Up);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("211"));
    QTest::keyClick(w.beadPad, Qt::Key_Down);
    QTest::keyClick(w.beadPad, Qt::Key_Left);
    QTest::keyClick(w.beadPad, Qt::Key_Minus);
    QCOMPARE(f.session().nombre(), 101);
    COMPARE_DRAWING(w);
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestHand::focusFrameLeavesTheRowTheBeadsAndTheCounterClear_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<int>("expected");
    // Each click carries into the next column: the row stands over the clicked column.
    const QPoint strip(designedPlace(1, 8).center().x(), designedPlace(1, 8).top() - 8);
    for (const double zoom : {1.0, 2.0}) {
        const int percent = int(zoom * 100);
        QTest::addRow("%d %%, base 2", percent)
            << zoom << 2 << 1 << designedPlace(0, 1).center() << 2;
        QTest::addRow("%d %%, base 5", percent)
            << zoom << 5 << 4 << designedPlace(0, 6).center() << 5;
        QTest::addRow("%d %%, base 10", percent) << zoom << 10 << 95 << strip << 105;
    }
}

// With the beads focused, the frame around the chosen column is seen beside and under its
// bottom place, and never over the equivalence row above that column (its count, its square
// and the band between them and the neighbouring columns), inside a bead place, or over the
// column's counter.
void TestHand::focusFrameLeavesTheRowTheBeadsAndTheCounterClear()
{
    QFETCH(double, zoom);
    QFETCH(int, base);
    QFETCH(int, start);
    QFETCH(QPoint, click);
    QFETCH(int, expected);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.window().setZoom(zoom);
    f.chooseBase(base);
    f.convert(start);
    clickAt(w, click);
    QCOMPARE(f.session().nombre(), expected);
    const int k = f.session().rangeeEquivalence();
    QVERIFY(k > 0);
    const int p = k - 1;
    QCOMPARE(w.beadPad->selectedPosition(), p);
    QVERIFY(w.equivalenceCounts[p]->isVisible() && w.equivalenceSquares[p]->isVisible());
    w.beadPad->setFocus(Qt::TabFocusReason);
    QVERIFY(w.beadPad->hasFocus());

    const QImage picture = w.window->grab().toImage();
    const auto inPicture = [&](const QWidget* widget) {
        return QRect(widget->mapTo(w.window, QPoint(0, 0)), widget->size());
    };
    const auto limeIn = [&](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (QColor(picture.pixel(x, y)) == forms::lime)
                    return true;
        return false;
    };
    // The frame is drawn: left of the bottom place, and under it.
    const QRect bottom = inPicture(w.beads[p][0]);
    QVERIFY(limeIn(QRect(bottom.left() - int(7 * zoom), bottom.center().y(), int(7 * zoom), 1)));
    QVERIFY(limeIn(QRect(bottom.center().x(), bottom.bottom() + 1, 1, int(5 * zoom))));
    // The row: from the top of its count or square to the bottom of the lower, across the
    // column and half the gaps beside it.
    const QRect count = inPicture(w.equivalenceCounts[p]->widget());
    const QRect square = inPicture(w.equivalenceSquares[p]);
    const QRect row(
        QPoint(bottom.left() - int(7 * zoom), std::min(count.top(), square.top())),
        QPoint(bottom.right() + int(7 * zoom), std::max(count.bottom(), square.bottom())));
    QVERIFY2(!limeIn(row), qPrintable(QStringLiteral("row %1,%2 %3x%4")
                                          .arg(row.x())
                                          .arg(row.y())
                                          .arg(row.width())
                                          .arg(row.height())));
    QVERIFY(!limeIn(count) && !limeIn(square));
    for (int r = 0; r < 9; ++r)
        QVERIFY2(!limeIn(inPicture(w.beads[p][r])), qPrintable(QString::number(r)));
    QVERIFY(!limeIn(inPicture(w.columnCounters[p]->widget())));
}

// The row of a bead's carry belongs to the number it made: 95 and a bead on the full tens
// column give 105 with the row of the hundreds, and the unit added after it by Alt+A leaves no
// row on the screen nor in the abacus's description.
void TestHand::aBeadsCarryRowGoesWithTheNextUnit()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(95);
    clickAt(w, QPoint(designedPlace(1, 8).center().x(), designedPlace(1, 8).top() - 8));
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("105"));
    QCOMPARE(screen::visibleEquivalenceRow(w), screen::equivalenceRowOf(w, 2));
    // An accelerator presses its button after a short animation.
    QTest::keyClick(w.window, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(f.session().nombre(), 106);
    QCOMPARE(f.session().rangeeEquivalence(), 0);
    COMPARE_DRAWING(w);
    QVERIFY(!w.client->accessibleDescription().contains(QStringLiteral("\u00c9quivalence")));
}

void TestHand::beadsCannotBeTouchedWhileANumberIsRead()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(344);
    QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
    QVERIFY(!w.beadPad->isEnabled());
    clickAt(w, designedPlace(0, 8).center());
    clickAt(w, designedPlace(2, 2).center());
    QCOMPARE(f.session().nombre(), 345);
    COMPARE_DRAWING(w);
    QVERIFY(f.dialogs().messages.isEmpty());
    QTest::keyClicks(w.answerField, QStringLiteral("345"));
    QTest::keyClick(w.answerField, Qt::Key_Return);
    QCOMPARE(w.verdictLabel->text(), QStringLiteral("Bravo !"));
    QVERIFY(w.beadPad->isEnabled());
}

void TestHand::numberBuiltIsJudged_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("right, Enter") << true << true;
    QTest::newRow("wrong, Voir la reponse") << false << false;
    QTest::newRow("right, Voir la reponse") << true << false;
    QTest::newRow("wrong, Enter") << false << true;
}

// Base two, 13 asked (the draw fixed at 12): Alt+N empties the abacus and hides what would
// give the answer away; three clicks build 1101 (one fewer builds 1100); the verdict shows the
// numeral of 13 under the columns.
void TestHand::numberBuiltIsJudged()
{
    QFETCH(bool, right);
    QFETCH(bool, byEnter);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.convert(200);
    f.fixDraw(12);
    QTest::keyClick(w.window, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(f.session().exercice(), model::Exercice::Construction);
    QCOMPARE(w.questionLabel->text(), QStringLiteral("Construire ce nombre : 13"));
    QCOMPARE(accessibleName(w.questionLabel->widget()), w.questionLabel->text());
    COMPARE_DRAWING(w);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.beadPad));

    clickAt(w, designedPlace(3, 4).center());
    clickAt(w, designedPlace(2, 4).center());
    if (right)
        QTest::mouseClick(w.addButton, Qt::LeftButton);
    QCOMPARE(f.session().nombre(), right ? 13 : 12);
    QCOMPARE(f.session().exercice(), model::Exercice::Construction);
    COMPARE_DRAWING(w);
    if (byEnter) {
        // Enter judges from the bead area; on a focused button it would press the button.
        if (QApplication::focusWidget() != w.beadPad)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.beadPad));
        QTest::keyClick(w.beadPad, Qt::Key_Return);
    } else
        QTest::mouseClick(w.seeAnswerButton, Qt::LeftButton);
    QCOMPARE(f.session().exercice(), model::Exercice::Verdict);
    QCOMPARE(f.session().bravo(), right);
    // Right or wrong, the abacus then shows 13.
    QCOMPARE(f.session().nombre(), 13);
    COMPARE_DRAWING(w);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.exerciseButton));
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestHand::enterDuringABuildPressesTheFocusedButton_data()
{
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("judged");
    const int keypad = int(Qt::KeypadModifier);
    QTest::newRow("Return on Ajouter une unite")
        << Focus::AddButton << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("keypad Enter on Ajouter une unite")
        << Focus::AddButton << int(Qt::Key_Enter) << keypad << false;
    QTest::newRow("Return on the beads") << Focus::Beads << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("keypad Enter on the beads")
        << Focus::Beads << int(Qt::Key_Enter) << keypad << true;
    QTest::newRow("Return on Voir la reponse")
        << Focus::SeeAnswer << int(Qt::Key_Return) << 0 << true;
}

// Base two, 13 asked: Enter on a focused button presses it, as everywhere in the window; on
// the bead area it judges the number built (0, so "Perdu !").
void TestHand::enterDuringABuildPressesTheFocusedButton()
{
    QFETCH(Focus, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, judged);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.fixDraw(12);
    QTest::keyClick(w.window, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(f.session().exercice(), model::Exercice::Construction);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.beadPad));
    if (focus == Focus::AddButton) {
        QTest::keyClick(w.beadPad, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.addButton));
    } else if (focus == Focus::SeeAnswer) {
        w.seeAnswerButton->setFocus(Qt::TabFocusReason);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.session().exercice(),
             judged ? model::Exercice::Verdict : model::Exercice::Construction);
    QCOMPARE(f.session().nombre(), judged ? 13 : 1);
    QCOMPARE(w.verdictLabel->widget()->isVisible() ? w.verdictLabel->text() : QString(),
             judged ? QStringLiteral("Perdu !") : QString());
    QVERIFY(f.dialogs().messages.isEmpty());
}

// The menu opened by a right click on the beads: "Construire un nombre" starts the exercise;
// "Niveau", "2 colonnes" is checked and both exercises then draw at most 99 in base ten.
void TestHand::menuByRightClickStartsTheExerciseAndChoosesTheLevel()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    QVERIFY(w.levelActions[7]->isChecked());
    const auto openMenu = [&] {
        QTest::mouseClick(w.window->windowHandle(), Qt::RightButton, {},
                          inWindow(w, designedPlace(3, 3).center()));
        QTRY_VERIFY(w.contextMenu->isVisible());
    };
    openMenu();
    QCOMPARE(w.buildNumberAction->text(), QStringLiteral("Construire un &nombre"));
    QCOMPARE(w.buildNumberAction->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
    QCOMPARE(w.levelMenu->title(), QStringLiteral("Ni&veau"));
    QCOMPARE(w.levelActions[0]->text(), QStringLiteral("1 colonne"));
    QCOMPARE(w.levelActions[7]->text(), QStringLiteral("8 colonnes"));
    QTest::mouseClick(w.contextMenu, Qt::LeftButton, {},
                      w.contextMenu->actionGeometry(w.levelMenu->menuAction()).center());
    QTRY_VERIFY(w.levelMenu->isVisible());
    QTest::mouseClick(w.levelMenu, Qt::LeftButton, {},
                      w.levelMenu->actionGeometry(w.levelActions[1]).center());
    QTRY_VERIFY(!w.contextMenu->isVisible());
    QVERIFY(w.levelActions[1]->isChecked() && !w.levelActions[7]->isChecked());
    QCOMPARE(f.session().niveau(), 2);

    // The highest draw the random source can give.
    ui::setRandomOverride([](int n) { return n - 1; });
    openMenu();
    QTest::mouseClick(w.contextMenu, Qt::LeftButton, {},
                      w.contextMenu->actionGeometry(w.buildNumberAction).center());
    QTRY_VERIFY(!w.contextMenu->isVisible());
    QCOMPARE(w.questionLabel->text(), QStringLiteral("Construire ce nombre : 99"));
    QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
    QCOMPARE(f.session().nombre(), 99);
    QCOMPARE(f.beadStack(2), 0);
    QCOMPARE(w.questionLabel->text(), QStringLiteral("Quel est ce nombre ?"));
    QVERIFY(w.answerField->isVisible());
}

void TestHand::longPressOnTheBeadsOpensTheMenu()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    const QPoint point = inWindow(w, designedPlace(4, 2).center());
    QTest::touchEvent(w.window, touchScreen_.get()).press(0, point, w.window);
    QTRY_VERIFY(w.contextMenu->isVisible());
    QTest::touchEvent(w.window, touchScreen_.get()).release(0, point, w.window);
    QCOMPARE(f.session().nombre(), 0);
    QVERIFY(w.contextMenu->actions().contains(w.buildNumberAction));
    w.contextMenu->close();
}

void TestHand::fingerThatOpenedTheMenuChoosesNothing_data()
{
    QTest::addColumn<QString>("held"); // the object name of what the finger is held on
    QTest::addColumn<int>("item");     // index in the menu's actions of the item it lifts on
    QTest::newRow("beads, Aide") << QStringLiteral("boulier") << 0;
    QTest::newRow("beads, Construire un nombre") << QStringLiteral("boulier") << 2;
    QTest::newRow("beads, Niveau") << QStringLiteral("boulier") << 3;
    QTest::newRow("Ajouter une unit\u00e9, Aide") << QStringLiteral("boutonAjouter") << 0;
    QTest::newRow("Voir le compteur, Construire un nombre") << QStringLiteral("CheckBox1") << 2;
}

// A finger held on the beads or on a control past the press-and-hold interval opens the menu
// under it; held on, it trembles a little as a finger does, slides onto an item and lifts there:
// the menu stays open with no item highlighted, nothing is chosen, no submenu opens and the
// control held is neither clicked nor left pressed. A separate tap then chooses "Construire un
// nombre".
void TestHand::fingerThatOpenedTheMenuChoosesNothing()
{
    QFETCH(QString, held);
    QFETCH(int, item);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    auto* control = w.window->findChild<QWidget*>(held);
    QVERIFY(control);
    auto* button = qobject_cast<QAbstractButton*>(control);
    const bool checked = button && button->isChecked();
    QList<QAction*> items = w.contextMenu->actions();
    QVERIFY(items.size() > item);
    QCOMPARE(items[1]->isSeparator(), true);
    QSignalSpy chosen(w.contextMenu, &QMenu::triggered);
    QSignalSpy levels(w.levelActions.front()->actionGroup(), &QActionGroup::triggered);

    const QPoint point = control == w.beadPad ? inWindow(w, designedPlace(4, 2).center())
                                              : control->mapTo(w.window, control->rect().center());
    QTest::touchEvent(w.window, touchScreen_.get()).press(0, point, w.window);
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 300);
    QVERIFY(w.contextMenu->isVisible());
    QPoint finger = point;
    for (int i = 0; i < 10; ++i) {
        finger += QPoint(i % 2 ? -1 : 1, 1);
        QTest::touchEvent(w.window, touchScreen_.get()).move(0, finger, w.window);
    }
    const QPoint over = w.window->mapFromGlobal(
        w.contextMenu->mapToGlobal(w.contextMenu->actionGeometry(items[item]).center()));
    for (int step = 1; step <= 4; ++step)
        QTest::touchEvent(w.window, touchScreen_.get())
            .move(0, finger + (over - finger) * step / 4, w.window);
    QTest::qWait(QApplication::style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay) + 100);
    QTest::touchEvent(w.window, touchScreen_.get()).release(0, over, w.window);
    QTest::qWait(50);
    QVERIFY(w.contextMenu->isVisible());
    QCOMPARE(w.contextMenu->activeAction(), nullptr);
    QVERIFY(!w.levelMenu->isVisible());
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(levels.count(), 0);
    QVERIFY(f.helpRequests.isEmpty());
    QVERIFY(!w.questionLabel->text().startsWith(QStringLiteral("Construire")));
    QCOMPARE(f.session().nombre(), 0);
    if (button)
        QVERIFY(!button->isDown() && button->isChecked() == checked);

    const QPoint tap = w.window->mapFromGlobal(
        w.contextMenu->mapToGlobal(w.contextMenu->actionGeometry(w.buildNumberAction).center()));
    QTest::touchEvent(w.window, touchScreen_.get()).press(1, tap, w.window);
    QTest::touchEvent(w.window, touchScreen_.get()).release(1, tap, w.window);
    QTRY_VERIFY(!w.contextMenu->isVisible());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().value<QAction*>(), w.buildNumberAction);
    QVERIFY(w.questionLabel->text().startsWith(QStringLiteral("Construire ce nombre : ")));
    QVERIFY(f.helpRequests.isEmpty());
    if (button)
        QVERIFY(!button->isDown());
}

// Every menu of the window, the right-click menu and each submenu: the items' letters differ,
// and the letter pressed in the open menu chooses its item at once (a submenu opens), as the
// pupil expects from the underlined letter, instead of only moving the highlight.
void TestHand::everyMenuItemHasItsOwnLetterThatChoosesIt()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    // Closes the menus, and the dialog an item may have opened ("Imprimer une fiche…").
    const auto closeMenus = [] {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        while (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    };
    const auto pressLetter = [](QChar letter) {
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(popup, letter.toLower().toLatin1());
    };
    // Opens `menu` as the pupil does: a right click, then each submenu's letter on the way.
    const auto openMenu = [&](QMenu* menu) {
        QList<QMenu*> path{menu};
        while (auto* parent = qobject_cast<QMenu*>(path.first()->parentWidget()))
            path.prepend(parent);
        QCOMPARE(path.first(), w.contextMenu);
        QTest::mouseClick(w.window->windowHandle(), Qt::RightButton, {},
                          inWindow(w, designedPlace(3, 3).center()));
        QTRY_VERIFY(w.contextMenu->isVisible());
        for (int i = 1; i < path.size(); ++i) {
            pressLetter(mnemonicLetter(path.at(i)->title()));
            QTRY_VERIFY(path.at(i)->isVisible());
        }
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(menu));
    };

    const QList<QMenu*> menus = w.window->findChildren<QMenu*>();
    QVERIFY(menus.contains(w.contextMenu) && menus.contains(w.levelMenu));
    int lettersPressed = 0;
    for (QMenu* menu : menus) {
        QMap<QChar, QString> owners;
        for (const QAction* action : menu->actions()) {
            const QChar letter = mnemonicLetter(caption(action));
            if (letter.isNull())
                continue;
            QVERIFY2(!owners.contains(letter),
                     qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" share %4")
                                    .arg(menu->objectName(), owners.value(letter), caption(action),
                                         letter)));
            owners.insert(letter, caption(action));
        }
        // An item shown only at times (the series' stop) is pressed below, while it is shown.
        for (QAction* action : menu->actions()) {
            const QChar letter = mnemonicLetter(caption(action));
            if (letter.isNull() || !action->isVisible())
                continue;
            openMenu(menu);
            if (QTest::currentTestFailed())
                return;
            QSignalSpy triggered(action, &QAction::triggered);
            pressLetter(letter);
            if (action->menu()) {
                QTRY_VERIFY2(action->menu()->isVisible(), qPrintable(caption(action)));
                QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(action->menu()));
            } else {
                QCOMPARE(triggered.count(), 1);
                QTRY_VERIFY2(!menu->isVisible(), qPrintable(caption(action)));
            }
            closeMenus();
            ++lettersPressed;
        }
    }
    // "Construire un nombre", the level submenu and "Série d'exercices".
    QVERIFY(lettersPressed >= 3);
    // The letter chose "Construire un nombre" itself: the exercise began.
    QCOMPARE(f.session().exercice(), model::Exercice::Construction);
    // "Série d'exercices" asked for its series (cancelled here); while one runs, its stop has a
    // letter of its own too.
    QCOMPARE(f.dialogs().choiceCaptions, QStringList{QStringLiteral("S\u00e9rie d'exercices")});
    f.dialogs().choiceAnswers.push_back(std::vector<int>{0, 0});
    w.seriesAction->trigger();
    QTRY_VERIFY(f.dialogs().settled());
    QVERIFY(f.session().serieEnCours());
    openMenu(w.contextMenu);
    pressLetter(mnemonicLetter(caption(w.stopSeriesAction)));
    QTRY_VERIFY(!w.contextMenu->isVisible());
    QVERIFY(!f.session().serieEnCours());
    auto* score = QApplication::activeModalWidget();
    QVERIFY(score);
    QCOMPARE(score->objectName(), QStringLiteral("SerieTerminee"));
    score->close();
}

QTEST_MAIN(TestHand)
#include "tst_hand.moc"
