// The real Qt dialogs of the commands: the input dialog, the refusal message and the conversion
// error, answered from a timer the way a pupil would answer them. Each opens and returns at once;
// a test lets the event loop run until the pupil's last answer has been given and no dialog is
// open any more.

#include "Designed.h"
#include "Fixture.h"
#include "Fonts.h"
#include "WindowZoom.h"
#include "Zoom.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

// What was seen of one modal dialog, checked once the command has returned.
struct Seen
{
    QString kind; // "input", "message" or the class name of something unexpected
    QString title;
    QString text; // prompt of an input dialog, text of a message box
    QString field;
    QString selection;
    int maxLength = 0;
    bool focusInField = false;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool buttonIcons = false; // some button shows an icon
    int width = 0;
    int titleWidth = 0; // what the title needs, in the dialog's font
    QPoint centre;
};

// Polls for the active modal widget and hands each new one to the next step. A step looks at
// the dialog and answers it. If more dialogs come than there are steps, or one is still open
// after the time limit, it is closed, so that a broken command can never leave a dialog open.
class Answerer : public QObject
{
public:
    using Step = std::function<void(QWidget*)>;

    explicit Answerer(std::vector<Step> steps) : steps_(std::move(steps))
    {
        connect(&timer_, &QTimer::timeout, this, &Answerer::poll);
        timer_.start(10);
        clock_.start();
    }

    // Every step has been taken and no dialog is open any more.
    bool finished() const { return next_ == steps_.size() && !QApplication::activeModalWidget(); }

    int unexpected = 0;    // dialogs beyond the scripted steps, closed
    bool timedOut = false; // the fallback had to close something after the time limit

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (clock_.elapsed() > 10000) {
            if (modal) {
                timedOut = true;
                modal->close();
            }
            return;
        }
        if (!modal || modal == last_.data())
            return;
        last_ = modal;
        if (next_ < steps_.size()) {
            steps_[next_++](modal);
        } else {
            ++unexpected;
            modal->close();
        }
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QPointer<QWidget> last_;
    QTimer timer_;
    QElapsedTimer clock_;
};

Seen look(QWidget* modal)
{
    Seen seen;
    seen.title = modal->windowTitle();
    seen.centre = modal->frameGeometry().center();
    if (auto* input = qobject_cast<ui::InputDialog*>(modal)) {
        seen.kind = QStringLiteral("input");
        for (QLabel* l : input->findChildren<QLabel*>())
            seen.text += l->text();
        QLineEdit* field = input->field();
        seen.field = field->text();
        seen.selection = field->selectedText();
        seen.maxLength = field->maxLength();
        seen.focusInField = input->focusWidget() == field;
    } else if (auto* boxFrame = qobject_cast<QMessageBox*>(modal)) {
        seen.kind = QStringLiteral("message");
        seen.text = boxFrame->text();
        seen.icon = boxFrame->icon();
    } else {
        seen.kind = QString::fromLatin1(modal->metaObject()->className());
    }
    seen.width = modal->width();
    seen.titleWidth = modal->fontMetrics().horizontalAdvance(modal->windowTitle());
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
        seen.buttonIcons = seen.buttonIcons || !b->icon().isNull();
        seen.buttons << b->text();
        if (b->isDefault())
            seen.defaultButton = b->text();
    }
    return seen;
}

// Steps that look at a dialog, then answer it as the pupil would.
Answerer::Step typeText(std::vector<Seen>& seenDialogs, const QString& text)
{
    return [&seenDialogs, text](QWidget* modal) {
        seenDialogs.push_back(look(modal));
        auto* input = qobject_cast<ui::InputDialog*>(modal);
        if (!input) {
            modal->close();
            return;
        }
        // The default text is selected: typing replaces it.
        QTest::keyClicks(input->field(), text);
        QTest::keyClick(input->field(), Qt::Key_Return);
    };
}

Answerer::Step pressKey(std::vector<Seen>& seenDialogs, Qt::Key k)
{
    return [&seenDialogs, k](QWidget* modal) {
        seenDialogs.push_back(look(modal));
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, k);
    };
}

Answerer::Step clickOn(std::vector<Seen>& seenDialogs, const QString& button)
{
    return [&seenDialogs, button](QWidget* modal) {
        seenDialogs.push_back(look(modal));
        for (QPushButton* b : modal->findChildren<QPushButton*>()) {
            if (b->text() == button) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        modal->close();
    };
}

// The dialogs and message boxes that still exist, shown or not.
int dialogsLeft()
{
    int left = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        left += qobject_cast<QDialog*>(top) ? 1 : 0;
    return left;
}

enum class Kind { Input, Message, Error };

// Opens a dialog of `kind` through `dialogs`, as the commands do, and returns it once shown.
QDialog* openDialog(ui::QtDialogs& dialogs, Kind kind)
{
    switch (kind) {
    case Kind::Input:
        dialogs.inputBox(QStringLiteral("Choix de la base"),
                         QStringLiteral("Choisissez la base (de 2 \u00e0 10) :"),
                         QStringLiteral("10"), [](std::optional<QString>) {});
        break;
    case Kind::Message:
        dialogs.showMessage(QStringLiteral("Choix impossible !"), {});
        break;
    case Kind::Error:
        ui::reportConversionError(dialogs, QStringLiteral("abc"), {});
        break;
    }
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog)
        QApplication::processEvents();
    return dialog;
}

// What a dialog's fit to a zoom shows: its font, size, least size and error icon.
struct Fit
{
    int font = 0;
    QSize size;
    QSize minimum;
    QSize icon;
    bool operator==(const Fit& o) const
    {
        return font == o.font && size == o.size && minimum == o.minimum && icon == o.icon;
    }
};

Fit fitOf(const QDialog* dialog)
{
    Fit fit{dialog->font().pixelSize(), dialog->size(), dialog->minimumSize(), {}};
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->pixmap().isNull() && label->isVisible())
            fit.icon = label->pixmap().deviceIndependentSize().toSize();
    return fit;
}

QString describe(const Fit& fit)
{
    return QStringLiteral("font %1 px, %2 x %3, least %4 x %5, icon %6 x %7")
        .arg(fit.font)
        .arg(fit.size.width())
        .arg(fit.size.height())
        .arg(fit.minimum.width())
        .arg(fit.minimum.height())
        .arg(fit.icon.width())
        .arg(fit.icon.height());
}

// The window, frame included, wholly inside its screen's free area and at its centre (to the
// pixel that an odd size leaves).
QString placeProblem(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect available = window->screen()->availableGeometry();
    const QPoint offCentre = frame.center() - available.center();
    if (available.contains(frame) && std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1)
        return {};
    return QStringLiteral("frame %1,%2 %3 x %4 on a free area of %5,%6 %7 x %8")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(available.x())
        .arg(available.y())
        .arg(available.width())
        .arg(available.height());
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogsFollowTheZoom();
    void dialogsUseTheBuiltInFaceAtEveryZoom_data();
    void dialogsUseTheBuiltInFaceAtEveryZoom();
    void baseDialogOffersTenSelectedAndTypingReplacesIt();
    void escapeOrCancelReturnsTheDefault_data();
    void escapeOrCancelReturnsTheDefault();
    void refusalMessageHasNoIconAndOneOkButton();
    void conversionErrorBoxHasTheErrorIconThenTheBaseIsAskedAgain();
    void longOrRightToLeftAnswerGivesAWholeLeftToRightMessage_data();
    void longOrRightToLeftAnswerGivesAWholeLeftToRightMessage();
    void errorIconFollowsTheZoom();
    void whileADialogIsOpenTheWindowTakesNoCommand();
    void focusAfterARefusalBoxGoesWhereTheCommandPutIt();
    void dialogOpenWhenTheWindowGoesGoesWithIt();
    void eachDialogAnswersOnceAndIsDeleted();
    void openDialogIsRefittedAsIfOpenedAtTheNewZoom_data();
    void openDialogIsRefittedAsIfOpenedAtTheNewZoom();
    void openDialogFollowsTheWindowsZoomAndPage();
    void movedToAnotherScreenIsCentredThere_data();
    void movedToAnotherScreenIsCentredThere();
};

void TestDialogs::initTestCase()
{
    // As the start-up does: message boxes take the application title.
    QApplication::setApplicationName(QStringLiteral("Tarvelio"));
}

void TestDialogs::baseDialogOffersTenSelectedAndTypingReplacesIt()
{
    MainWindowFixture f;
    ui::setDialogService(nullptr);
    const MainWindowControls& w = f.controls();
    std::vector<Seen> seenDialogs;
    Answerer r({typeText(seenDialogs, QStringLiteral("7"))});
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(r.finished());

    QCOMPARE(r.unexpected, 0);
    QVERIFY(!r.timedOut);
    QCOMPARE(seenDialogs.size(), std::size_t(1));
    const Seen& seen = seenDialogs[0];
    QCOMPARE(seen.kind, QStringLiteral("input"));
    QCOMPARE(seen.title, QStringLiteral("Choix de la base"));
    QCOMPARE(seen.text, QStringLiteral("Choisissez la base (de 2 \u00e0 10) :"));
    QCOMPARE(seen.field, QStringLiteral("10"));
    QCOMPARE(seen.selection, QStringLiteral("10"));
    QVERIFY(seen.focusInField);
    QCOMPARE(seen.maxLength, 255);
    QCOMPARE(seen.buttons, QStringList({"OK", "Annuler"}));
    QCOMPARE(seen.defaultButton, QStringLiteral("OK"));
    // Centred on the screen.
    const QPoint screenCentre = QApplication::primaryScreen()->geometry().center();
    QVERIFY2((seen.centre - screenCentre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("centre %1,%2").arg(seen.centre.x()).arg(seen.centre.y())));

    QCOMPARE(w.session().base(), 7);
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base sept"));
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
}

void TestDialogs::escapeOrCancelReturnsTheDefault_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<QString>("typedThenDropped"); // typed before leaving, and thrown away
    QTest::newRow("Escape") << true << QString();
    QTest::newRow("Escape after typing") << true << QStringLiteral("3");
    QTest::newRow("Annuler after typing") << false << QStringLiteral("4");
}

void TestDialogs::escapeOrCancelReturnsTheDefault()
{
    QFETCH(bool, byEscape);
    QFETCH(QString, typedThenDropped);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    // An earlier choice of base 2 through the scripted answers: the default stays "10".
    f.chooseBase(2);
    QCOMPARE(w.session().base(), 2);
    ui::setDialogService(nullptr);
    std::vector<Seen> seenDialogs;
    Answerer::Step leave = byEscape ? pressKey(seenDialogs, Qt::Key_Escape)
                                    : clickOn(seenDialogs, QStringLiteral("Annuler"));
    Answerer r({[&](QWidget* modal) {
        if (auto* input = qobject_cast<ui::InputDialog*>(modal);
            input && !typedThenDropped.isEmpty())
            QTest::keyClicks(input->field(), typedThenDropped);
        leave(modal);
    }});
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(r.finished());

    QCOMPARE(r.unexpected, 0);
    QVERIFY(!r.timedOut);
    QCOMPARE(seenDialogs.size(), std::size_t(1));
    QCOMPARE(seenDialogs[0].kind, QStringLiteral("input"));
    QCOMPARE(w.session().base(), 10);
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base dix"));
    QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base dix"));
    QVERIFY(w.addButton->isEnabled());
    QVERIFY(!w.removeButton->isEnabled());
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
}

void TestDialogs::refusalMessageHasNoIconAndOneOkButton()
{
    MainWindowFixture f;
    ui::setDialogService(nullptr);
    const MainWindowControls& w = f.controls();
    std::vector<Seen> seenDialogs;
    Answerer r({typeText(seenDialogs, QStringLiteral("11")),
                clickOn(seenDialogs, QStringLiteral("OK")),
                typeText(seenDialogs, QStringLiteral("7"))});
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(r.finished());

    QCOMPARE(r.unexpected, 0);
    QVERIFY(!r.timedOut);
    QCOMPARE(seenDialogs.size(), std::size_t(3));
    const Seen& message = seenDialogs[1];
    QCOMPARE(message.kind, QStringLiteral("message"));
    QCOMPARE(message.title, QStringLiteral("Tarvelio"));
    QCOMPARE(message.text, QStringLiteral("Choix impossible !"));
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    QCOMPARE(message.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(!message.buttonIcons);
    // A short message still leaves room for the title beside the frame's buttons.
    QVERIFY2(message.width >= message.titleWidth + 120,
             qPrintable(QStringLiteral("%1 px").arg(message.width)));
    const QPoint screenCentre = QApplication::primaryScreen()->geometry().center();
    QVERIFY((message.centre - screenCentre).manhattanLength() <= 4);
    // Asked again with the same dialog and the same default.
    QCOMPARE(seenDialogs[2].kind, QStringLiteral("input"));
    QCOMPARE(seenDialogs[2].title, QStringLiteral("Choix de la base"));
    QCOMPARE(seenDialogs[2].field, QStringLiteral("10"));
    QCOMPARE(seenDialogs[2].selection, QStringLiteral("10"));
    QCOMPARE(w.session().base(), 7);
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base sept"));
    // The three dialogs are deleted once closed.
    QTRY_COMPARE(dialogsLeft(), 0);
}

void TestDialogs::conversionErrorBoxHasTheErrorIconThenTheBaseIsAskedAgain()
{
    MainWindowFixture f;
    ui::setDialogService(nullptr);
    const MainWindowControls& w = f.controls();
    std::vector<Seen> seenDialogs;
    bool resetSeen = false;
    Answerer r({typeText(seenDialogs, QStringLiteral("abc")), pressKey(seenDialogs, Qt::Key_Return),
                [&](QWidget* modal) {
                    // Asked again from the reset state.
                    resetSeen = w.baseIndicator->text() == QStringLiteral("Base ?") &&
                                !w.addButton->isEnabled();
                    typeText(seenDialogs, QStringLiteral("2"))(modal);
                }});
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(r.finished());

    QCOMPARE(r.unexpected, 0);
    QVERIFY(!r.timedOut);
    QCOMPARE(seenDialogs.size(), std::size_t(3));
    const Seen& error = seenDialogs[1];
    QCOMPARE(error.kind, QStringLiteral("message"));
    QCOMPARE(error.title, QStringLiteral("Tarvelio"));
    QCOMPARE(error.text, conversionError(QStringLiteral("abc")));
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.buttons, QStringList{QStringLiteral("OK")});
    // The base dialog again, as after "Choix impossible !"; "2" gives base deux at 0.
    QVERIFY(resetSeen);
    QCOMPARE(seenDialogs[2].kind, QStringLiteral("input"));
    QCOMPARE(seenDialogs[2].title, QStringLiteral("Choix de la base"));
    QCOMPARE(seenDialogs[2].field, QStringLiteral("10"));
    QCOMPARE(seenDialogs[2].selection, QStringLiteral("10"));
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base deux"));
    QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base deux"));
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("0"));
    QVERIFY(w.addButton->isEnabled());
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
    // The window takes events again.
    QTest::mouseClick(w.countersCheckBox, Qt::LeftButton);
    QVERIFY(!w.countersCheckBox->isChecked());
}

void TestDialogs::longOrRightToLeftAnswerGivesAWholeLeftToRightMessage_data()
{
    QTest::addColumn<QString>("pasted");
    QString long5000;
    for (int i = 0; i < 5000; ++i)
        long5000 += i % 7 == 6 ? QLatin1Char('x') : QLatin1Char(char('0' + i % 10));
    QTest::newRow("5000 characters") << long5000;
    QTest::newRow("right-to-left override") << QStringLiteral("12\u202e34");
    QTest::newRow("long, with an override") << QStringLiteral("\u202e") + long5000.left(300);
    QTest::newRow("Hebrew letters") << QStringLiteral("\u05d0\u05d1\u05d2 3");
}

// The conversion error for a pasted answer, in the real box: within the screen, the whole
// sentence shown up to its closing quote and words, and reading left to right.
void TestDialogs::longOrRightToLeftAnswerGivesAWholeLeftToRightMessage()
{
    QFETCH(QString, pasted);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.fixDraw(4);
    ui::setDialogService(nullptr);
    QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(w.answerField, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.answerField->text(), pasted);

    QString text;
    QRect boxFrame;
    QRect screenRect;
    QSize labelSize;
    QSize needed;
    QFont font;
    Answerer r({[&](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        if (message) {
            text = message->text();
            boxFrame = message->frameGeometry();
            screenRect = message->screen()->availableGeometry();
            auto* label = message->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                labelSize = label->size();
                font = label->font();
                needed = label->fontMetrics()
                             .boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap,
                                           label->text())
                             .size();
            }
        }
        modal->close();
    }});
    QTest::keyClick(w.answerField, Qt::Key_Return);
    QTRY_VERIFY(r.finished());
    QCOMPARE(r.unexpected, 0);
    QVERIFY(!r.timedOut);

    // The words of the message, the typed text shortened in the middle and isolated.
    const QString ending = QStringLiteral("\u2069' n'est pas une valeur enti\u00e8re correcte.");
    QVERIFY(text.startsWith(QStringLiteral("'\u2068")));
    QVERIFY(text.endsWith(ending));
    const QString quotedPart = text.mid(2, text.size() - 2 - ending.size());
    QVERIFY(quotedPart.size() <= 40);
    if (pasted.size() > 40) {
        QVERIFY(quotedPart.contains(QChar(0x2026)));
        QVERIFY(pasted.startsWith(quotedPart.section(QChar(0x2026), 0, 0)));
        QVERIFY(pasted.endsWith(quotedPart.section(QChar(0x2026), 1)));
    } else {
        QCOMPARE(quotedPart, pasted);
    }
    // The box fits on the screen and its text fits in the box.
    QVERIFY2(screenRect.contains(boxFrame),
             qPrintable(QStringLiteral("%1x%2 box").arg(boxFrame.width()).arg(boxFrame.height())));
    QVERIFY(needed.width() <= labelSize.width() && needed.height() <= labelSize.height());
    // Laid out as the label lays it out, the sentence reads left to right after the quote.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const int nestAt = text.indexOf(QStringLiteral("n'est"));
    const int correcteAt = text.indexOf(QStringLiteral("correcte"));
    QVERIFY(line.cursorToX(0) < line.cursorToX(nestAt));
    QVERIFY(line.cursorToX(nestAt) < line.cursorToX(correcteAt));
    // No verdict, and the answer stays as it was pasted.
    QVERIFY(!w.verdictLabel->isVisible());
    QCOMPARE(w.answerField->text(), pasted);
}

// At 200 % the input dialog and the message box are drawn twice as large as at 100 %: their
// text, and their width but for the style's fixed margins.
void TestDialogs::dialogsFollowTheZoom()
{
    struct Size
    {
        qreal text = 0;
        int width = 0;
    };
    const auto look = [](std::vector<Size>& sizes) {
        return [&sizes](QWidget* modal) {
            const QFontInfo info(modal->font());
            sizes.push_back({info.pixelSize() * 1.0, modal->width()});
            if (auto* input = qobject_cast<ui::InputDialog*>(modal)) {
                sizes.back().width = input->minimumWidth();
                QTest::keyClicks(input->field(), QStringLiteral("11"));
                QTest::keyClick(input->field(), Qt::Key_Return);
            } else {
                modal->close();
            }
        };
    };
    std::vector<Size> plain;
    std::vector<Size> zoomed;
    for (auto* sizes : {&plain, &zoomed}) {
        MainWindowFixture f;
        ui::setDialogService(nullptr);
        if (sizes == &zoomed) {
            QTest::keyClick(&f.window(), Qt::Key_Plus, Qt::ControlModifier);
            QTest::keyClick(&f.window(), Qt::Key_Plus, Qt::ControlModifier);
            QTest::keyClick(&f.window(), Qt::Key_Plus, Qt::ControlModifier);
            QTest::keyClick(&f.window(), Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(f.window().zoom(), 2.0);
        }
        // "11": the refusal box, then the prompt again, cancelled by the fallback.
        Answerer r({look(*sizes), look(*sizes)});
        QTest::mouseClick(f.controls().chooseBaseButton, Qt::LeftButton);
        QTRY_VERIFY(r.finished());
        QVERIFY(!r.timedOut);
        QCOMPARE(sizes->size(), std::size_t(2));
    }
    for (std::size_t i = 0; i < plain.size(); ++i) {
        QVERIFY2(std::abs(zoomed[i].text - 2 * plain[i].text) <= 1,
                 qPrintable(QStringLiteral("%1 px at 200 %, %2 px at 100 %")
                                .arg(zoomed[i].text)
                                .arg(plain[i].text)));
        QVERIFY2(zoomed[i].width >= 1.8 * plain[i].width,
                 qPrintable(QStringLiteral("%1 px wide at 200 %, %2 px at 100 %")
                                .arg(zoomed[i].width)
                                .arg(plain[i].width)));
    }
}

// The error box's icon is drawn three times as large at 300 % as at 100 %, beside text three
// times as large, and the box still tells an error.
void TestDialogs::errorIconFollowsTheZoom()
{
    struct Icon
    {
        QMessageBox::Icon kind = QMessageBox::NoIcon;
        QSize pixmap; // in the window's pixels
        QSize label;
        int text = 0;
    };
    QList<Icon> seen;
    for (double zoom : {1.0, 3.0}) {
        MainWindowFixture f;
        const MainWindowControls& w = f.controls();
        f.window().setZoom(zoom);
        QCOMPARE(f.window().zoom(), zoom);
        f.chooseBase(2);
        f.fixDraw(4);
        ui::setDialogService(nullptr);
        QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
        QTest::keyClicks(w.answerField, QStringLiteral("abc"));
        Answerer r({[&seen](QWidget* modal) {
            Icon icon;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                icon.kind = box->icon();
                icon.text = QFontInfo(box->font()).pixelSize();
                for (QLabel* label : box->findChildren<QLabel*>()) {
                    const QPixmap pixmap = label->pixmap();
                    if (!pixmap.isNull() && label->isVisible()) {
                        icon.pixmap = pixmap.deviceIndependentSize().toSize();
                        icon.label = label->size();
                    }
                }
            }
            seen << icon;
            modal->close();
        }});
        QTest::keyClick(w.answerField, Qt::Key_Return);
        QTRY_VERIFY(r.finished());
        QVERIFY(!r.timedOut);
    }
    QCOMPARE(seen.size(), 2);
    for (const Icon& icon : seen) {
        QCOMPARE(icon.kind, QMessageBox::Critical);
        QVERIFY(!icon.pixmap.isEmpty());
        QVERIFY(icon.label.width() >= icon.pixmap.width() &&
                icon.label.height() >= icon.pixmap.height());
    }
    const QString sizes = QStringLiteral("icon %1 px at 100 %, %2 px at 300 %; text %3 and %4 px")
                              .arg(seen[0].pixmap.height())
                              .arg(seen[1].pixmap.height())
                              .arg(seen[0].text)
                              .arg(seen[1].text);
    QVERIFY2(std::abs(seen[1].pixmap.height() - 3 * seen[0].pixmap.height()) <= 1,
             qPrintable(sizes));
    QVERIFY2(std::abs(seen[1].pixmap.width() - 3 * seen[0].pixmap.width()) <= 1, qPrintable(sizes));
    QVERIFY2(std::abs(seen[1].text - 3 * seen[0].text) <= 3, qPrintable(sizes));
}

void TestDialogs::dialogsUseTheBuiltInFaceAtEveryZoom_data()
{
    QTest::addColumn<double>("zoom");
    for (int step : ui::zoomSteps)
        QTest::addRow("%d %%", step) << step / 100.0;
}

// The input dialog, the error box and the refusal box draw every text in the face the program
// carries, at 12 px times the zoom, whatever the desktop's own font: run with the machine's
// fonts hidden as well.
void TestDialogs::dialogsUseTheBuiltInFaceAtEveryZoom()
{
    QFETCH(double, zoom);
    MainWindowFixture f;
    ui::setDialogService(nullptr);
    f.window().setZoom(zoom);
    const int pixels = int(std::floor(12 * zoom));
    QStringList wrong;
    QStringList kinds;
    const auto fontsOf = [&](QWidget* modal) {
        kinds << QString::fromLatin1(modal->metaObject()->className());
        for (QWidget* c : modal->findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(c) && !qobject_cast<QAbstractButton*>(c) &&
                !qobject_cast<QLineEdit*>(c))
                continue;
            const QFontInfo info(c->font());
            if (info.family() != ui::fontFamily() || info.bold() || info.pixelSize() != pixels)
                wrong << QStringLiteral("%1 %2: %3 %4 px%5")
                             .arg(kinds.last(), c->objectName(), info.family())
                             .arg(info.pixelSize())
                             .arg(info.bold() ? QStringLiteral(" bold") : QString());
        }
    };
    const auto typing = [&](const QString& text) {
        return [&, text](QWidget* modal) {
            fontsOf(modal);
            if (auto* input = qobject_cast<ui::InputDialog*>(modal)) {
                QTest::keyClicks(input->field(), text);
                QTest::keyClick(input->field(), Qt::Key_Return);
            } else {
                modal->close();
            }
        };
    };
    const auto closing = [&](QWidget* modal) {
        fontsOf(modal);
        modal->close();
    };
    // "abc": the error box, the prompt again; "11": the refusal box, the prompt again, closed.
    Answerer r(
        {typing(QStringLiteral("abc")), closing, typing(QStringLiteral("11")), closing, closing});
    QTest::mouseClick(f.controls().chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(r.finished());
    QVERIFY(!r.timedOut);
    QCOMPARE(kinds, QStringList(
                        {QStringLiteral("tarvelio::ui::InputDialog"), QStringLiteral("QMessageBox"),
                         QStringLiteral("tarvelio::ui::InputDialog"), QStringLiteral("QMessageBox"),
                         QStringLiteral("tarvelio::ui::InputDialog")}));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// While a dialog is open, the window takes no command: a click on "&Ajouter une unité", as the
// window system delivers it, changes nothing, with the number prompt open or the refusal box
// over it. Once they are closed, the same click adds a unit.
void TestDialogs::whileADialogIsOpenTheWindowTakesNoCommand()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(5);
    ui::setDialogService(nullptr);
    int added = 0;
    connect(w.addButton, &QAbstractButton::clicked, this, [&added] { ++added; });
    const QPoint addButton = w.addButton->mapTo(w.window, w.addButton->rect().center());
    const auto clickAdd = [&] {
        QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, addButton);
    };

    QTest::mouseClick(w.convertButton, Qt::LeftButton);
    auto* prompt = qobject_cast<ui::InputDialog*>(QApplication::activeModalWidget());
    QVERIFY(prompt && prompt->isVisible());
    QVERIFY(w.addButton->isEnabled());
    clickAdd();
    QCOMPARE(added, 0);
    QCOMPARE(w.session().nombre(), 5);

    // A negative number: the refusal box, over the window.
    QTest::keyClicks(prompt->field(), QStringLiteral("-3"));
    QTest::keyClick(prompt->field(), Qt::Key_Return);
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("Ce nombre est trop petit !"));
    clickAdd();
    QCOMPARE(added, 0);
    QCOMPARE(w.session().nombre(), 5);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("5"));

    // OK, then the prompt again, offering the number shown; Escape gives it back.
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    prompt = qobject_cast<ui::InputDialog*>(QApplication::activeModalWidget());
    QVERIFY(prompt && prompt->isVisible());
    QCOMPARE(prompt->field()->text(), QStringLiteral("5"));
    clickAdd();
    QCOMPARE(added, 0);
    QTest::keyClick(prompt->field(), Qt::Key_Escape);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w.session().nombre(), 5);
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));

    clickAdd();
    QCOMPARE(added, 1);
    QCOMPARE(w.session().nombre(), 6);
    QTRY_COMPARE(dialogsLeft(), 0);
}

// A refused command moves the focus where the session says, and it is there once its box is
// closed: after "Impossible d'ajouter une unité !", on "Cac&her".
void TestDialogs::focusAfterARefusalBoxGoesWhereTheCommandPutIt()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.convert(255);
    ui::setDialogService(nullptr);
    std::vector<Seen> seenDialogs;
    Answerer r({clickOn(seenDialogs, QStringLiteral("OK"))});
    QTest::mouseClick(w.addButton, Qt::LeftButton);
    QTRY_VERIFY(r.finished());
    QCOMPARE(r.unexpected, 0);
    QCOMPARE(seenDialogs.size(), std::size_t(1));
    QCOMPARE(seenDialogs[0].kind, QStringLiteral("message"));
    QCOMPARE(seenDialogs[0].text, QStringLiteral("Impossible d'ajouter une unité !"));
    QCOMPARE(w.session().nombre(), 255);
    QVERIFY(!w.addButton->isEnabled());
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.hideShowButton));
    // The window, active again (as the desktop makes it once the box has gone), gives its focus
    // to that control.
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hideShowButton));
}

// The window can go while its dialog is open (the program ending): the dialog goes with it, and
// nothing is asked or told after it.
void TestDialogs::dialogOpenWhenTheWindowGoesGoesWithIt()
{
    QPointer<QWidget> prompt;
    {
        MainWindowFixture f;
        ui::setDialogService(nullptr);
        QTest::mouseClick(f.controls().chooseBaseButton, Qt::LeftButton);
        prompt = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<ui::InputDialog*>(prompt.data()));
    }
    QVERIFY(prompt.isNull());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(dialogsLeft(), 0);
}

// However often a dialog is closed, its answer comes once, and the dialog is deleted.
void TestDialogs::eachDialogAnswersOnceAndIsDeleted()
{
    ui::QtDialogs dialogs;
    QStringList answers;
    dialogs.inputBox(QStringLiteral("Choix de la base"), QStringLiteral("Base :"),
                     QStringLiteral("10"), [&answers](std::optional<QString> typed) {
                         answers << typed.value_or(QStringLiteral("Annuler"));
                     });
    QPointer<QDialog> input = qobject_cast<ui::InputDialog*>(QApplication::activeModalWidget());
    QVERIFY(input);
    input->accept();
    input->reject();
    input->close();
    QCOMPARE(answers, QStringList{QStringLiteral("10")});
    QTRY_VERIFY(input.isNull());

    int closed = 0;
    dialogs.showConversionError(QStringLiteral("'abc' n'est pas une valeur enti\u00e8re correcte."),
                                [&closed] { ++closed; });
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    box->done(0);
    QCOMPARE(closed, 1);
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY(box.isNull());
}

void TestDialogs::openDialogIsRefittedAsIfOpenedAtTheNewZoom_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Input, "input dialog"}, {Kind::Message, "message box"}, {Kind::Error, "error box"}};
    for (const auto& [kind, name] : kinds) {
        QTest::addRow("%s, 200 %% to 100 %%", name) << kind << 2.0 << 1.0;
        QTest::addRow("%s, 100 %% to 200 %%", name) << kind << 1.0 << 2.0;
        QTest::addRow("%s, 300 %% to 61 %%", name) << kind << 3.0 << 0.615;
    }
}

// A dialog open when the zoom changes is fitted to the new zoom as one opened at it is (its
// font, size, least size and error icon), and stands at the centre of its screen.
void TestDialogs::openDialogIsRefittedAsIfOpenedAtTheNewZoom()
{
    QFETCH(Kind, kind);
    QFETCH(double, from);
    QFETCH(double, to);
    ui::QtDialogs dialogs;
    double zoom = from;
    dialogs.followZoom([&zoom] { return zoom; });
    QPointer<QDialog> refitted = openDialog(dialogs, kind);
    QVERIFY(refitted);
    const Fit before = fitOf(refitted);
    zoom = to;
    dialogs.refit();
    QApplication::processEvents();
    const Fit after = fitOf(refitted);
    const QString place = placeProblem(refitted);
    refitted->close();
    QTRY_VERIFY(!refitted);

    QPointer<QDialog> fresh = openDialog(dialogs, kind);
    QVERIFY(fresh);
    const Fit opened = fitOf(fresh);
    fresh->close();
    QTRY_VERIFY(!fresh);
    QVERIFY2(!(before == opened), qPrintable(describe(before)));
    QVERIFY2(
        after == opened,
        qPrintable(
            QStringLiteral("refitted: %1; opened: %2").arg(describe(after), describe(opened))));
    QVERIFY2(place.isEmpty(), qPrintable(place));
}

// Through the window: the base dialog opened at 200 % follows the zoom keys' zoom and the
// page's fitting zoom, centred each time; so does the author window.
void TestDialogs::openDialogFollowsTheWindowsZoomAndPage()
{
    MainWindowFixture f;
    ui::setDialogService(nullptr);
    const MainWindowControls& w = f.controls();
    f.window().setZoom(2.0);
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    QCOMPARE(dialog->font().pixelSize(), ui::dialogFont(2.0).pixelSize());
    const auto fitted = [&](double zoom) {
        QApplication::processEvents();
        QCOMPARE(f.window().zoomOwner().drawnZoom(), zoom);
        QCOMPARE(dialog->font().pixelSize(), ui::dialogFont(zoom).pixelSize());
        QCOMPARE(dialog->minimumWidth(), ui::scaled(320, zoom));
        const QString place = placeProblem(dialog);
        QVERIFY2(place.isEmpty(), qPrintable(place));
    };
    f.window().setZoom(1.0);
    fitted(1.0);
    for (const QSize page : {QSize(480, 640), QSize(360, 640), QSize(1920, 1080)}) {
        f.window().showFittedIn(page);
        fitted(ui::fittingZoom(layout::client(), page));
    }
    dialog->close();
    QTRY_VERIFY(!dialog);
}

// The desktop's screens: a dialog, a message box or the author window moved to another screen
// is centred on that one.
void TestDialogs::movedToAnotherScreenIsCentredThere_data()
{
    QTest::addColumn<int>("kind"); // a Kind, or -1 for the author window
    QTest::newRow("input dialog") << int(Kind::Input);
    QTest::newRow("error box") << int(Kind::Error);
    QTest::newRow("author window") << -1;
}

void TestDialogs::movedToAnotherScreenIsCentredThere()
{
    QFETCH(int, kind);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs the two-screen configuration");
    MainWindowFixture f;
    ui::QtDialogs dialogs;
    QPointer<QWidget> window;
    if (kind < 0) {
        QTest::mouseClick(f.controls().authorPicture, Qt::LeftButton);
        window = f.author().window;
    } else {
        window = openDialog(dialogs, Kind(kind));
    }
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->screen(), screens[0]);
    const QSize size = window->size();
    window->move(screens[1]->geometry().topLeft() + QPoint(10, 10));
    QTRY_COMPARE(window->screen(), screens[1]);
    QApplication::processEvents();
    QCOMPARE(window->size(), size);
    const QString place = placeProblem(window);
    QVERIFY2(place.isEmpty(), qPrintable(place));
    window->close();
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
