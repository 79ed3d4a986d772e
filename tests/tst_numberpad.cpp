// The on-screen number pad: its keys on a field of their own (what a digit and "Effacer" do, the
// keys' size and names at each zoom, two quick taps), then in the real input dialog opened by a
// finger, by clicks with the menu's item on, and as it looks without the pad, and under the
// reading exercise's answer row, whose "Valider" key answers as Enter does, in a series too.

#include "Designed.h"
#include "Fixture.h"
#include "NumberPad.h"
#include "WindowZoom.h"
#include "Zoom.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// A field and its pad in a window of their own, the field holding `text` with the focus.
struct PadOnAField
{
    explicit PadOnAField(const QString& text, double zoom = 1.0, bool withEnter = false)
    {
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(text, &window);
        pad = new ui::NumberPad(field, zoom, &window);
        if (withEnter)
            pad->addEnterKey(QStringLiteral("Valider"));
        layout->addWidget(field);
        layout->addWidget(pad);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the pad's window did not become active");
        field->setFocus();
    }

    QWidget window;
    QLineEdit* field;
    ui::NumberPad* pad;
};

// The key of a pad for a character of a script: a digit, or E for "Effacer".
QPushButton* keyFor(const ui::NumberPad* pad, QChar c)
{
    return c == QLatin1Char('E') ? pad->eraseKey() : pad->digitKey(c.digitValue());
}

// Counts the double clicks a widget is sent.
class DoubleClicks : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(widget);
    return i ? i->text(QAccessible::Name) : QString();
}

// Where a widget stands on the screen.
QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

ui::InputDialog* openInputDialog()
{
    return qobject_cast<ui::InputDialog*>(QApplication::activeModalWidget());
}

ui::NumberPad* answerPad(const MainWindowControls& w)
{
    return w.window->findChild<ui::NumberPad*>(QStringLiteral("answerPad"));
}

bool answerPadShown(const MainWindowControls& w)
{
    ui::NumberPad* pad = answerPad(w);
    return pad && pad->isVisible();
}

} // namespace

class TestNumberPad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keysTypeIntoTheField_data();
    void keysTypeIntoTheField();
    void keysAreLargeNamedButtonsAtEveryZoom_data();
    void keysAreLargeNamedButtonsAtEveryZoom();
    void aKeyTappedTwiceQuicklyTypesTwice();
    void dialogOpenedByATouchShowsThePadAndTheFingerAnswersIt();
    void dialogWithThePadAnswers_data();
    void dialogWithThePadAnswers();
    void withoutThePadTheDialogIsAsBefore();
    void answerRowOpenedByATouchHasAPadWhoseValiderAnswers_data();
    void answerRowOpenedByATouchHasAPadWhoseValiderAnswers();
    void answerRowPadFollowsTheMenusItem();
    void everyReadingExerciseOfASeriesHasThePad_data();
    void everyReadingExerciseOfASeriesHasThePad();

private:
    // A tap of a finger on the middle of `target`, through its window.
    void tap(QWidget* target);

    std::unique_ptr<QPointingDevice> touchScreen_;
};

void TestNumberPad::initTestCase()
{
    touchScreen_.reset(QTest::createTouchDevice());
    QApplication::setApplicationName(QStringLiteral("Tarvelio"));
}

void TestNumberPad::tap(QWidget* target)
{
    QWidget* window = target->window();
    const QPoint point = target->mapTo(window, target->rect().center());
    QTest::touchEvent(window, touchScreen_.get()).press(0, point, window);
    QTest::touchEvent(window, touchScreen_.get()).release(0, point, window);
}

void TestNumberPad::keysTypeIntoTheField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor"); // -1: the whole text selected, as the dialogs propose it
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a digit replaces the proposal") << "10" << -1 << "2"
                                                   << "2";
    QTest::newRow("the next goes after it") << "10" << -1 << "27"
                                            << "27";
    QTest::newRow("Effacer takes the proposal") << "10" << -1 << "E"
                                                << "";
    QTest::newRow("Effacer, one digit back") << "123" << 3 << "E"
                                             << "12";
    QTest::newRow("Effacer twice, then a digit") << "123" << 3 << "EE5"
                                                 << "15";
    QTest::newRow("a digit at the cursor") << "13" << 1 << "2"
                                           << "123";
    QTest::newRow("Effacer before the cursor") << "123" << 1 << "E"
                                               << "23";
    QTest::newRow("Effacer at the start") << "12" << 0 << "E"
                                          << "12";
    QTest::newRow("every digit") << "" << 0 << "1234567890"
                                 << "1234567890";
}

// Clicked as a pupil clicks them: the field keeps the focus all along.
void TestNumberPad::keysTypeIntoTheField()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    PadOnAField p(text);
    if (cursor < 0)
        p.field->selectAll();
    else
        p.field->setCursorPosition(cursor);
    for (const QChar c : keys) {
        QPushButton* key = keyFor(p.pad, c);
        QVERIFY(key);
        QTest::mouseClick(key, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.field));
    }
    QCOMPARE(p.field->text(), typed);
    // The keyboard still types where the keys left the cursor.
    QString then = typed;
    then.insert(p.field->cursorPosition(), QLatin1Char('9'));
    QTest::keyClicks(p.field, QStringLiteral("9"));
    QCOMPARE(p.field->text(), then);
}

void TestNumberPad::keysAreLargeNamedButtonsAtEveryZoom_data()
{
    QTest::addColumn<double>("zoom");
    for (const double zoom : {1.0, 1.5, 2.0, 3.0})
        QTest::addRow("%d %%", int(zoom * 100)) << zoom;
}

// Eleven keys and the Enter key, each a button that takes no focus, named by its caption,
// at least 48 px square times the zoom, its caption whole, none touching another.
void TestNumberPad::keysAreLargeNamedButtonsAtEveryZoom()
{
    QFETCH(double, zoom);
    PadOnAField p(QString(), zoom, true);
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    const QList<QPushButton*> keys = p.pad->findChildren<QPushButton*>();
    QCOMPARE(keys.size(), 12);
    QStringList captions;
    for (QPushButton* key : keys) {
        captions << key->text();
        QVERIFY(key->isVisible());
        QCOMPARE(key->focusPolicy(), Qt::NoFocus);
        QCOMPARE(accessibleName(key), key->text());
        const int least = ui::scaled(ui::NumberPad::keySize, zoom);
        QVERIFY2(key->width() >= least && key->height() >= least,
                 qPrintable(QStringLiteral("%1: %2 x %3 at %4 %")
                                .arg(key->text())
                                .arg(key->width())
                                .arg(key->height())
                                .arg(zoom * 100)));
        QVERIFY(key->fontMetrics().horizontalAdvance(key->text()) < key->width());
        for (QPushButton* other : keys)
            QVERIFY2(other == key || !other->geometry().intersects(key->geometry()),
                     qPrintable(QStringLiteral("%1 and %2").arg(key->text(), other->text())));
    }
    QCOMPARE(accessibleName(p.pad), QString::fromUtf8("Pav\u00e9 num\u00e9rique"));
    captions.sort();
    QCOMPARE(captions,
             QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Effacer", "Valider"}));
    // The digits grow with the zoom.
    PadOnAField plain{QString()};
    QVERIFY(std::abs(p.pad->digitKey(5)->height() - zoom * plain.pad->digitKey(5)->height()) <= 1);
    QVERIFY(p.pad->digitKey(5)->font().pixelSize() >=
            zoom * plain.pad->digitKey(5)->font().pixelSize() - 1);
}

// The second tap comes within the double-click interval, as a double click: the key types
// again.
void TestNumberPad::aKeyTappedTwiceQuicklyTypesTwice()
{
    // Test touches carry the real clock: a generous interval keeps a busy machine's taps quick.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(60000);
    const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
    PadOnAField p(QStringLiteral("10"));
    p.field->selectAll();
    DoubleClicks doubleClicks;
    p.pad->digitKey(2)->installEventFilter(&doubleClicks);
    tap(p.pad->digitKey(2));
    tap(p.pad->digitKey(2));
    QCOMPARE(doubleClicks.count, 1);
    tap(p.pad->digitKey(7));
    tap(p.pad->digitKey(7));
    QCOMPARE(p.field->text(), QStringLiteral("2277"));
    tap(p.pad->eraseKey());
    tap(p.pad->eraseKey());
    QCOMPARE(p.field->text(), QStringLiteral("22"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.field));
}

// "Choisir la base" tapped: the dialog shows its pad under the field and above OK and Annuler,
// which are as high as its keys; "10" is selected, the finger types 2 in its place and OK.
void TestNumberPad::dialogOpenedByATouchShowsThePadAndTheFingerAnswersIt()
{
    MainWindowFixture f;
    ui::setDialogService(nullptr);
    const MainWindowControls& w = f.controls();
    tap(w.chooseBaseButton);
    QTRY_VERIFY(openInputDialog());
    ui::InputDialog* dialog = openInputDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    ui::NumberPad* pad = dialog->pad();
    QVERIFY(pad);
    QVERIFY(pad->isVisible());
    QCOMPARE(pad->field(), dialog->field());
    QCOMPARE(dialog->field()->selectedText(), QStringLiteral("10"));
    QVERIFY(pad->geometry().top() > dialog->field()->geometry().bottom());
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QVERIFY(buttons->geometry().top() > pad->geometry().bottom());
    for (QPushButton* button : {dialog->okButton(), dialog->cancelButton()})
        QVERIFY(button->height() >= ui::NumberPad::keySize);

    tap(pad->digitKey(2));
    QCOMPARE(dialog->field()->text(), QStringLiteral("2"));
    QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->field()));
    tap(dialog->okButton());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w.session().base(), 2);
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base deux"));
}

void TestNumberPad::dialogWithThePadAnswers_data()
{
    QTest::addColumn<QString>("why");      // "menu": the menu's item on; "page": a touch screen
    QTest::addColumn<QString>("keys");     // clicked on the pad
    QTest::addColumn<QString>("typed");    // then typed on the keyboard
    QTest::addColumn<QString>("closedBy"); // "OK", "Annuler" or "Enter" on the keyboard
    QTest::addColumn<int>("base");
    QTest::newRow("menu, 7 and OK") << "menu"
                                    << "7"
                                    << ""
                                    << "OK" << 7;
    QTest::newRow("menu, Effacer, 3, 5 erased and OK") << "menu"
                                                       << "E35E"
                                                       << ""
                                                       << "OK" << 3;
    QTest::newRow("menu, 4 and Annuler") << "menu"
                                         << "4"
                                         << ""
                                         << "Annuler" << 10;
    QTest::newRow("menu, the keyboard types") << "menu"
                                              << ""
                                              << "5"
                                              << "Enter" << 5;
    QTest::newRow("menu, Effacer then the keyboard") << "menu"
                                                     << "E"
                                                     << "6"
                                                     << "OK" << 6;
    QTest::newRow("touch screen page, 8 and OK") << "page"
                                                 << "8"
                                                 << ""
                                                 << "OK" << 8;
}

// Opened by a click, the dialog shows the pad when the teacher chose it, or on a touch screen.
void TestNumberPad::dialogWithThePadAnswers()
{
    QFETCH(QString, why);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, closedBy);
    QFETCH(int, base);
    MainWindowFixture f;
    ui::setDialogService(nullptr);
    const MainWindowControls& w = f.controls();
    if (why == QLatin1String("menu"))
        w.numberPadAction->trigger();
    else
        f.window().setTouchScreen(true);
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(openInputDialog());
    ui::InputDialog* dialog = openInputDialog();
    QVERIFY(dialog->pad());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    for (const QChar c : keys)
        QTest::mouseClick(keyFor(dialog->pad(), c), Qt::LeftButton);
    if (!typed.isEmpty())
        QTest::keyClicks(dialog->focusWidget(), typed);
    if (closedBy == QLatin1String("OK"))
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    else if (closedBy == QLatin1String("Annuler"))
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    else
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w.session().base(), base);
}

// With the pad off, a click, or a key after a touch elsewhere, opens the dialog as it always
// was: no pad, the two buttons at their own height, its size that of the plain dialog.
void TestNumberPad::withoutThePadTheDialogIsAsBefore()
{
    MainWindowFixture f;
    ui::setDialogService(nullptr);
    const MainWindowControls& w = f.controls();
    ui::InputDialog plain(QStringLiteral("Choix de la base"),
                          QStringLiteral("Choisissez la base (de 2 \u00e0 10) :"),
                          QStringLiteral("10"), 1.0);
    for (const bool byKey : {false, true}) {
        if (byKey) {
            // A finger on the abacus first; Alt+B gives the command.
            tap(w.beadPad);
            QTest::keyClick(w.window, Qt::Key_B, Qt::AltModifier);
        } else {
            QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
        }
        QTRY_VERIFY2(openInputDialog(), byKey ? "by Alt+B" : "by a click");
        ui::InputDialog* dialog = openInputDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(!dialog->pad());
        QVERIFY(!dialog->findChild<ui::NumberPad*>());
        QStringList buttons;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            buttons << b->text();
        QCOMPARE(buttons, QStringList({"OK", "Annuler"}));
        QCOMPARE(dialog->okButton()->height(), plain.okButton()->sizeHint().height());
        QCOMPARE(dialog->sizeHint(), plain.sizeHint());
        QCOMPARE(dialog->windowTitle(), plain.windowTitle());
        QTest::keyClick(dialog->field(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
    }
    // The pad makes the dialog taller.
    ui::InputDialog withPad(plain.windowTitle(), QString(), QStringLiteral("10"), 1.0, nullptr,
                            true);
    QVERIFY(withPad.sizeHint().height() > plain.sizeHint().height() + 4 * ui::NumberPad::keySize);
}

void TestNumberPad::answerRowOpenedByATouchHasAPadWhoseValiderAnswers_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("bravo");
    QTest::newRow("100 %, right") << 1.0 << false << "101" << true;
    QTest::newRow("200 %, wrong") << 2.0 << false << "110" << false;
    QTest::newRow("full screen, right") << 1.0 << true << "100E1" << true;
}

// "E&xercice" tapped: the pad stands by the answer row, wholly on the screen, clear of the
// abacus, the row and the exercise's button; its keys type the answer and "Valider" answers it
// as Enter does, after which the pad goes.
void TestNumberPad::answerRowOpenedByATouchHasAPadWhoseValiderAnswers()
{
    QFETCH(double, zoom);
    QFETCH(bool, fullScreen);
    QFETCH(QString, keys);
    QFETCH(bool, bravo);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.window().setZoom(zoom);
    if (fullScreen) {
        QTest::keyClick(w.window, Qt::Key_F11);
        QTRY_VERIFY(w.window->isFullScreen());
    }
    f.chooseBase(2);
    f.fixDraw(4);
    tap(w.exerciseButton);
    QCOMPARE(w.session().exercice(), model::Exercice::AttenteReponse);
    QCOMPARE(w.session().nombre(), 5);
    QTRY_VERIFY(answerPadShown(w));
    ui::NumberPad* pad = answerPad(w);
    QVERIFY(QTest::qWaitForWindowExposed(pad));
    const double drawn = w.window->zoomOwner().drawnZoom();
    QCOMPARE(pad->zoom(), drawn);
    QVERIFY(pad->digitKey(1)->height() >= ui::scaled(ui::NumberPad::keySize, drawn));
    QCOMPARE(pad->field(), w.answerField);
    QVERIFY(pad->enterKey());
    QCOMPARE(pad->enterKey()->text(), QStringLiteral("Valider"));
    const QRect place = onScreen(pad);
    QVERIFY(w.window->screen()->availableGeometry().contains(place));
    for (QWidget* clear : {static_cast<QWidget*>(w.beadPad), static_cast<QWidget*>(w.answerField),
                           static_cast<QWidget*>(w.seeAnswerButton),
                           static_cast<QWidget*>(w.exerciseButton), w.questionLabel->widget()})
        QVERIFY2(!place.intersects(onScreen(clear)), qPrintable(clear->objectName()));
    // The answer field keeps the keyboard.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.answerField));

    for (const QChar c : keys)
        tap(keyFor(pad, c));
    const QString answer = bravo ? QStringLiteral("101") : QStringLiteral("110");
    QCOMPARE(w.answerField->text(), answer);
    tap(pad->enterKey());
    QCOMPARE(w.session().exercice(), model::Exercice::Verdict);
    QCOMPARE(w.session().bravo(), bravo);
    QCOMPARE(w.verdictLabel->text(), bravo ? QStringLiteral("Bravo !") : QStringLiteral("Perdu !"));
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.exerciseButton));
    QVERIFY(!answerPadShown(w));
}

// Opened by a click with the pad off, the row has none; the menu's item gives it at once, and
// takes it away; it follows the zoom and the window; an unreadable answer typed on the keyboard
// closes it with the row's field.
void TestNumberPad::answerRowPadFollowsTheMenusItem()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(3);
    QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
    QCOMPARE(w.session().exercice(), model::Exercice::AttenteReponse);
    QVERIFY(!answerPadShown(w));
    w.numberPadAction->trigger();
    QVERIFY(answerPadShown(w));
    w.numberPadAction->trigger();
    QVERIFY(!answerPadShown(w));
    w.numberPadAction->trigger();
    QVERIFY(answerPadShown(w));
    // It follows the zoom and the window's moves, and stays clear of the abacus.
    ui::NumberPad* pad = answerPad(w);
    QTest::keyClick(w.window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(w.window->zoomOwner().drawnZoom(), 1.25);
    QTRY_COMPARE(pad->zoom(), 1.25);
    QVERIFY(pad->digitKey(0)->height() >= ui::scaled(ui::NumberPad::keySize, 1.25));
    // The screen has room under the row: the pad stands there.
    QTRY_VERIFY(onScreen(pad).top() > onScreen(w.answerField).bottom());
    QCOMPARE(onScreen(pad).left(), onScreen(w.answerField).left());
    const QPoint before = onScreen(pad).topLeft();
    w.window->move(w.window->pos() + QPoint(40, 30));
    QTRY_COMPARE(onScreen(pad).topLeft(), before + QPoint(40, 30));
    QVERIFY(onScreen(pad).top() > onScreen(w.answerField).bottom());
    QTest::keyClicks(w.answerField, QStringLiteral("x"));
    QTest::keyClick(w.answerField, Qt::Key_Return);
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().errors.size(), 1);
    QVERIFY(!answerPadShown(w));
    // With the item on, the next exercise opened by a click has its pad.
    QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
    QCOMPARE(w.session().exercice(), model::Exercice::AttenteReponse);
    QVERIFY(answerPadShown(w));
}

void TestNumberPad::everyReadingExerciseOfASeriesHasThePad_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("a touch device") << "touch";
    QTest::newRow("the pad kept on") << "kept";
}

// On a touch device (the browser's), or with the pad kept on from the last run, each reading
// exercise of a series started by the keyboard, the first and every one given by "Suivant", has
// the pad under its row; its keys and "Valider" answer it to the score.
void TestNumberPad::everyReadingExerciseOfASeriesHasThePad()
{
    QFETCH(QString, why);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    if (why == QLatin1String("touch"))
        f.window().setTouchScreen(true);
    else
        f.window().setNumberPadChosen(true);
    f.fixDraw(40);
    f.dialogs().choiceAnswers.push_back(std::vector<int>{0, 0});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(f.dialogs().settled());
    QVERIFY(w.session().serieEnCours());
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(w.session().exercice(), model::Exercice::AttenteReponse);
        QCOMPARE(w.session().nombre(), 41 + i - 1);
        QTRY_VERIFY2(answerPadShown(w), qPrintable(QString::number(i)));
        ui::NumberPad* pad = answerPad(w);
        for (const QChar c : QString::number(w.session().nombre()))
            tap(keyFor(pad, c));
        tap(pad->enterKey());
        QCOMPARE(w.session().exercice(), model::Exercice::Verdict);
        QVERIFY(w.session().bravo());
        QVERIFY(!answerPadShown(w));
        f.fixDraw(41 + i - 1);
        tap(w.nextButton);
    }
    QVERIFY(!w.session().serieEnCours());
    QCOMPARE(QString::fromStdString(w.session().scoreSerie()),
             QStringLiteral("5 bonnes r\u00e9ponses sur 5"));
}

QTEST_MAIN(TestNumberPad)
#include "tst_numberpad.moc"
