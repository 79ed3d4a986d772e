// The area of beads placed by hand, alone in a small window built from the main window's
// layout tables: real clicks, key presses and touches at 100 % and 200 %, what each asks for,
// the pointer, the focus mark, the accessible name, and the long press that opens the menu.

#include "BeadPad.h"
#include "Colors.h"
#include "Designed.h"
#include "MainWindowUi.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <cmath>
#include <memory>

using tarvelio::forms::BeadPad;
namespace forms = tarvelio::forms;

Q_DECLARE_METATYPE(BeadPad::Action)

namespace {

using Counts = std::array<int, 8>;

// Designed bead place of position p, row r (0 = bottom).
QRect designedPlace(int p, int r)
{
    return layout::beadPlace(p, r);
}

QPoint zoomed(QPoint designed, double zoom)
{
    return {int(std::lround(designed.x() * zoom)), int(std::lround(designed.y() * zoom))};
}

// The main window's controls on a plain window, with the area laid over them and a button
// before it in the tab order. The window shows its own context menu, as the main window does.
struct PadWindow
{
    explicit PadWindow(double zoom) : zoom_(zoom)
    {
        window.setContextMenuPolicy(Qt::CustomContextMenu);
        client = new QWidget(&window);
        ui.build(&window, client);
        before = new QPushButton(QStringLiteral("avant"), client);
        before->setGeometry(400, 400, 40, 20);
        pad = new BeadPad(client, [this] { return zoom_; });
        QWidget::setTabOrder(before, pad);
        zoomTo(zoom);
        window.resize(client->size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(pad->geometry().contains(ui.beads[7][8]->geometry()) &&
                    pad->geometry().contains(ui.beads[0][0]->geometry()));
    }

    // A point of the client area in designed pixels, at the zoom.
    QPoint at(QPoint designed) const { return client->mapTo(&window, zoomed(designed, zoom())); }
    double zoom() const { return zoom_; }
    // The controls placed again at `zoom`, as the main window does when its zoom changes.
    void zoomTo(double zoom)
    {
        zoom_ = zoom;
        ui.placeAll(zoom);
    }
    QWindow* handle() { return window.windowHandle(); }

    double zoom_;
    QWidget window;
    QWidget* client = nullptr;
    QPushButton* before = nullptr;
    forms::MainWindowUi ui;
    BeadPad* pad = nullptr;
};

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// Where a click goes in a column: a place by its row, the strip above the ninth place, or the
// gap beside the column.
enum class Spot { Row, Strip, Gap };

QPoint designedSpot(int p, Spot spot, int row)
{
    switch (spot) {
    case Spot::Row:
        return designedPlace(p, row).center();
    case Spot::Strip:
        return {designedPlace(p, 8).center().x(), designedPlace(p, 8).top() - 14};
    case Spot::Gap:
        break;
    }
    return {designedPlace(p, row).right() + 8, designedPlace(p, row).center().y()};
}

} // namespace

class TestBeadPad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clickAsksForTheColumnUnderIt_data();
    void clickAsksForTheColumnUnderIt();
    void pressAndReleaseOnDifferentPlacesAskNothing();
    void areaCoversEveryColumnAtTheZoom_data();
    void areaCoversEveryColumnAtTheZoom();
    void disabledAreaAsksNothing();
    void keysChooseAColumnAndAskForItsBeads_data();
    void keysChooseAColumnAndAskForItsBeads();
    void ctrlAndAltKeysAreLeftToTheWindow();
    void chosenColumnIsMarkedWhileFocused_data();
    void chosenColumnIsMarkedWhileFocused();
    void accessibleNameSaysTheColumnAndItsBeads();
    void tapAsksAsAClickDoes_data();
    void tapAsksAsAClickDoes();
    void secondQuickTapOnTheSamePlaceDoesAsTheFirst_data();
    void secondQuickTapOnTheSamePlaceDoesAsTheFirst();
    void longPressOpensTheMenuAndAsksNothing_data();
    void longPressOpensTheMenuAndAsksNothing();
    void rightClickOpensTheMenuAndAsksNothing();

private:
    std::unique_ptr<QPointingDevice> touchScreen_;
};

void TestBeadPad::initTestCase()
{
    touchScreen_.reset(QTest::createTouchDevice());
}

void TestBeadPad::clickAsksForTheColumnUnderIt_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<int>("position");
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<int>("row");
    QTest::addColumn<BeadPad::Action>("action");
    QTest::addColumn<bool>("hand");
    using A = BeadPad::Action;
    // Base ten: 9 units (a full column), 4 in the fourth column, 1 in the eighth.
    const Counts ten{9, 0, 0, 4, 0, 0, 0, 1};
    // Base two: 1 bead (full) in columns 0 and 5.
    const Counts two{1, 0, 0, 0, 0, 1, 0, 0};
    for (double zoom : {1.0, 2.0}) {
        const QByteArray z = QByteArray::number(int(zoom * 100)) + " %, ";
        auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow((z + name).constData());
        };
        row("base 10, empty place above 4 beads")
            << zoom << ten << 3 << Spot::Row << 6 << A::Add << true;
        row("base 10, place just above the top bead")
            << zoom << ten << 3 << Spot::Row << 4 << A::Add << true;
        row("base 10, ninth place of 4 beads")
            << zoom << ten << 3 << Spot::Row << 8 << A::Add << true;
        row("base 10, top bead of 4") << zoom << ten << 3 << Spot::Row << 3 << A::Take << true;
        row("base 10, bead under the top one")
            << zoom << ten << 3 << Spot::Row << 1 << A::None << false;
        row("base 10, bottom bead of 4") << zoom << ten << 3 << Spot::Row << 0 << A::None << false;
        row("base 10, beside the column") << zoom << ten << 3 << Spot::Gap << 6 << A::None << false;
        row("base 10, strip above a full column")
            << zoom << ten << 0 << Spot::Strip << 0 << A::Add << true;
        row("base 10, top bead of a full column")
            << zoom << ten << 0 << Spot::Row << 8 << A::Take << true;
        row("base 10, strip above 1 bead")
            << zoom << ten << 7 << Spot::Strip << 0 << A::Add << true;
        row("base 10, top bead of the eighth column")
            << zoom << ten << 7 << Spot::Row << 0 << A::Take << true;
        row("base 10, empty column, bottom place")
            << zoom << ten << 1 << Spot::Row << 0 << A::Add << true;
        row("base 10, empty column, strip")
            << zoom << ten << 2 << Spot::Strip << 0 << A::Add << true;
        row("base 2, place above a full column")
            << zoom << two << 5 << Spot::Row << 1 << A::Add << true;
        row("base 2, ninth place above a full column")
            << zoom << two << 0 << Spot::Row << 8 << A::Add << true;
        row("base 2, strip above a full column")
            << zoom << two << 5 << Spot::Strip << 0 << A::Add << true;
        row("base 2, the bead of a full column")
            << zoom << two << 5 << Spot::Row << 0 << A::Take << true;
        row("base 2, empty column") << zoom << two << 6 << Spot::Row << 0 << A::Add << true;
    }
}

// A real click through the window at the designed place times the zoom, and the pointer
// there after a real move.
void TestBeadPad::clickAsksForTheColumnUnderIt()
{
    QFETCH(double, zoom);
    QFETCH(Counts, counts);
    QFETCH(int, position);
    QFETCH(Spot, spot);
    QFETCH(int, row);
    QFETCH(BeadPad::Action, action);
    QFETCH(bool, hand);
    PadWindow w(zoom);
    w.pad->setBeadCounts(counts);
    QSignalSpy added(w.pad, &BeadPad::addBeadRequested);
    QSignalSpy taken(w.pad, &BeadPad::takeBeadRequested);
    QSignalSpy menu(&w.window, &QWidget::customContextMenuRequested);
    const QPoint point = w.at(designedSpot(position, spot, row));
    QCOMPARE(w.window.childAt(point), w.pad);

    QTest::mouseMove(w.handle(), point);
    QTRY_COMPARE(w.pad->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, point);
    QCOMPARE(added.size(), action == BeadPad::Action::Add ? 1 : 0);
    QCOMPARE(taken.size(), action == BeadPad::Action::Take ? 1 : 0);
    if (action != BeadPad::Action::None) {
        const QSignalSpy& asked = action == BeadPad::Action::Add ? added : taken;
        QCOMPARE(asked.first().first().toInt(), position);
        QCOMPARE(w.pad->selectedPosition(), position);
    }
    QCOMPARE(menu.size(), 0);
}

void TestBeadPad::pressAndReleaseOnDifferentPlacesAskNothing()
{
    PadWindow w(1.0);
    w.pad->setBeadCounts({3, 3, 0, 0, 0, 0, 0, 0});
    QSignalSpy added(w.pad, &BeadPad::addBeadRequested);
    QSignalSpy taken(w.pad, &BeadPad::takeBeadRequested);
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, w.at(designedPlace(0, 2).center()));
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, w.at(designedPlace(1, 5).center()));
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, w.at(designedPlace(1, 5).center()));
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, w.at(designedPlace(1, 2).center()));
    QCOMPARE(added.size(), 0);
    QCOMPARE(taken.size(), 0);
}

void TestBeadPad::areaCoversEveryColumnAtTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    for (double zoom : {1.0, 1.25, 2.0, 3.0})
        QTest::addRow("%d %%", int(zoom * 100)) << zoom;
}

// Each column's places, and the strip above, are the area's at any zoom; the counters below
// and the commands beside are not. Zoomed after it was shown, the area follows.
void TestBeadPad::areaCoversEveryColumnAtTheZoom()
{
    QFETCH(double, zoom);
    PadWindow w(1.0);
    w.zoomTo(zoom);
    w.window.resize(w.client->size());
    QTRY_VERIFY(w.pad->geometry().contains(w.ui.beads[7][8]->geometry()) &&
                w.pad->geometry().contains(w.ui.beads[0][0]->geometry()));
    w.pad->setBeadCounts({});
    for (int p = 0; p < 8; ++p) {
        for (int r = 0; r < 9; ++r) {
            const QPoint point = w.at(designedPlace(p, r).center());
            QCOMPARE(w.window.childAt(point), w.pad);
            QCOMPARE(w.pad->targetAt(w.pad->mapFrom(&w.window, point)),
                     (BeadPad::Target{p, BeadPad::Action::Add}));
        }
        const QPoint strip = w.at(designedSpot(p, Spot::Strip, 0));
        QCOMPARE(w.window.childAt(strip), w.pad);
        QCOMPARE(w.pad->addArea(p).intersected(w.pad->rect()), w.pad->addArea(p));
        QVERIFY(w.pad->geometry().contains(w.ui.beads[p][0]->geometry()));
        QVERIFY(!w.pad->geometry().intersects(w.ui.columnCounters[p]->geometry()));
    }
    for (QWidget* command :
         {static_cast<QWidget*>(w.ui.addButton), static_cast<QWidget*>(w.ui.convertButton),
          static_cast<QWidget*>(w.ui.countersCheckBox)})
        QVERIFY(!w.pad->geometry().intersects(command->geometry()));
}

// While an exercise waits: nothing is asked, the pointer stays an arrow, Tab passes it by.
void TestBeadPad::disabledAreaAsksNothing()
{
    PadWindow w(1.0);
    w.pad->setBeadCounts({5, 0, 0, 0, 0, 0, 0, 0});
    w.pad->setEnabled(false);
    QSignalSpy added(w.pad, &BeadPad::addBeadRequested);
    QSignalSpy taken(w.pad, &BeadPad::takeBeadRequested);
    for (int r : {4, 7}) {
        const QPoint point = w.at(designedPlace(0, r).center());
        QTest::mouseMove(w.handle(), point);
        QTest::mouseClick(w.handle(), Qt::LeftButton, {}, point);
        QVERIFY(w.pad->cursor().shape() != Qt::PointingHandCursor);
    }
    w.before->setFocus();
    QTest::keyClick(w.handle(), Qt::Key_Tab);
    QVERIFY(!w.pad->hasFocus());
    QTest::keyClick(w.handle(), Qt::Key_Up);
    QCOMPARE(added.size(), 0);
    QCOMPARE(taken.size(), 0);

    w.pad->setEnabled(true);
    const QPoint point = w.at(designedPlace(0, 6).center());
    QTest::mouseMove(w.handle(), point);
    QTRY_COMPARE(w.pad->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, point);
    QCOMPARE(added.size(), 1);
}

void TestBeadPad::keysChooseAColumnAndAskForItsBeads_data()
{
    QTest::addColumn<QList<int>>("keys"); // key codes, Shift added to those above 0xffff
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("adds");
    QTest::addColumn<int>("takes");
    QTest::newRow("Up on the units") << QList<int>{Qt::Key_Up} << 0 << 1 << 0;
    QTest::newRow("plus on the units") << QList<int>{Qt::Key_Plus} << 0 << 1 << 0;
    QTest::newRow("Down on the units") << QList<int>{Qt::Key_Down} << 0 << 0 << 1;
    QTest::newRow("minus on the units") << QList<int>{Qt::Key_Minus} << 0 << 0 << 1;
    QTest::newRow("Left three times, Up twice")
        << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up} << 3 << 2
        << 0;
    QTest::newRow("Left past the eighth column")
        << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                      Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Down}
        << 7 << 0 << 1;
    QTest::newRow("Left, Left, Right, minus")
        << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Minus} << 1 << 0 << 1;
    QTest::newRow("Right past the units")
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Plus} << 0 << 1 << 0;
}

// Tab reaches the area from the control before it; then only keys.
void TestBeadPad::keysChooseAColumnAndAskForItsBeads()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, position);
    QFETCH(int, adds);
    QFETCH(int, takes);
    PadWindow w(1.0);
    w.pad->setBeadCounts({2, 2, 2, 2, 2, 2, 2, 2});
    QSignalSpy added(w.pad, &BeadPad::addBeadRequested);
    QSignalSpy taken(w.pad, &BeadPad::takeBeadRequested);
    w.before->setFocus();
    QTest::keyClick(w.handle(), Qt::Key_Tab);
    QVERIFY(w.pad->hasFocus());
    for (int key : keys)
        QTest::keyClick(w.handle(), Qt::Key(key));
    QCOMPARE(w.pad->selectedPosition(), position);
    QCOMPARE(added.size(), adds);
    QCOMPARE(taken.size(), takes);
    for (const auto& asked : added)
        QCOMPARE(asked.first().toInt(), position);
    for (const auto& asked : taken)
        QCOMPARE(asked.first().toInt(), position);
    // Typed with Shift, as on a French keyboard, and from the keypad.
    QTest::keyClick(w.handle(), Qt::Key_Plus, Qt::ShiftModifier);
    QTest::keyClick(w.handle(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(w.handle(), Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(added.size(), adds + 2);
    QCOMPARE(taken.size(), takes + 1);
}

void TestBeadPad::ctrlAndAltKeysAreLeftToTheWindow()
{
    PadWindow w(1.0);
    QSignalSpy added(w.pad, &BeadPad::addBeadRequested);
    QSignalSpy taken(w.pad, &BeadPad::takeBeadRequested);
    w.pad->setFocus();
    QVERIFY(w.pad->hasFocus());
    QTest::keyClick(w.handle(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(w.handle(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(w.handle(), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(w.handle(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(added.size(), 0);
    QCOMPARE(taken.size(), 0);
    QCOMPARE(w.pad->selectedPosition(), 0);
}

void TestBeadPad::chosenColumnIsMarkedWhileFocused_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("200 %") << 2.0;
}

// A frame around the chosen column, from its ninth place (the equivalence row stands at its
// designed place, over the strip) to under its bottom place, is seen in the window's picture
// while the area has the focus, and not after it has left.
void TestBeadPad::chosenColumnIsMarkedWhileFocused()
{
    QFETCH(double, zoom);
    PadWindow w(zoom);
    // Some lime in the gap left of the column's bottom place, and under that place.
    auto frameSeen = [&](int p) {
        const QImage picture = w.window.grab().toImage();
        const QRect place = designedPlace(p, 0);
        bool beside = false;
        for (int x = place.left() - 14; x < place.left(); ++x)
            beside = beside || QColor(picture.pixel(w.at({x, place.center().y()}))) == forms::lime;
        bool under = false;
        for (int y = place.bottom() + 1; y <= place.bottom() + 4; ++y)
            under = under || QColor(picture.pixel(w.at({place.center().x(), y}))) == forms::lime;
        return beside && under;
    };
    QVERIFY(!frameSeen(0));
    w.before->setFocus();
    QTest::keyClick(w.handle(), Qt::Key_Tab);
    QVERIFY(frameSeen(0));
    QVERIFY(!frameSeen(2));
    QTest::keyClick(w.handle(), Qt::Key_Left);
    QTest::keyClick(w.handle(), Qt::Key_Left);
    QVERIFY(frameSeen(2));
    QVERIFY(!frameSeen(0));
    QTest::keyClick(w.handle(), Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(!w.pad->hasFocus());
    QVERIFY(!frameSeen(2));
}

void TestBeadPad::accessibleNameSaysTheColumnAndItsBeads()
{
    PadWindow w(1.0);
    QCOMPARE(accessibleName(w.pad), QString::fromUtf8("Boulier, unit\u00e9s : aucune perle"));
    w.pad->setBeadCounts({3, 0, 1, 0, 0, 0, 0, 9});
    QCOMPARE(accessibleName(w.pad), QString::fromUtf8("Boulier, unit\u00e9s : 3 perles"));
    w.pad->setFocus();
    QTest::keyClick(w.handle(), Qt::Key_Left);
    QCOMPARE(accessibleName(w.pad),
             QString::fromUtf8("Boulier, deuxi\u00e8me position : aucune perle"));
    QTest::keyClick(w.handle(), Qt::Key_Left);
    QCOMPARE(accessibleName(w.pad),
             QString::fromUtf8("Boulier, troisi\u00e8me position : 1 perle"));
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, w.at(designedPlace(7, 8).center()));
    QCOMPARE(accessibleName(w.pad),
             QString::fromUtf8("Boulier, huiti\u00e8me position : 9 perles"));
    QVERIFY(accessibleName(w.pad) != QString());
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w.pad);
    QVERIFY(i->text(QAccessible::Description).contains(QString::fromUtf8("ajouter une perle")));
    QVERIFY(i->state().focusable);
}

void TestBeadPad::tapAsksAsAClickDoes_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("adds");
    QTest::addColumn<int>("takes");
    for (double zoom : {1.0, 2.0}) {
        QTest::addRow("%d %%, empty place", int(zoom * 100)) << zoom << 6 << 1 << 0;
        QTest::addRow("%d %%, top bead", int(zoom * 100)) << zoom << 3 << 0 << 1;
        QTest::addRow("%d %%, lower bead", int(zoom * 100)) << zoom << 0 << 0 << 0;
    }
}

void TestBeadPad::tapAsksAsAClickDoes()
{
    QFETCH(double, zoom);
    QFETCH(int, row);
    QFETCH(int, adds);
    QFETCH(int, takes);
    PadWindow w(zoom);
    w.pad->setBeadCounts({0, 0, 4, 0, 0, 0, 0, 0});
    QSignalSpy added(w.pad, &BeadPad::addBeadRequested);
    QSignalSpy taken(w.pad, &BeadPad::takeBeadRequested);
    QSignalSpy menu(&w.window, &QWidget::customContextMenuRequested);
    const QPoint point = w.at(designedPlace(2, row).center());
    QTest::touchEvent(&w.window, touchScreen_.get()).press(0, point, &w.window);
    QTest::touchEvent(&w.window, touchScreen_.get()).release(0, point, &w.window);
    QCOMPARE(added.size(), adds);
    QCOMPARE(taken.size(), takes);
    if (adds)
        QCOMPARE(added.first().first().toInt(), 2);
    if (takes)
        QCOMPARE(taken.first().first().toInt(), 2);
    QCOMPARE(menu.size(), 0);
}

void TestBeadPad::secondQuickTapOnTheSamePlaceDoesAsTheFirst_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("adds");
    QTest::addColumn<int>("takes");
    for (double zoom : {1.0, 2.0}) {
        QTest::addRow("%d %%, above the top bead", int(zoom * 100)) << zoom << 4 << 2 << 0;
        QTest::addRow("%d %%, top bead", int(zoom * 100)) << zoom << 3 << 0 << 2;
    }
}

// Two taps in a row on one place of a column of 4 beads, the beads following what is asked as
// the window makes them: the second asks for what the first did, though the first put a bead
// under the finger or took the one there.
void TestBeadPad::secondQuickTapOnTheSamePlaceDoesAsTheFirst()
{
    QFETCH(double, zoom);
    QFETCH(int, row);
    QFETCH(int, adds);
    QFETCH(int, takes);
    PadWindow w(zoom);
    w.pad->setBeadCounts({0, 0, 4, 0, 0, 0, 0, 0});
    QSignalSpy added(w.pad, &BeadPad::addBeadRequested);
    QSignalSpy taken(w.pad, &BeadPad::takeBeadRequested);
    const auto change = [&w](int position, int by) {
        Counts counts = w.pad->beadCounts();
        counts[std::size_t(position)] += by;
        w.pad->setBeadCounts(counts);
    };
    connect(w.pad, &BeadPad::addBeadRequested, w.pad, [&change](int p) { change(p, 1); });
    connect(w.pad, &BeadPad::takeBeadRequested, w.pad, [&change](int p) { change(p, -1); });
    const QPoint point = w.at(designedPlace(2, row).center());
    // Test touches carry the real clock: a generous interval keeps two taps in a row quick
    // enough on a loaded machine (the interval itself is tst_hand's, with chosen time stamps).
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(60000);
    const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
    for (int tap = 0; tap < 2; ++tap) {
        QTest::touchEvent(&w.window, touchScreen_.get()).press(0, point, &w.window);
        QTest::touchEvent(&w.window, touchScreen_.get()).release(0, point, &w.window);
    }
    QCOMPARE(added.size(), adds);
    QCOMPARE(taken.size(), takes);
    QCOMPARE(w.pad->beadCounts()[2], 4 + adds - takes);
}

void TestBeadPad::longPressOpensTheMenuAndAsksNothing_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("100 %") << 1.0 << true;
    QTest::newRow("200 %") << 2.0 << true;
    QTest::newRow("100 %, while an exercise waits") << 1.0 << false;
}

// A finger held still on the beads: the window's menu is asked for where the finger is, and
// lifting the finger then asks for nothing.
void TestBeadPad::longPressOpensTheMenuAndAsksNothing()
{
    QFETCH(double, zoom);
    QFETCH(bool, enabled);
    PadWindow w(zoom);
    w.pad->setBeadCounts({0, 0, 4, 0, 0, 0, 0, 0});
    w.pad->setEnabled(enabled);
    QSignalSpy added(w.pad, &BeadPad::addBeadRequested);
    QSignalSpy taken(w.pad, &BeadPad::takeBeadRequested);
    QSignalSpy menu(&w.window, &QWidget::customContextMenuRequested);
    const QPoint point = w.at(designedPlace(2, 3).center());
    QTest::touchEvent(&w.window, touchScreen_.get()).press(0, point, &w.window);
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() / 2);
    QCOMPARE(menu.size(), 0);
    QTRY_COMPARE(menu.size(), 1);
    QCOMPARE(menu.first().first().toPoint(), point);
    QTest::touchEvent(&w.window, touchScreen_.get()).release(0, point, &w.window);
    QCOMPARE(added.size(), 0);
    QCOMPARE(taken.size(), 0);

    // A finger that moves is neither a tap nor a long press.
    QTest::touchEvent(&w.window, touchScreen_.get()).press(0, point, &w.window);
    const QPoint away = point + QPoint(0, 4 * QApplication::startDragDistance());
    QTest::touchEvent(&w.window, touchScreen_.get()).move(0, away, &w.window);
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() * 3 / 2);
    QTest::touchEvent(&w.window, touchScreen_.get()).release(0, away, &w.window);
    QCOMPARE(menu.size(), 1);
    QCOMPARE(added.size() + taken.size(), 0);
}

void TestBeadPad::rightClickOpensTheMenuAndAsksNothing()
{
    PadWindow w(1.0);
    w.pad->setBeadCounts({0, 0, 4, 0, 0, 0, 0, 0});
    QSignalSpy added(w.pad, &BeadPad::addBeadRequested);
    QSignalSpy taken(w.pad, &BeadPad::takeBeadRequested);
    QSignalSpy menu(&w.window, &QWidget::customContextMenuRequested);
    for (int r : {3, 6}) {
        const QPoint point = w.at(designedPlace(2, r).center());
        QTest::mouseClick(w.handle(), Qt::RightButton, {}, point);
        QTRY_COMPARE(menu.size(), r == 3 ? 1 : 2);
        QCOMPARE(menu.last().first().toPoint(), point);
    }
    QCOMPARE(added.size() + taken.size(), 0);
}

QTEST_MAIN(TestBeadPad)
#include "tst_beadpad.moc"
