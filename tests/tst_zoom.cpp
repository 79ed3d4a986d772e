// The zoom for the classroom board: the zoom keys, every place, size and font times the zoom,
// full screen at the largest zoom that fits, the one announcement of each change of the zoom
// drawn, and a window that never grows beyond its screen, a kept zoom larger than the screen
// included (the kept values themselves: tst_settings).

#include "Designed.h"
#include "Fixture.h"
#include "KeptSettings.h"
#include "TemporarySettings.h"
#include "WindowZoom.h"
#include "Zoom.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

const QSize designedClient = layout::client();

QSize zoomed(QSize designed, double zoom)
{
    return {int(std::lround(designed.width() * zoom)), int(std::lround(designed.height() * zoom))};
}

bool within(int actual, double expected, double tolerance = 1.0)
{
    return std::abs(actual - expected) <= tolerance;
}

// Every control of the client area by object name, with what a pupil sees of its place.
struct Place
{
    QRect geometry;
    int fontPixels = 0;
    bool rightAnchored = false;
};

QMap<QString, Place> places(const MainWindowControls& c)
{
    QMap<QString, Place> all;
    for (QWidget* w : c.client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The area of beads by hand is no designed control: it covers the bead places, which
        // the test below checks at each zoom.
        if (w == c.beadPad)
            continue;
        Place p;
        p.geometry = w->geometry();
        p.fontPixels = w->font().pixelSize();
        if (auto* label = qobject_cast<ui::AutoSizeLabel*>(w))
            p.rightAnchored = label->alignment() & Qt::AlignRight;
        all.insert(w->objectName(), p);
    }
    return all;
}

// The width a caption's text takes in `font`, its accelerator's "&" left out.
int captionWidth(const QString& caption, const QFont& font)
{
    QString text = caption;
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return QFontMetrics(font).horizontalAdvance(text);
}

// Whether `control`, drawn wider than it is (to the left when its text is right-aligned), shows
// any ink beyond its own width: the caption it shows is then cut there.
bool inkBeyond(QWidget* control, bool rightAligned)
{
    const QRect place = control->geometry();
    const int more = 40;
    control->setGeometry(rightAligned ? place.adjusted(-more, 0, 0, 0)
                                      : place.adjusted(0, 0, more, 0));
    QImage image(control->size(), QImage::Format_RGB32);
    const QRgb ground = control->palette().color(QPalette::Window).rgb();
    image.fill(ground);
    control->render(&image);
    control->setGeometry(place);
    const int from = rightAligned ? 0 : place.width();
    const int to = rightAligned ? more : image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to; ++x)
            if (image.pixel(x, y) != ground)
                return true;
    return false;
}

void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(w, key, modifiers);
}

// The zoom keys' steps, from 100 % up.
QList<double> zoomSteps()
{
    QList<double> steps;
    for (int percent : tarvelio::ui::zoomSteps)
        steps << percent / 100.0;
    return steps;
}
const QList<double> steps = zoomSteps();

// Why the window does not stand wholly on its screen with its client area shown whole at its
// zoom, with no scroll bar; empty when it does. A screen smaller than the designed window is
// allowed its scroll bars, the window still on the screen.
QString notWhollyOnScreen(MainWindowFixture& f)
{
    const forms::MainWindow& w = f.window();
    const QRect available = w.screen()->availableGeometry();
    const QRect outer = w.frameGeometry();
    const auto* area = w.findChild<QScrollArea*>();
    QString why;
    if (!available.contains(outer))
        why += QStringLiteral("window %1,%2 %3x%4 leaves the screen's %5,%6 %7x%8; ")
                   .arg(outer.x())
                   .arg(outer.y())
                   .arg(outer.width())
                   .arg(outer.height())
                   .arg(available.x())
                   .arg(available.y())
                   .arg(available.width())
                   .arg(available.height());
    const double drawn = w.zoomOwner().drawnZoom();
    if (drawn != w.zoom())
        why += QStringLiteral("drawn at %1, not at the zoom in use %2; ").arg(drawn).arg(w.zoom());
    if (f.controls().client->size() != zoomed(designedClient, drawn))
        why += QStringLiteral("client area not at %1; ").arg(drawn);
    const QSize frame = outer.size() - w.size();
    const bool designedFits = designedClient.width() + frame.width() < available.width() &&
                              designedClient.height() + frame.height() < available.height();
    if (designedFits &&
        (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible() ||
         area->horizontalScrollBar()->value() != 0 || area->verticalScrollBar()->value() != 0))
        why += QStringLiteral("scroll bar at %1; ").arg(w.zoom());
    if (designedFits &&
        !QRect(QPoint(0, 0), area->viewport()->size()).contains(f.controls().client->geometry()))
        why += QStringLiteral("client area cut at %1; ").arg(w.zoom());
    return why;
}

// Twice the centre of `r`, in whole pixels.
QPoint twiceCentre(const QRect& r)
{
    return r.topLeft() * 2 + QPoint(r.width(), r.height());
}

// Why the framed window's centre is not within a pixel of the centre given twice over; empty
// when it is.
QString offCentre(const QWidget& w, QPoint twice)
{
    const QRect outer = w.frameGeometry();
    const QPoint off = twiceCentre(outer) - twice;
    if (std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2)
        return QString();
    return QStringLiteral("window %1,%2 %3x%4 centred at twice %5,%6, not %7,%8")
        .arg(outer.x())
        .arg(outer.y())
        .arg(outer.width())
        .arg(outer.height())
        .arg(twiceCentre(outer).x())
        .arg(twiceCentre(outer).y())
        .arg(twice.x())
        .arg(twice.y());
}

// Whether the window at `zoom`, frame included, would stand on its screen. At a fractional
// scale factor the window needs a pixel more than its client area, or scroll bars come.
bool windowFits(const forms::MainWindow& w, double zoom)
{
    const qreal ratio = w.devicePixelRatioF();
    const QSize frame = w.frameGeometry().size() - w.size() +
                        (ratio == std::floor(ratio) ? QSize(0, 0) : QSize(1, 1));
    const QSize outer = zoomed(designedClient, zoom) + frame;
    const QSize room = w.screen()->availableGeometry().size();
    return outer.width() <= room.width() && outer.height() <= room.height();
}

} // namespace

class TestZoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void zoomKeysStepThroughTheSteps_data();
    void zoomKeysStepThroughTheSteps();
    void everyPlaceSizeAndFontFollowsTheZoom_data();
    void everyPlaceSizeAndFontFollowsTheZoom();
    void everyCaptionIsWholeInANarrowPage_data();
    void everyCaptionIsWholeInANarrowPage();
    void commandsWorkTheSameWhenZoomed();
    void authorWindowFollowsTheZoom();
    void shownAuthorWindowIsRefittedAndCentred();
    void fittingZoomIsTheLargestThatFits_data();
    void fittingZoomIsTheLargestThatFits();
    void centredAsTheScrollAreaCentres_data();
    void centredAsTheScrollAreaCentres();
    void fullScreenShowsTheLargestZoomAndEscapeComesBack();
    void drawnZoomIsAnnouncedOnceForEachChange();
    void zoomKeysInFullScreenTypeNothingInTheAnswer_data();
    void zoomKeysInFullScreenTypeNothingInTheAnswer();
    void largestFittingStepIsTheLargestStepThatFits_data();
    void largestFittingStepIsTheLargestStepThatFits();
    void windowStandsWhollyOnItsScreenAtEveryZoom();
    void zoomKeysKeepTheCentreAsFarAsTheScreenAllows();
    void zoomFollowsTheWindowToAnotherScreen();
    void contextMenuFollowsTheZoom();

private:
    TemporarySettings settings_;
};

void TestZoom::initTestCase()
{
    QVERIFY(settings_.use());
}

void TestZoom::zoomKeysStepThroughTheSteps_data()
{
    QTest::addColumn<int>("plus");
    QTest::addColumn<int>("plusModifiers");
    QTest::addColumn<int>("minus");
    QTest::addColumn<int>("minusModifiers");
    QTest::addColumn<int>("zero");
    QTest::addColumn<int>("zeroModifiers");
    const int ctrl = Qt::ControlModifier;
    const int keypad = Qt::ControlModifier | Qt::KeypadModifier;
    QTest::newRow("Ctrl+plus, Ctrl+minus, Ctrl+0")
        << int(Qt::Key_Plus) << ctrl << int(Qt::Key_Minus) << ctrl << int(Qt::Key_0) << ctrl;
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << int(Qt::Key_Minus) << ctrl
                            << int(Qt::Key_0) << ctrl;
    QTest::newRow("keypad") << int(Qt::Key_Plus) << keypad << int(Qt::Key_Minus) << keypad
                            << int(Qt::Key_0) << keypad;
}

void TestZoom::zoomKeysStepThroughTheSteps()
{
    QFETCH(int, plus);
    QFETCH(int, plusModifiers);
    QFETCH(int, minus);
    QFETCH(int, minusModifiers);
    QFETCH(int, zero);
    QFETCH(int, zeroModifiers);
    MainWindowFixture f;
    forms::MainWindow& w = f.window();
    QSignalSpy chosen(&w, &forms::MainWindow::zoomChosen);
    // Ctrl+plus goes through every step and stays at the last; Ctrl+minus back down to 100 %.
    const QList<double> up = steps.mid(1) << steps.last();
    QList<double> down(steps.rbegin() + 1, steps.rend());
    down << steps.first();
    auto check = [&](double zoom) {
        QCOMPARE(w.zoom(), zoom);
        QCOMPARE(w.zoomOwner().drawnZoom(), zoom);
        QCOMPARE(f.controls().client->size(), zoomed(designedClient, zoom));
        // The window takes the zoomed client area, as far as the screen holds it.
        const QSize room = w.screen()->availableGeometry().size();
        if (zoomed(designedClient, zoom).boundedTo(room) == zoomed(designedClient, zoom))
            QTRY_VERIFY(w.size().width() >= zoomed(designedClient, zoom).width() &&
                        w.size().height() >= zoomed(designedClient, zoom).height());
    };
    for (double zoom : up) {
        press(&w, Qt::Key(plus), Qt::KeyboardModifiers(plusModifiers));
        check(zoom);
    }
    for (double zoom : down) {
        press(&w, Qt::Key(minus), Qt::KeyboardModifiers(minusModifiers));
        check(zoom);
    }
    press(&w, Qt::Key(plus), Qt::KeyboardModifiers(plusModifiers));
    press(&w, Qt::Key(plus), Qt::KeyboardModifiers(plusModifiers));
    check(1.5);
    press(&w, Qt::Key(zero), Qt::KeyboardModifiers(zeroModifiers));
    check(1.0);
    QCOMPARE(w.size(), designedClient);
    QCOMPARE(chosen.size(), up.size() + down.size() + 3);
    QCOMPARE(chosen.last().first().toDouble(), 1.0);
    // The keys work from the answer field as well, during an exercise.
    f.chooseBase(2);
    f.fixDraw(5);
    QTest::mouseClick(f.controls().exerciseButton, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.controls().answerField);
    press(f.controls().answerField, Qt::Key(plus), Qt::KeyboardModifiers(plusModifiers));
    check(1.25);
    QVERIFY(f.controls().answerField->text().isEmpty());
}

void TestZoom::everyPlaceSizeAndFontFollowsTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("125 %") << 1.25;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("300 %") << 3.0;
}

// Each control's place and size is its place at 100 % times the zoom, within a pixel; a label
// sized to its text keeps its anchored edge, top and height, its width following its text in
// the zoomed font, and no caption is cut.
void TestZoom::everyPlaceSizeAndFontFollowsTheZoom()
{
    QFETCH(double, zoom);
    // The equivalence row at a base's height after a carry, in both windows.
    const auto carry = [](MainWindowFixture& fixture) {
        fixture.chooseBase(2);
        fixture.convert(3);
        QTest::mouseClick(fixture.controls().addButton, Qt::LeftButton);
    };
    QMap<QString, Place> before;
    {
        MainWindowFixture plain;
        carry(plain);
        before = places(plain.controls());
    }
    MainWindowFixture f;
    carry(f);
    f.window().setZoom(zoom);
    QCOMPARE(f.controls().client->size(), zoomed(designedClient, zoom));

    const QMap<QString, Place> after = places(f.controls());
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(before.size() > 100);
    for (auto it = before.begin(); it != before.end(); ++it) {
        const Place& p = it.value();
        const Place& z = after[it.key()];
        const QString why = QStringLiteral("%1: %2,%3 %4x%5 became %6,%7 %8x%9")
                                .arg(it.key())
                                .arg(p.geometry.x())
                                .arg(p.geometry.y())
                                .arg(p.geometry.width())
                                .arg(p.geometry.height())
                                .arg(z.geometry.x())
                                .arg(z.geometry.y())
                                .arg(z.geometry.width())
                                .arg(z.geometry.height());
        QVERIFY2(within(z.geometry.top(), p.geometry.top() * zoom), qPrintable(why));
        QVERIFY2(within(z.geometry.height(), p.geometry.height() * zoom), qPrintable(why));
        if (p.fontPixels > 0)
            QVERIFY2(z.fontPixels <= p.fontPixels * zoom && z.fontPixels > p.fontPixels * zoom - 1,
                     qPrintable(why));
        auto* label = f.controls().client->findChild<ui::AutoSizeLabel*>(it.key());
        if (label) {
            const int edge = p.rightAnchored ? p.geometry.x() + p.geometry.width() : p.geometry.x();
            const int zoomedEdge =
                p.rightAnchored ? z.geometry.x() + z.geometry.width() : z.geometry.x();
            QVERIFY2(within(zoomedEdge, edge * zoom), qPrintable(why));
            const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
            QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= z.geometry.width(),
                     qPrintable(why));
        } else {
            QVERIFY2(within(z.geometry.left(), p.geometry.left() * zoom), qPrintable(why));
            QVERIFY2(within(z.geometry.width(), p.geometry.width() * zoom), qPrintable(why));
        }
    }
    for (const auto& column : f.controls().beads)
        for (ui::Shape* bead : column)
            QVERIFY2(f.controls().beadPad->geometry().contains(bead->geometry()),
                     qPrintable(bead->objectName()));
    // The equivalence squares sit at base two's height, zoomed.
    QCOMPARE(f.controls().equivalenceSquares[2]->y(),
             int(std::lround(layout::equivalenceTop(2) * zoom)));
    // The controls are the same widgets: names, focus and accelerators are as before.
    QCOMPARE(f.controls().addButton->text(), QStringLiteral("&Ajouter une unit\u00e9"));
    // An accelerator presses its button after a short animation.
    QTest::keyClick(&f.window(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(f.controls().numeralReadout->text(), QStringLiteral("101"));
    QCOMPARE(QApplication::focusWidget(), f.controls().addButton);
}

void TestZoom::everyCaptionIsWholeInANarrowPage_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("state"); // 0: at start, 1: a carry's row shown, 2: a number to build
    const std::pair<QSize, const char*> pages[] = {{QSize(480, 640), "480 x 640"},
                                                   {QSize(400, 300), "400 x 300"},
                                                   {QSize(360, 640), "360 x 640"},
                                                   {QSize(320, 480), "320 x 480"},
                                                   {designedClient, "the designed size"}};
    const char* states[] = {"at start", "equivalence row", "column letters"};
    for (const auto& [page, name] : pages)
        for (int state = 0; state < 3; ++state)
            QTest::addRow("%s, %s", name, states[state]) << page << state;
}

// A page under 500 px wide draws the window below 100 %: every control stands at its designed
// place times the fitting zoom, and every caption shown is whole in it: a label's and a check
// box's (after its square) drawn with no ink past the control's edge, a button's within the
// room its style leaves for text. The captions shown only at times, the equivalence row's and
// the column letters, are seen when they show.
void TestZoom::everyCaptionIsWholeInANarrowPage()
{
    QFETCH(QSize, page);
    QFETCH(int, state);
    const auto putInState = [state](MainWindowFixture& fixture) {
        const MainWindowControls& c = fixture.controls();
        if (state == 1) {
            fixture.chooseBase(2);
            fixture.convert(3);
            QTest::mouseClick(c.addButton, Qt::LeftButton);
        } else if (state == 2) {
            fixture.chooseBase(10);
            c.buildNumberAction->trigger();
        }
    };
    QMap<QString, Place> designed;
    {
        MainWindowFixture plain;
        putInState(plain);
        designed = places(plain.controls());
    }
    MainWindowFixture f;
    const MainWindowControls& c = f.controls();
    f.window().showFittedIn(page);
    putInState(f);
    QApplication::processEvents();
    if (state == 1)
        QVERIFY(c.equivalenceSquares[2]->isVisible());
    if (state == 2)
        QVERIFY(c.questionLabel->text().startsWith(QStringLiteral("Construire")));
    const double zoom = f.window().zoomOwner().drawnZoom();
    QCOMPARE(zoom, ui::fittingZoom(designedClient, page));
    int captions = 0;
    for (QWidget* w : c.client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == c.beadPad || !w->isVisibleTo(c.client))
            continue;
        const QRect d = designed.value(w->objectName()).geometry;
        const QString why = QStringLiteral("%1 at %2 %: %3,%4 %5 x %6 from %7,%8 %9 x %10")
                                .arg(w->objectName())
                                .arg(zoom * 100, 0, 'f', 1)
                                .arg(w->x())
                                .arg(w->y())
                                .arg(w->width())
                                .arg(w->height())
                                .arg(d.x())
                                .arg(d.y())
                                .arg(d.width())
                                .arg(d.height());
        QVERIFY2(within(w->y(), d.y() * zoom), qPrintable(why));
        if (auto* label = qobject_cast<ui::AutoSizeLabel*>(w)) {
            if (label->text().isEmpty())
                continue;
            ++captions;
            const bool right = label->alignment() & Qt::AlignRight;
            QVERIFY2(within(right ? w->geometry().right() + 1 : w->x(),
                            (right ? d.right() + 1 : d.x()) * zoom),
                     qPrintable(why));
            QVERIFY2(captionWidth(label->text(), label->font()) <= w->width(), qPrintable(why));
            QVERIFY2(!inkBeyond(w, right), qPrintable(why));
            continue;
        }
        QVERIFY2(within(w->x(), d.x() * zoom) && within(w->width(), d.width() * zoom),
                 qPrintable(why));
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            ++captions;
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            const QRect room =
                box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            QVERIFY2(room.left() + captionWidth(box->text(), box->font()) <= box->width(),
                     qPrintable(why + QStringLiteral(", the caption from %1").arg(room.left())));
            QVERIFY2(!inkBeyond(box, false), qPrintable(why));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            ++captions;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QVERIFY2(captionWidth(button->text(), button->font()) <= room.width(),
                     qPrintable(why + QStringLiteral(", %1 px for the caption").arg(room.width())));
        }
    }
    QVERIFY2(captions >= 15, qPrintable(QString::number(captions)));
}

void TestZoom::commandsWorkTheSameWhenZoomed()
{
    MainWindowFixture f;
    const MainWindowControls& c = f.controls();
    f.window().setZoom(2.0);
    f.chooseBase(3);
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(c.addButton, Qt::LeftButton);
    QCOMPARE(c.numeralReadout->text(), QStringLiteral("100"));
    QCOMPARE(f.beadStack(2), 1);
    QCOMPARE(f.beadStack(1), 0);
    // The carry's row at base three's height, twice as far down.
    QVERIFY(c.equivalenceSquares[2]->isVisible());
    QCOMPARE(c.equivalenceSquares[2]->y(), 2 * forms::equivalenceRowTop(f.session().base()));
    // A bead is drawn at its zoomed place in its colour.
    const QImage image = f.window().grab().toImage();
    const QPoint centre = c.beads[2][0]->mapTo(&f.window(), c.beads[2][0]->rect().center());
    QCOMPARE(image.pixelColor(centre * image.devicePixelRatio()), QColor(255, 255, 255));
    QCOMPARE(c.beads[2][0]->geometry(),
             QRect(layout::beadPlace(2, 0).topLeft() * 2, layout::beadPlace(2, 0).size() * 2));
    f.convert(26);
    QCOMPARE(c.numeralReadout->text(), QStringLiteral("222"));
    QCOMPARE(f.beadStack(0), 2);
}

void TestZoom::authorWindowFollowsTheZoom()
{
    MainWindowFixture f;
    const AuthorWindowControls& a = f.author();
    const QRect back = a.backButton->geometry();
    const int credit = a.creditLabel->font().pixelSize();
    f.window().setZoom(2.5);
    QTest::mouseClick(f.controls().authorPicture, Qt::LeftButton);
    QVERIFY(a.window->isVisible());
    QCOMPARE(a.backButton->geometry(), QRect(back.topLeft() * 2.5, back.size() * 2.5));
    QCOMPARE(a.creditLabel->font().pixelSize(), int(std::floor(credit * 2.5)));
    QCOMPARE(a.window->size(), zoomed(layout::size(layout::designed::authorClient), 2.5));
    QCOMPARE(a.creditLabel->pos(),
             QPoint(int(std::lround(layout::designed::authorCredit.edge * 2.5)),
                    int(std::lround(layout::designed::authorCredit.top * 2.5))));
}

// The author window shown at 250 %, left off centre: each change of the zoom drawn (a zoom key,
// the page's fitting zoom) and of the page gives it the size of the new zoom, centred wholly
// inside the screen's free area.
void TestZoom::shownAuthorWindowIsRefittedAndCentred()
{
    MainWindowFixture f;
    const AuthorWindowControls& a = f.author();
    const QRect back = layout::rect(layout::designed::authorBackButton);
    f.window().setZoom(2.5);
    QTest::mouseClick(f.controls().authorPicture, Qt::LeftButton);
    QVERIFY(a.window->isVisible());
    a.window->move(5, 7);
    const auto refitted = [&](double zoom) {
        QApplication::processEvents();
        QCOMPARE(a.window->size(), zoomed(layout::size(layout::designed::authorClient), zoom));
        QCOMPARE(a.backButton->geometry(), tarvelio::ui::scaled(back, zoom));
        const QRect frame = a.window->frameGeometry();
        const QRect available = a.window->screen()->availableGeometry();
        QVERIFY(available.contains(frame));
        const QPoint offCentre = frame.center() - available.center();
        QVERIFY2(
            std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1,
            qPrintable(QStringLiteral("%1, %2 off centre").arg(offCentre.x()).arg(offCentre.y())));
    };
    press(f.controls().window, Qt::Key_0);
    refitted(1.0);
    for (const QSize page : {QSize(480, 640), QSize(360, 640), QSize(400, 300)}) {
        a.window->move(5, 7);
        f.window().showFittedIn(page);
        refitted(tarvelio::ui::fittingZoom(designedClient, page));
    }
    // The same page again: the zoom stays, the window comes back to the centre.
    a.window->move(5, 7);
    f.window().showFittedIn(QSize(400, 300));
    refitted(tarvelio::ui::fittingZoom(designedClient, QSize(400, 300)));
}

void TestZoom::fittingZoomIsTheLargestThatFits_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("zoom");
    const double width = designedClient.width();
    const double height = designedClient.height();
    QTest::newRow("1920 x 1080: the height decides") << QSize(1920, 1080) << 1080.0 / height;
    QTest::newRow("1280 x 1024: the width decides") << QSize(1280, 1024) << 1280.0 / width;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 768.0 / height;
    QTest::newRow("the designed size") << designedClient << 1.0;
}

void TestZoom::fittingZoomIsTheLargestThatFits()
{
    QFETCH(QSize, screen);
    QFETCH(double, zoom);
    const double fit = ui::fittingZoom(designedClient, screen);
    QCOMPARE(fit, zoom);
    QVERIFY(zoomed(designedClient, fit).boundedTo(screen) == zoomed(designedClient, fit));
    const QSize more = zoomed(designedClient, fit + 0.01);
    QVERIFY(more.width() > screen.width() || more.height() > screen.height());
}

void TestZoom::centredAsTheScrollAreaCentres_data()
{
    QTest::addColumn<QSize>("area");
    // Fitted client areas of odd widths (1007, 1417), an odd height (625) and even sizes.
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1180 x 820") << QSize(1180, 820);
    QTest::newRow("820 x 1180") << QSize(820, 1180);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
}

// The page, which has no scroll area, places its fitted client area with centredIn: to the
// pixel where the desktop's full screen, a centring scroll area, shows it.
void TestZoom::centredAsTheScrollAreaCentres()
{
    QFETCH(QSize, area);
    const QSize client = ui::scaled(designedClient, ui::fittingZoom(designedClient, area));
    QScrollArea scrollArea;
    scrollArea.setFrameShape(QFrame::NoFrame);
    scrollArea.setAlignment(Qt::AlignCenter);
    auto* widget = new QWidget;
    widget->setFixedSize(client);
    scrollArea.setWidget(widget);
    scrollArea.resize(area);
    scrollArea.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scrollArea));
    QCOMPARE(scrollArea.viewport()->size(), area);
    const QPoint centred = ui::centredIn(client, area);
    QCOMPARE(centred, widget->pos());
    // Centred: the margins on either side differ by a pixel at most.
    for (auto [before, inner, whole] : {std::tuple{centred.x(), client.width(), area.width()},
                                        std::tuple{centred.y(), client.height(), area.height()}}) {
        const int after = whole - inner - before;
        QVERIFY2(before >= 0 && std::abs(after - before) <= 1, qPrintable(QString::number(before)));
    }
}

// Full screen on whatever screen the test runs on (the offscreen platform's, or the 1920 x 1080
// and 1280 x 1024 screens the suite also gives it).
void TestZoom::fullScreenShowsTheLargestZoomAndEscapeComesBack()
{
    MainWindowFixture f;
    forms::MainWindow& w = f.window();
    const MainWindowControls& c = f.controls();
    f.chooseBase(2);
    f.convert(3);
    press(&w, Qt::Key_Plus);
    press(&w, Qt::Key_Plus);
    QCOMPARE(w.zoom(), 1.5);
    QSignalSpy chosen(&w, &forms::MainWindow::zoomChosen);
    const QPoint place = w.pos();

    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QSize screen = w.screen()->geometry().size();
    // The suite names the screen it configured, so a configuration that did not take fails.
    const QString named = qEnvironmentVariable("TARVELIO_TEST_SCREEN");
    if (!named.isEmpty())
        QCOMPARE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), named);
    const double fit = std::min(double(screen.width()) / designedClient.width(),
                                double(screen.height()) / designedClient.height());
    QVERIFY(w.zoomOwner().isFullScreen());
    QCOMPARE(w.zoomOwner().drawnZoom(), fit);
    QCOMPARE(w.zoom(), 1.5);
    QCOMPARE(c.client->size(), zoomed(designedClient, w.zoomOwner().drawnZoom()));
    QVERIFY(c.client->width() == screen.width() || c.client->height() == screen.height());
    // Centred on the purple ground, with no scroll bar.
    auto* area = w.findChild<QScrollArea*>();
    QVERIFY(area);
    QTRY_COMPARE(area->viewport()->size(), screen);
    QTRY_VERIFY(
        (c.client->geometry().center() - area->viewport()->rect().center()).manhattanLength() <= 2);
    QVERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
    // The abacus counts as before; the zoom keys rest.
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(c.numeralReadout->text(), QStringLiteral("100"));
    QCOMPARE(f.beadStack(2), 1);
    press(&w, Qt::Key_Plus);
    press(&w, Qt::Key_Minus);
    QCOMPARE(c.client->size(), zoomed(designedClient, fit));
    QCOMPARE(chosen.size(), 0);
    // Resting, the zoom keys are still the window's: the answer field does not type them.
    f.fixDraw(6);
    QTest::mouseClick(c.exerciseButton, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), c.answerField);
    press(c.answerField, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    press(c.answerField, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    press(c.answerField, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
    QVERIFY(c.answerField->text().isEmpty());
    QTest::keyClicks(c.answerField, QStringLiteral("111"));
    QTest::keyClick(c.answerField, Qt::Key_Return);
    QCOMPARE(c.verdictLabel->text(), QStringLiteral("Bravo !"));

    // Escape leaves full screen, back to 150 %.
    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_VERIFY(!w.isFullScreen());
    QVERIFY(!w.zoomOwner().isFullScreen());
    QCOMPARE(w.zoom(), 1.5);
    QCOMPARE(w.zoomOwner().drawnZoom(), 1.5);
    QCOMPARE(c.client->size(), zoomed(designedClient, 1.5));
    QTRY_COMPARE(c.client->pos(), QPoint(0, 0));
    // Back where the window was.
    QTRY_COMPARE(w.pos(), place);
    // F11 both enters and leaves; Escape outside full screen does nothing.
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(!w.isFullScreen());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isFullScreen());
    QCOMPARE(c.client->size(), zoomed(designedClient, 1.5));
    QCOMPARE(chosen.size(), 0);
    QCOMPARE(c.numeralReadout->text(), QStringLiteral("111"));
}

// The window's zoom has one owner, which announces each change of the zoom drawn once and
// announces nothing else: the zoom keys, a zoom chosen again, full screen, a zoom chosen in full
// screen and Escape. When a change is announced the window's controls and the author window are
// already drawn at it.
void TestZoom::drawnZoomIsAnnouncedOnceForEachChange()
{
    MainWindowFixture f;
    forms::MainWindow& w = f.window();
    const forms::WindowZoom& owner = w.zoomOwner();
    QSignalSpy announced(&owner, &forms::WindowZoom::drawnZoomChanged);
    QStringList behind;
    connect(&owner, &forms::WindowZoom::drawnZoomChanged, &w, [&](double zoom) {
        if (owner.drawnZoom() != zoom)
            behind << QStringLiteral("owner at %1 announcing %2").arg(owner.drawnZoom()).arg(zoom);
        if (f.controls().client->size() != zoomed(designedClient, zoom))
            behind << QStringLiteral("client area at %1").arg(zoom);
        if (f.author().window->size() != zoomed(QSize(200, 164), zoom))
            behind << QStringLiteral("author window at %1").arg(zoom);
    });
    QCOMPARE(owner.drawnZoom(), 1.0);

    press(&w, Qt::Key_Plus);
    QCOMPARE(owner.drawnZoom(), 1.25);
    w.setZoom(1.25);
    press(&w, Qt::Key_0);
    press(&w, Qt::Key_0);
    press(&w, Qt::Key_Minus);
    QCOMPARE(announced.size(), 2);

    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    QVERIFY(owner.isFullScreen());
    const double fit = ui::fittingZoom(designedClient, w.screen()->geometry().size());
    QCOMPARE(owner.drawnZoom(), fit);
    QCOMPARE(owner.zoom(), 1.0);
    press(&w, Qt::Key_Plus);
    w.setZoom(2.0);
    QCOMPARE(owner.chosenZoom(), 2.0);
    QCOMPARE(owner.drawnZoom(), fit);
    QCOMPARE(announced.size(), 3);

    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_VERIFY(!w.isFullScreen());
    QVERIFY(!owner.isFullScreen());
    QCOMPARE(owner.drawnZoom(), 2.0);
    QList<double> values;
    for (const QList<QVariant>& arguments : announced)
        values << arguments.first().toDouble();
    QCOMPARE(values, QList<double>({1.25, 1.0, fit, 2.0}));
    QVERIFY2(behind.isEmpty(), qPrintable(behind.join(QStringLiteral("; "))));
}

void TestZoom::zoomKeysInFullScreenTypeNothingInTheAnswer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int ctrl = Qt::ControlModifier;
    const int keypad = Qt::ControlModifier | Qt::KeypadModifier;
    QTest::newRow("Ctrl+plus") << int(Qt::Key_Plus) << ctrl;
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl;
    QTest::newRow("Ctrl+minus") << int(Qt::Key_Minus) << ctrl;
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl;
    QTest::newRow("keypad Ctrl+plus") << int(Qt::Key_Plus) << keypad;
    QTest::newRow("keypad Ctrl+minus") << int(Qt::Key_Minus) << keypad;
    QTest::newRow("keypad Ctrl+0") << int(Qt::Key_0) << keypad;
}

// In full screen the zoom keys rest, pressed where the keyboard's focus is: in the answer field
// during an exercise. They neither zoom nor type.
void TestZoom::zoomKeysInFullScreenTypeNothingInTheAnswer()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindowFixture f;
    forms::MainWindow& w = f.window();
    const MainWindowControls& c = f.controls();
    f.chooseBase(2);
    f.fixDraw(5);
    QTest::mouseClick(c.exerciseButton, Qt::LeftButton);
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), c.answerField);
    const QSize fullScreen = c.client->size();

    QTest::keyClick(c.answerField, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(c.client->size(), fullScreen);
    QCOMPARE(w.zoom(), 1.0);
    QCOMPARE(c.answerField->text(), QString());
}

void TestZoom::largestFittingStepIsTheLargestStepThatFits_data()
{
    QTest::addColumn<QSize>("room");
    QTest::addColumn<double>("step");
    QTest::newRow("1920 x 1080 less a panel") << QSize(1920, 1040) << 2.0;
    QTest::newRow("1920 x 1440") << QSize(1920, 1440) << 3.0;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 2.0;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.5;
    QTest::newRow("exactly 250 %") << QSize(1463, 1115) << 2.5;
    QTest::newRow("a pixel short of 250 %") << QSize(1463, 1114) << 2.0;
    QTest::newRow("the designed size") << designedClient << 1.0;
    QTest::newRow("smaller than the designed size") << QSize(400, 300) << 1.0;
    QTest::newRow("empty") << QSize() << 1.0;
}

void TestZoom::largestFittingStepIsTheLargestStepThatFits()
{
    QFETCH(QSize, room);
    QFETCH(double, step);
    QCOMPARE(ui::largestFittingStep(designedClient, room), step);
}

// At start with a kept zoom larger than the screen holds, after each zoom key and during an
// exercise, on whatever screen and scale factor the suite gives (1024 x 768, 1280 x 1024 and
// 1920 x 1080 at 1, 1.5 and 1.75).
void TestZoom::windowStandsWhollyOnItsScreenAtEveryZoom()
{
    QVERIFY(TemporarySettings::writeFile("[General]\nzoom=3\n"));
    MainWindowFixture f;
    forms::MainWindow& w = f.window();
    tarvelio::app::KeptSettings().keepBetweenRuns(w);
    const QString named = qEnvironmentVariable("TARVELIO_TEST_SCREEN");
    if (!named.isEmpty()) {
        // The screen's own pixels, within the rounding of its size at the scale factor.
        const QSize screen = w.screen()->geometry().size() * w.devicePixelRatioF();
        const QStringList wh = named.split(QLatin1Char('x'));
        QVERIFY2(within(screen.width(), wh[0].toInt()) && within(screen.height(), wh[1].toInt()),
                 qPrintable(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())));
    }
    // The kept zoom is used as far as the screen holds it: the largest step that fits.
    double top = 1.0;
    for (double step : steps)
        if (windowFits(w, step))
            top = step;
    QTRY_COMPARE(w.zoom(), top);
    QTRY_VERIFY2(notWhollyOnScreen(f).isEmpty(), qPrintable(notWhollyOnScreen(f)));
    // Grown at start, the window stands centred on its screen's free area, as the desktop
    // places a window of that size; the zoom keys keep that centre.
    if (top > 1.0)
        QTRY_VERIFY2(offCentre(w, twiceCentre(w.screen()->availableGeometry())).isEmpty(),
                     qPrintable(offCentre(w, twiceCentre(w.screen()->availableGeometry()))));
    const QPoint centre = twiceCentre(w.frameGeometry());
    // Ctrl+plus stops there, and the kept zoom stays as it was for a larger screen.
    press(&w, Qt::Key_Plus);
    QCOMPARE(w.zoom(), top);
    QCOMPARE(QSettings().value(QStringLiteral("zoom")).toDouble(), 3.0);
    // Down to 100 % and up again, whole and about the same centre at every step.
    for (int i = 0; i < 8; ++i) {
        press(&w, Qt::Key_Minus);
        QTRY_VERIFY2(notWhollyOnScreen(f).isEmpty(), qPrintable(notWhollyOnScreen(f)));
        QTRY_VERIFY2(offCentre(w, centre).isEmpty(), qPrintable(offCentre(w, centre)));
    }
    QCOMPARE(w.zoom(), 1.0);
    for (int i = 0; i < 8; ++i) {
        press(&w, i % 2 ? Qt::Key_Equal : Qt::Key_Plus);
        QVERIFY(w.zoom() <= top);
        QTRY_VERIFY2(notWhollyOnScreen(f).isEmpty(), qPrintable(notWhollyOnScreen(f)));
        QTRY_VERIFY2(offCentre(w, centre).isEmpty(), qPrintable(offCentre(w, centre)));
    }
    QCOMPARE(w.zoom(), top);
    QCOMPARE(QSettings().value(QStringLiteral("zoom")).toDouble(), top);
    // An exercise puts the focus in the answer row: the view does not scroll to it.
    f.chooseBase(2);
    f.fixDraw(200);
    QTest::mouseClick(f.controls().exerciseButton, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.controls().answerField);
    QTest::keyClicks(f.controls().answerField, QStringLiteral("1"));
    QTRY_VERIFY2(notWhollyOnScreen(f).isEmpty(), qPrintable(notWhollyOnScreen(f)));
    QVERIFY(TemporarySettings::writeFile(QByteArray()));
}

// A window moved near the screen's top-left corner grows about its centre while the screen holds
// it there, is pushed onto the screen when it does not, and shrinks about the centre it has then.
void TestZoom::zoomKeysKeepTheCentreAsFarAsTheScreenAllows()
{
    MainWindowFixture f;
    forms::MainWindow& w = f.window();
    const QRect available = w.screen()->availableGeometry();
    const QSize at125 = zoomed(designedClient, 1.25);
    const QSize at150 = zoomed(designedClient, 1.5);
    // The centre half way between where 125 % still fits to its left and 150 % no longer does.
    const int x = available.left() + (at125.width() + at150.width()) / 4;
    const int y = available.top() + (at125.height() + at150.height()) / 4;
    w.move(QPoint(x, y) - QPoint(w.frameGeometry().width(), w.frameGeometry().height()) / 2);
    QTRY_VERIFY2(offCentre(w, QPoint(x, y) * 2).isEmpty(),
                 qPrintable(offCentre(w, QPoint(x, y) * 2)));

    press(&w, Qt::Key_Plus);
    QCOMPARE(w.zoom(), 1.25);
    QTRY_COMPARE(w.size(), at125);
    QTRY_VERIFY2(offCentre(w, QPoint(x, y) * 2).isEmpty(),
                 qPrintable(offCentre(w, QPoint(x, y) * 2)));

    press(&w, Qt::Key_Plus);
    QCOMPARE(w.zoom(), 1.5);
    QTRY_COMPARE(w.size(), at150);
    QTRY_COMPARE(w.frameGeometry().topLeft(), available.topLeft());
    const QPoint pushed = twiceCentre(w.frameGeometry());

    press(&w, Qt::Key_Minus);
    QCOMPARE(w.zoom(), 1.25);
    QTRY_COMPARE(w.size(), at125);
    QTRY_VERIFY2(offCentre(w, pushed).isEmpty(), qPrintable(offCentre(w, pushed)));
    QVERIFY(w.frameGeometry().left() > available.left());
}

// On a desk with a large screen and a small one (the suite's two-screen configuration), the
// window moved to the small screen takes the largest step that fits there, and gets the chosen
// zoom back on the large one.
void TestZoom::zoomFollowsTheWindowToAnotherScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs the two-screen configuration");
    QScreen* large = screens[0];
    QScreen* small = screens[1];
    QVERIFY(large->availableGeometry().height() > small->availableGeometry().height());
    MainWindowFixture f;
    forms::MainWindow& w = f.window();
    w.setZoom(3.0);
    QCOMPARE(w.zoom(), 3.0);
    QSignalSpy chosen(&w, &forms::MainWindow::zoomChosen);

    w.move(small->availableGeometry().topLeft() + QPoint(10, 10));
    QTRY_COMPARE(w.screen(), small);
    double top = 1.0;
    for (double step : steps)
        if (windowFits(w, step))
            top = step;
    QVERIFY(top < 3.0);
    QTRY_COMPARE(w.zoom(), top);
    QTRY_VERIFY2(notWhollyOnScreen(f).isEmpty(), qPrintable(notWhollyOnScreen(f)));

    w.move(large->availableGeometry().topLeft() + QPoint(10, 10));
    QTRY_COMPARE(w.screen(), large);
    QTRY_COMPARE(w.zoom(), 3.0);
    QTRY_VERIFY2(notWhollyOnScreen(f).isEmpty(), qPrintable(notWhollyOnScreen(f)));
    QCOMPARE(chosen.size(), 0);
}

// The right-click menu ("Aide F1") is drawn three times as large at 300 %, and as designed again
// back at 100 %.
void TestZoom::contextMenuFollowsTheZoom()
{
    MainWindowFixture f;
    const MainWindowControls& c = f.controls();
    QMenu* menu = c.contextMenu;
    struct Look
    {
        int text = 0;
        int textWidth = 0; // caption and key
        QSize item;
    };
    const auto open = [&](Look& look) {
        const QPoint where(10, 10);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, where, c.client->mapToGlobal(where));
        QApplication::sendEvent(c.client, &rightClick);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* help = menu->actions().value(0);
        QVERIFY(help);
        QCOMPARE(help->text(), QStringLiteral("Aide"));
        look.text = QFontInfo(menu->font()).pixelSize();
        look.item = menu->actionGeometry(help).size();
        // The item's caption and key are drawn whole in the item.
        const QFontMetrics metrics(menu->font());
        look.textWidth = metrics.horizontalAdvance(QStringLiteral("Aide")) +
                         metrics.horizontalAdvance(QStringLiteral("F1"));
        QVERIFY(look.textWidth < look.item.width());
        QVERIFY(metrics.height() <= look.item.height());
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
    };
    Look plain, large, back;
    open(plain);
    f.window().setZoom(3.0);
    QCOMPARE(f.window().zoom(), 3.0);
    open(large);
    press(&f.window(), Qt::Key_0);
    open(back);
    const QString sizes =
        QStringLiteral("text %1 and %2 px, item %3 and %4 px high, %5 and %6 wide, text %7 wide")
            .arg(plain.text)
            .arg(large.text)
            .arg(plain.item.height())
            .arg(large.item.height())
            .arg(plain.item.width())
            .arg(large.item.width())
            .arg(plain.textWidth);
    QVERIFY2(std::abs(large.text - 3 * plain.text) <= 3, qPrintable(sizes));
    // The style's margins around the text stay as they are, as in the dialogs.
    QVERIFY2(large.item.height() - plain.item.height() >= 2 * plain.text, qPrintable(sizes));
    // Wider, holding the zoomed caption and key (checked as the menu opened); the style gives
    // the menu a least width, so the width does not grow threefold.
    QVERIFY2(large.item.width() > plain.item.width() && large.textWidth >= 2.9 * plain.textWidth,
             qPrintable(sizes));
    QCOMPARE(back.text, plain.text);
    QCOMPARE(back.item, plain.item);
}

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
