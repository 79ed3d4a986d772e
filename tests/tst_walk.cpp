// A long seeded walk of the pupil's commands on the real main window. After every action the
// walk checks what must hold between two commands: beads, counters, digit texts and readouts
// agree with the number; the number stays within the limits of the base; no dialog stays open
// and no exception escapes. A small independent model of the commands predicts the number, the
// base, the messages, the equivalence row, what the three boxes and "Cac&her"/"Voi&r" show, the
// exercise row and which controls are usable, from the actions the walk took alone: nothing it
// expects is read from the window (the answer judged is the text the model says the walk typed
// since the field was last emptied), and an action whose control the model says is unusable is
// not played.
//
// The walk also presses the zoom keys (Ctrl+plus, Ctrl+=, Ctrl+minus, Ctrl+0 and their keypad
// forms), F11 and Escape. Its model predicts the zoom in use and full screen, and after every
// action the client area and a sample of controls must stand at their designed place and size
// times the zoom shown (the screen's fitting zoom in full screen), within a pixel.
//
// The walk also places and takes beads by hand (clicks on every bead place and on the strip
// above the ninth, at the zoom shown), asks for numbers to build (Alt+N) and judges them, and
// chooses levels from the menu; its model follows the help text's rules for them: a bead's
// worth, its carry and the row for the highest column reached, the refusals, the level's range
// for both exercises' draws, and the abacus showing the number asked after "Perdu !".
//
// A failure prints the seed and the shortest action list found that still fails, each action
// replayed on a fresh window. TARVELIO_WALK_SEED and TARVELIO_WALK_ACTIONS replay one walk.

#include "Designed.h"
#include "Fixture.h"
#include "Reference.h"

#include "Services.h"
#include "WindowZoom.h"
#include "Zoom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace {

// ---- Independent model of the arithmetic --------------------------------------------------

// Integer reading of a typed text: leading spaces, then a signed decimal within 32 bits or a
// hexadecimal prefix with one to eight digits taken as a 32-bit pattern.
std::optional<std::int32_t> readText(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral(" *(?:([+-]?[0-9]+)|(?:\\$|x|X|0x|0X)([0-9A-Fa-f]{1,8}))")));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    if (m.capturedLength(1) > 0) {
        QString decimal = m.captured(1);
        const bool negative = decimal.startsWith(QLatin1Char('-'));
        if (decimal.startsWith(QLatin1Char('+')) || negative)
            decimal.remove(0, 1);
        while (decimal.size() > 1 && decimal.front() == QLatin1Char('0'))
            decimal.remove(0, 1);
        if (decimal.size() > 10)
            return std::nullopt;
        const qint64 v = (negative ? -1 : 1) * decimal.toLongLong();
        if (v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    return static_cast<std::int32_t>(m.captured(2).toUInt(nullptr, 16));
}

// A typed text as a failure report shows it: quoted, control characters escaped, long ones cut.
QString quoted(const QString& text)
{
    QString s;
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            s += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            s += QStringLiteral("\\t");
        else
            s += c;
    }
    if (s.size() > 40)
        s = s.left(12) + QStringLiteral("…(%1 characters)").arg(text.size());
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Types a text key by key; a character outside ASCII comes as a key with that text only.
void typeKeys(QWidget* field, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(field, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// ---- Actions --------------------------------------------------------------------------------

enum class Target {
    ChooseBase,
    AddUnit,
    RemoveUnit,
    Reset,
    Convert,
    HideShow,
    SeeAnswer,
    Exercise,
    Counters,
    DecimalCounter,
    Equivalences,
    Count
};
const char* const targetNames[] = {"boutonBase",      "boutonAjouter", "boutonEnlever", "boutonRAZ",
                                   "boutonConvertir", "Button4",       "Button5",       "Button6",
                                   "CheckBox1",       "CheckBox2",     "CheckBox3"};

enum class Gesture {
    Click,
    Mouse,
    Accelerator,
    Type,
    Paste,
    Erase,
    Enter,
    Help,
    Author,
    Zoom,
    Bead,  // a click on a bead place of the abacus, or the strip above its ninth place
    Build, // Alt+N: a number to build
    Level  // a level chosen in the context menu
};

// The strip above a column's ninth place, as a row number for Gesture::Bead.
constexpr int stripRow = 9;

std::int64_t powerOf(std::int32_t base, int position)
{
    std::int64_t p = 1;
    for (int k = 0; k < position; ++k)
        p *= base;
    return p;
}

int digitAt(std::int64_t n, std::int32_t base, int position)
{
    return static_cast<int>((n / powerOf(base, position)) % base);
}

// The keys of the zoom and of full screen, each with what it does to the walk's model.
enum class ZoomEffect { In, Out, Reset, FullScreen, Escape };
struct ZoomKey
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    ZoomEffect effect;
    int weight;
};
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers keypadCtrl = Qt::ControlModifier | Qt::KeypadModifier;
const std::array<ZoomKey, 9> zoomKeys{{
    {"Ctrl+plus", Qt::Key_Plus, ctrl, ZoomEffect::In, 2},
    {"Ctrl+=", Qt::Key_Equal, ctrl, ZoomEffect::In, 1},
    {"keypad Ctrl+plus", Qt::Key_Plus, keypadCtrl, ZoomEffect::In, 1},
    {"Ctrl+minus", Qt::Key_Minus, ctrl, ZoomEffect::Out, 2},
    {"keypad Ctrl+minus", Qt::Key_Minus, keypadCtrl, ZoomEffect::Out, 1},
    {"Ctrl+0", Qt::Key_0, ctrl, ZoomEffect::Reset, 1},
    {"keypad Ctrl+0", Qt::Key_0, keypadCtrl, ZoomEffect::Reset, 1},
    {"F11", Qt::Key_F11, Qt::NoModifier, ZoomEffect::FullScreen, 2},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, ZoomEffect::Escape, 1},
}};

// The zoom steps, as the pupil meets them with the zoom keys.
const auto zoomSteps = [] {
    std::array<double, tarvelio::ui::zoomSteps.size()> steps{};
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i] = tarvelio::ui::zoomSteps[i] / 100.0;
    return steps;
}();

// The window's designed client area.
const QSize designedClient = layout::client();

// What to type in the answer field, worked out from the number when the action runs.
enum class AnswerKind { Right, Zeros, Plus, LeadingSpace, TrailingSpace, Decimal, Wrong, Text };

struct Action
{
    Gesture gesture = Gesture::Click;
    Target target = Target::ChooseBase;
    std::vector<std::optional<QString>> answers; // for the two dialogs; nullopt is Cancel
    AnswerKind answerKind = AnswerKind::Text;
    QString text;            // for AnswerKind::Text
    std::int64_t draw = 0;   // exercise draw: -1 for the largest, else taken modulo the range
    std::size_t zoomKey = 0; // index in zoomKeys
    int position = 0;        // Gesture::Bead: the column (0 = units)
    int row = 0;             // Gesture::Bead: the place (0 = bottom), or stripRow
    int level = 8;           // Gesture::Level
};

QString describe(const Action& a, const QString& typed = QString())
{
    const QString name = QString::fromLatin1(targetNames[static_cast<int>(a.target)]);
    QString s;
    switch (a.gesture) {
    case Gesture::Click:
        s = QStringLiteral("click ") + name;
        break;
    case Gesture::Mouse:
        s = QStringLiteral("mouse click ") + name;
        break;
    case Gesture::Accelerator:
        s = QStringLiteral("Alt shortcut of ") + name;
        break;
    case Gesture::Type:
        s = QStringLiteral("type %1 in Edit1").arg(quoted(typed));
        break;
    case Gesture::Paste:
        s = QStringLiteral("paste %1 in Edit1").arg(quoted(typed));
        break;
    case Gesture::Erase:
        s = QStringLiteral("Ctrl+A, Backspace in Edit1");
        break;
    case Gesture::Enter:
        s = QStringLiteral("Enter in Edit1");
        break;
    case Gesture::Help:
        s = QStringLiteral("F1");
        break;
    case Gesture::Author:
        s = QStringLiteral("click Image1, then &Retour");
        break;
    case Gesture::Zoom:
        s = QString::fromLatin1(zoomKeys[a.zoomKey].name);
        break;
    case Gesture::Bead:
        s = a.row == stripRow
                ? QStringLiteral("click above the ninth place of column %1").arg(a.position)
                : QStringLiteral("click bead place %1 of column %2").arg(a.row).arg(a.position);
        break;
    case Gesture::Build:
        s = a.draw < 0 ? QStringLiteral("Alt+N (draw the largest)")
                       : QStringLiteral("Alt+N (draw %1 mod the range)").arg(a.draw);
        break;
    case Gesture::Level:
        s = QStringLiteral("level %1 from the menu").arg(a.level);
        break;
    }
    const bool isCommand = a.gesture == Gesture::Click || a.gesture == Gesture::Mouse ||
                           a.gesture == Gesture::Accelerator;
    if (!isCommand)
        return s;
    if (a.target == Target::Exercise)
        s += a.draw < 0 ? QStringLiteral(" (draw maximum - 1)")
                        : QStringLiteral(" (draw %1 mod maximum)").arg(a.draw);
    if (a.target == Target::ChooseBase || a.target == Target::Convert) {
        QStringList r;
        for (const auto& t : a.answers)
            r << (t ? quoted(*t) : QStringLiteral("Cancel"));
        r << QStringLiteral("(Cancel)");
        s += QStringLiteral(", answers ") + r.join(QStringLiteral(" then "));
    }
    return s;
}

// ---- The walk -------------------------------------------------------------------------------

class Walk
{
public:
    Walk()
    {
        ui::setRandomOverride(
            [this](int n) { return draw_ < 0 ? n - 1 : static_cast<int>(draw_ % n); });
        base_ = 10;
        listDesignedPlaces();
    }

    const MainWindowControls& controls() { return f_.controls(); }
    // What the walk went through: accepted bases and numbers, refusals, verdicts, errors.
    std::map<QString, int> tally;
    std::int32_t expectedMaximum() const { return maximum_; }
    std::int32_t expectedNumber() const { return number_; }

    QAbstractButton* button(Target c)
    {
        const MainWindowControls& w = controls();
        switch (c) {
        case Target::ChooseBase:
            return w.chooseBaseButton;
        case Target::AddUnit:
            return w.addButton;
        case Target::RemoveUnit:
            return w.removeButton;
        case Target::Reset:
            return w.resetButton;
        case Target::Convert:
            return w.convertButton;
        case Target::HideShow:
            return w.hideShowButton;
        case Target::SeeAnswer:
            return w.seeAnswerButton;
        case Target::Exercise:
            return w.exerciseButton;
        case Target::Counters:
            return w.countersCheckBox;
        case Target::DecimalCounter:
            return w.decimalCounterCheckBox;
        case Target::Equivalences:
            return w.equivalencesCheckBox;
        case Target::Count:
            break;
        }
        return nullptr;
    }

    static bool usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

    // Which controls the pupil can use now, by the walk's own model of the commands: nothing
    // but the base choice and the boxes before a base; while an answer is awaited only the
    // exercise, the answer and the equivalences; while a number is being built counting, the
    // reset, the beads and the exercises; the counting buttons as their last command left them.
    bool expectedUsable(Target c) const
    {
        const bool free = !awaiting_ && !building_;
        switch (c) {
        case Target::ChooseBase:
        case Target::Counters:
        case Target::DecimalCounter:
            return free;
        case Target::AddUnit:
            return addUsable_;
        case Target::RemoveUnit:
            return removeUsable_;
        case Target::Reset:
            return baseAccepted_ && !awaiting_;
        case Target::Convert:
        case Target::HideShow:
            return baseAccepted_ && free;
        case Target::SeeAnswer:
            return readingRow_ || buildRow_;
        case Target::Exercise:
            return baseAccepted_;
        case Target::Equivalences:
            return true;
        case Target::Count:
            break;
        }
        return false;
    }
    bool expectedAnswerFieldUsable() const { return awaiting_; }
    bool expectedBeadsUsable() const { return baseAccepted_ && !awaiting_; }

    // Runs one action if it is usable now (a replay skips the others) and checks the window.
    // Returns the failure, or an empty text. `tape` receives the text typed, if any.
    QString play(const Action& a, QString* typed = nullptr)
    {
        QString failure;
        try {
            failure = perform(a, typed);
        } catch (const std::exception& e) {
            return QStringLiteral("exception escaped: %1").arg(QString::fromUtf8(e.what()));
        } catch (...) {
            return QStringLiteral("unknown exception escaped");
        }
        if (!failure.isEmpty())
            return failure;
        return check();
    }

private:
    // Which messages and conversion errors the action must show, and the new number.
    struct Expectation
    {
        QStringList messages;
        int errors = 0;
        int questions = 0;
    };

    QString perform(const Action& a, QString* typed)
    {
        const MainWindowControls& w = controls();
        ScriptedDialogs& d = f_.dialogs();
        Expectation expectation;
        std::optional<QString> verdict; // expected Label3 after a verdict; empty text: error
        bool verdictExpected = false;

        switch (a.gesture) {
        case Gesture::Help: {
            const int before = f_.helpRequests.size();
            QTest::keyClick(w.window, Qt::Key_F1);
            if (f_.helpRequests.size() != before + 1)
                return QStringLiteral("F1 did not ask for the help file");
            return {};
        }
        case Gesture::Zoom:
            return pressZoomKey(zoomKeys[a.zoomKey]);
        case Gesture::Level:
            w.levelActions[static_cast<std::size_t>(a.level - 1)]->trigger();
            level_ = a.level;
            ++tally[QStringLiteral("level %1").arg(a.level)];
            if (!w.levelActions[static_cast<std::size_t>(a.level - 1)]->isChecked())
                return QStringLiteral("the level's item is not checked");
            return {};
        case Gesture::Build: {
            if (w.buildNumberAction->isEnabled() != expectedUsable(Target::Exercise))
                return QStringLiteral("Construire1 enabled %1, expected %2")
                    .arg(w.buildNumberAction->isEnabled())
                    .arg(expectedUsable(Target::Exercise));
            if (!expectedUsable(Target::Exercise))
                return {};
            if (QApplication::activeWindow() != w.window) {
                w.window->activateWindow();
                if (!QTest::qWaitForWindowActive(w.window))
                    return QStringLiteral("the main window did not become active");
            }
            draw_ = a.draw;
            asked_ = drawnNumber(a.draw);
            building_ = true;
            buildRow_ = true;
            readingRow_ = false;
            answer_.clear();
            awaiting_ = false;
            addUsable_ = true;
            removeUsable_ = false;
            readoutsShown_ = countersShown_ = decimalShown_ = false;
            number_ = 0;
            row_ = 0;
            ++tally[QStringLiteral("number to build")];
            QTest::keyClick(w.window, Qt::Key_N, Qt::AltModifier);
            const QString question =
                QStringLiteral("Construire ce nombre : %1").arg(reference::grouped(asked_));
            if (!w.questionLabel->isVisible() || w.questionLabel->text() != question ||
                w.answerField->isVisible())
                return QStringLiteral("the exercise row reads %1 (shown %2), answer field shown %3")
                    .arg(quoted(w.questionLabel->text()))
                    .arg(w.questionLabel->isVisible())
                    .arg(w.answerField->isVisible());
            break;
        }
        case Gesture::Bead: {
            if (usable(w.beadPad) != expectedBeadsUsable())
                return QStringLiteral("the beads usable %1, expected %2")
                    .arg(usable(w.beadPad))
                    .arg(expectedBeadsUsable());
            if (!expectedBeadsUsable())
                return {};
            const double zoom = drawnZoom();
            const QRect place = layout::beadPlace(a.position, std::min(a.row, 8));
            const QPoint designed =
                a.row == stripRow ? QPoint(place.center().x(), place.top() - 8) : place.center();
            const QPoint point =
                w.client->mapTo(w.window, QPoint(int(std::lround(designed.x() * zoom)),
                                                 int(std::lround(designed.y() * zoom))));
            // Test input stamps each click more than the desktop's double-click interval after
            // the one before: no click is a repeat of the last, and the model judges each alone.
            if (QGuiApplication::styleHints()->mouseDoubleClickInterval() >=
                QTest::mouseDoubleClickInterval)
                return QStringLiteral("the double-click interval spans the walk's clicks");
            predictBead(a, expectation);
            QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, point);
            break;
        }
        case Gesture::Author: {
            QTest::mouseClick(w.authorPicture, Qt::LeftButton);
            if (!f_.author().window->isVisible())
                return QStringLiteral("the author window did not open");
            // The pupil sees the window before going back: the window system has answered. It
            // follows the zoom shown in the main window.
            QCoreApplication::processEvents();
            const auto authorZoomed = [this] {
                const QSize author = f_.author().window->size();
                return onPixel(author.width(), 200 * drawnZoom()) &&
                       onPixel(author.height(), 164 * drawnZoom());
            };
            if (!settle(authorZoomed)) {
                const QSize author = f_.author().window->size();
                return QStringLiteral("the author window is %1x%2 at zoom %3")
                    .arg(author.width())
                    .arg(author.height())
                    .arg(drawnZoom());
            }
            QTest::mouseClick(f_.author().backButton, Qt::LeftButton);
            if (f_.author().window->isVisible())
                return QStringLiteral("&Retour did not hide the author window");
            w.window->activateWindow();
            (void)QTest::qWaitForWindowActive(w.window);
            return {};
        }
        case Gesture::Type:
        case Gesture::Paste:
        case Gesture::Erase: {
            if (usable(w.answerField) != expectedAnswerFieldUsable())
                return QStringLiteral("Edit1 usable %1, expected %2")
                    .arg(usable(w.answerField))
                    .arg(expectedAnswerFieldUsable());
            if (!expectedAnswerFieldUsable())
                return {};
            if (a.gesture == Gesture::Erase) {
                QTest::keyClick(w.answerField, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w.answerField, Qt::Key_Backspace);
                answer_.clear();
                if (!w.answerField->text().isEmpty())
                    return QStringLiteral("Edit1 was not emptied");
                return {};
            }
            const QString text = answerText(a);
            if (typed)
                *typed = text;
            if (a.gesture == Gesture::Type)
                typeKeys(w.answerField, text);
            else
                w.answerField->insert(text);
            answer_ = (answer_ + text).left(w.answerField->maxLength());
            if (w.answerField->text() != answer_)
                return QStringLiteral("Edit1 reads %1 after typing, expected %2")
                    .arg(quoted(w.answerField->text()), quoted(answer_));
            return {};
        }
        case Gesture::Enter: {
            if (usable(w.answerField) != expectedAnswerFieldUsable())
                return QStringLiteral("Edit1 usable %1, expected %2")
                    .arg(usable(w.answerField))
                    .arg(expectedAnswerFieldUsable());
            if (!expectedAnswerFieldUsable())
                return {};
            verdictExpected = true;
            verdict = verdictFor(answer_, expectation);
            answered();
            QTest::keyClick(w.answerField, Qt::Key_Return);
            break;
        }
        case Gesture::Click:
        case Gesture::Mouse:
        case Gesture::Accelerator: {
            QAbstractButton* b = button(a.target);
            if (usable(b) != expectedUsable(a.target))
                return QStringLiteral("%1 usable %2, expected %3")
                    .arg(b->objectName())
                    .arg(usable(b))
                    .arg(expectedUsable(a.target));
            if (!expectedUsable(a.target))
                return {};
            numberBefore_ = number_;
            predict(a, expectation, verdict, verdictExpected);
            for (const auto& r : a.answers)
                d.answers.push_back(r);
            int clicks = 0;
            const auto link =
                QObject::connect(b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
            if (a.gesture == Gesture::Click) {
                b->click();
            } else if (a.gesture == Gesture::Mouse) {
                QTest::mouseClick(b, Qt::LeftButton);
            } else {
                if (QApplication::activeWindow() != w.window) {
                    w.window->activateWindow();
                    if (!QTest::qWaitForWindowActive(w.window))
                        return QStringLiteral("the main window did not become active");
                }
                const int i = b->text().indexOf(QLatin1Char('&'));
                const QChar letter = b->text().at(i + 1).toUpper();
                QTest::keyClick(w.window, static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
                // An accelerator presses its button after a short animation.
                QElapsedTimer expectation;
                expectation.start();
                while (clicks == 0 && expectation.elapsed() < 2000)
                    QTest::qWait(5);
            }
            QObject::disconnect(link);
            followEquivalences(a.target);
            if (clicks != 1)
                return QStringLiteral("the %1 ran %2 times").arg(describe(a)).arg(clicks);
            break;
        }
        }

        // The pupil answers every dialog the action opened and closes every box before the next
        // action, as the dialogs' modality makes them.
        if (!settle([&d] { return d.settled(); }))
            return QStringLiteral("the dialogs of the %1 were not all answered").arg(describe(a));
        if (!d.answers.empty())
            return QStringLiteral("%1 scripted answers were not asked for").arg(d.answers.size());
        if (d.prompts.size() != static_cast<std::size_t>(expectation.questions))
            return QStringLiteral("the dialog was opened %1 times, expected %2")
                .arg(d.prompts.size())
                .arg(expectation.questions);
        if (d.messages != expectation.messages)
            return QStringLiteral("messages [%1], expected [%2]")
                .arg(d.messages.join(QStringLiteral(" | ")),
                     expectation.messages.join(QStringLiteral(" | ")));
        for (const QString& m : std::as_const(d.messages))
            ++tally[m];
        if (expectation.errors)
            ++tally[QStringLiteral("conversion error")];
        if (a.gesture == Gesture::Accelerator)
            ++tally[QStringLiteral("accelerator")];
        if (d.errors.size() != expectation.errors)
            return QStringLiteral("%1 conversion errors shown, expected %2")
                .arg(d.errors.size())
                .arg(expectation.errors);
        for (const QString& e : std::as_const(d.errors))
            if (!e.endsWith(QStringLiteral("n'est pas une valeur enti\u00e8re correcte.")))
                return QStringLiteral("conversion error text %1").arg(quoted(e));
        d.prompts.clear();
        d.messages.clear();
        d.errors.clear();
        d.exhausted = false;

        if (verdictExpected) {
            ++tally[verdict->isEmpty() ? QStringLiteral("unreadable answer") : *verdict];
            if (verdict->isEmpty()) {
                if (w.verdictLabel->isVisible())
                    return QStringLiteral("a verdict was shown for an unreadable answer");
            } else if (!w.verdictLabel->isVisible() || w.verdictLabel->text() != *verdict) {
                return QStringLiteral("verdict %1 (shown: %2), expected %3")
                    .arg(quoted(w.verdictLabel->text()))
                    .arg(w.verdictLabel->isVisible())
                    .arg(quoted(*verdict));
            }
        }
        return {};
    }

    // The equivalence row the command leaves shown, by the rules the help text gives: the row
    // belongs to the number on the abacus. An added unit that carries shows the row of the
    // column where the carry stopped (the lowest column with beads, when the units column was
    // emptied), while the box "Afficher les équivalences" is checked; any other change of the
    // number leaves no row, and so do "Convertir un nombre", "Choisir la base" and the box.
    void followEquivalences(Target c)
    {
        switch (c) {
        case Target::ChooseBase:
            showEquivalences_ = true;
            row_ = 0;
            break;
        case Target::Equivalences:
            // Clicked while usable (it always is): the box toggles.
            showEquivalences_ = !showEquivalences_;
            row_ = 0;
            break;
        case Target::Convert:
        case Target::RemoveUnit:
        case Target::Reset:
        case Target::Exercise:
            row_ = 0;
            break;
        case Target::AddUnit:
            if (number_ == numberBefore_)
                break; // refused: nothing drawn
            row_ = 0;
            if (showEquivalences_ && number_ % base_ == 0) {
                int emptied = 0;
                for (std::int64_t n = number_; n % base_ == 0; n /= base_)
                    ++emptied;
                row_ = emptied;
            }
            break;
        default:
            break;
        }
    }

    // The verdict the answer deserves: "Bravo !", "Perdu !", or empty for the conversion error.
    QString verdictFor(const QString& text, Expectation& expectation)
    {
        if (text.isEmpty())
            return QStringLiteral("Perdu !");
        const auto read = readText(text);
        if (!read) {
            expectation.errors = 1;
            return QString();
        }
        const auto expected = readText(reference::joined(reference::digits(number_, base_)));
        return *read == *expected ? QStringLiteral("Bravo !") : QStringLiteral("Perdu !");
    }

    QString answerText(const Action& a) const
    {
        const QString right = reference::joined(reference::digits(number_, base_));
        switch (a.answerKind) {
        case AnswerKind::Right:
            return right;
        case AnswerKind::Zeros:
            return QStringLiteral("00") + right;
        case AnswerKind::Plus:
            return QStringLiteral("+") + right;
        case AnswerKind::LeadingSpace:
            return QStringLiteral(" ") + right;
        case AnswerKind::TrailingSpace:
            return right + QStringLiteral(" ");
        case AnswerKind::Decimal:
            return QString::number(number_);
        case AnswerKind::Wrong:
            return right + QStringLiteral("1");
        case AnswerKind::Text:
            return a.text;
        }
        return a.text;
    }

    // Predicts the messages and the number after a command.
    void predict(const Action& a, Expectation& expectation, std::optional<QString>& verdict,
                 bool& verdictExpected)
    {
        // Counting, converting and choosing the base close the exercise row, except that of a
        // number still being built, which counting and RAZ leave.
        switch (a.target) {
        case Target::AddUnit:
        case Target::RemoveUnit:
        case Target::Reset:
            if (!building_)
                buildRow_ = false;
            break;
        case Target::Convert:
        case Target::ChooseBase:
            buildRow_ = false;
            break;
        default:
            break;
        }
        switch (a.target) {
        case Target::AddUnit:
        case Target::RemoveUnit:
        case Target::Reset:
        case Target::Convert:
        case Target::ChooseBase:
            readingRow_ = false;
            break;
        default:
            break;
        }
        switch (a.target) {
        case Target::ChooseBase: {
            number_ = 0;
            addUsable_ = true;
            removeUsable_ = false;
            readoutsShown_ = countersShown_ = decimalShown_ = true;
            std::size_t i = 0;
            for (;;) {
                ++expectation.questions;
                const QString text =
                    i < a.answers.size() && a.answers[i] ? *a.answers[i] : QStringLiteral("10");
                ++i;
                const auto v = readText(text);
                // Not an integer: the conversion error, then the prompt again.
                if (!v) {
                    ++expectation.errors;
                    continue;
                }
                if (*v < 2 || *v > 10) {
                    expectation.messages << QStringLiteral("Choix impossible !");
                    continue;
                }
                base_ = *v;
                ++tally[QStringLiteral("base %1").arg(base_)];
                maximum_ = reference::largest(base_);
                baseAccepted_ = true;
                break;
            }
            break;
        }
        case Target::Convert: {
            std::size_t i = 0;
            for (;;) {
                ++expectation.questions;
                const QString text =
                    i < a.answers.size() && a.answers[i] ? *a.answers[i] : QString::number(number_);
                ++i;
                if (text.isEmpty()) {
                    expectation.messages << QStringLiteral("Entrer un nombre !");
                    continue;
                }
                const auto v = readText(text);
                if (!v) {
                    expectation.errors = 1;
                    break;
                }
                if (*v > maximum_) {
                    expectation.messages << QStringLiteral("Ce nombre est trop grand !");
                    continue;
                }
                if (*v < 0) {
                    expectation.messages << QStringLiteral("Ce nombre est trop petit !");
                    continue;
                }
                number_ = *v;
                addUsable_ = removeUsable_ = true;
                readoutsShown_ = true;
                ++tally[*v == maximum_ ? QStringLiteral("maximum typed")
                                       : QStringLiteral("number typed")];
                break;
            }
            break;
        }
        case Target::AddUnit:
            if (number_ == maximum_) {
                expectation.messages << QStringLiteral("Impossible d'ajouter une unit\u00e9 !");
                addUsable_ = false;
            } else {
                ++number_;
                removeUsable_ = true;
            }
            break;
        case Target::RemoveUnit:
            if (number_ == 0) {
                expectation.messages << QStringLiteral("Impossible d'enlever une unit\u00e9 !");
                removeUsable_ = false;
            } else {
                --number_;
                addUsable_ = true;
            }
            break;
        case Target::Reset:
            number_ = 0;
            addUsable_ = true;
            removeUsable_ = false;
            break;
        case Target::HideShow:
            readoutsShown_ = !readoutsShown_;
            break;
        case Target::Counters:
            countersShown_ = !countersShown_;
            break;
        case Target::DecimalCounter:
            decimalShown_ = !decimalShown_;
            break;
        case Target::Exercise:
            ++tally[QStringLiteral("exercise")];
            draw_ = a.draw;
            number_ = drawnNumber(a.draw);
            building_ = false;
            buildRow_ = false;
            readingRow_ = true;
            awaiting_ = true;
            answer_.clear();
            addUsable_ = removeUsable_ = false;
            readoutsShown_ = countersShown_ = decimalShown_ = false;
            break;
        case Target::Equivalences:
            break;
        case Target::SeeAnswer:
            verdictExpected = true;
            if (buildRow_ && !building_) {
                // Judged already: the verdict stays.
                verdict = buildVerdict_;
                break;
            }
            if (building_) {
                // The abacus is judged; wrong, it then shows the number asked.
                building_ = false;
                addUsable_ = removeUsable_ = true;
                countersShown_ = true;
                verdict = number_ == asked_ ? QStringLiteral("Bravo !") : QStringLiteral("Perdu !");
                if (number_ != asked_) {
                    number_ = asked_;
                    row_ = 0;
                }
                buildVerdict_ = *verdict;
                ++tally[QStringLiteral("number built, ") + *verdict];
                break;
            }
            verdict = verdictFor(answer_, expectation);
            answered();
            break;
        default:
            break;
        }
    }

    // An answer read (right, wrong or not an integer) gives every command back and shows the
    // counters again; the readouts and the decimal counter stay hidden.
    void answered()
    {
        awaiting_ = false;
        addUsable_ = removeUsable_ = true;
        countersShown_ = true;
    }

    // The largest number an exercise draws: base^level - 1, within the base's maximum.
    std::int32_t levelLargest() const
    {
        return static_cast<std::int32_t>(
            std::min<std::int64_t>(powerOf(base_, level_) - 1, maximum_));
    }

    // The number drawn for `draw` (the random source gives draw modulo the range, or its
    // largest value for -1): from 1 to the level's largest.
    std::int32_t drawnNumber(std::int64_t draw) const
    {
        const std::int32_t range = levelLargest();
        return (draw < 0 ? range - 1 : static_cast<std::int32_t>(draw % range)) + 1;
    }

    // A bead place clicked, by the rules of the help text: above the column's top bead (any
    // empty place, or the strip above the ninth) adds a bead worth base^position, refused past
    // the largest number; the top bead goes; a lower bead does nothing. A bead added to a
    // column of B - 1 beads carries, and the row explains the carry into the highest column it
    // reached; a bead with no carry, or taken, leaves no row. A judged exercise closes; a number
    // being built stays asked.
    void predictBead(const Action& a, Expectation& expectation)
    {
        const int beads = digitAt(number_, base_, a.position);
        const std::int64_t worth = powerOf(base_, a.position);
        if (a.row == stripRow || a.row >= beads) {
            if (number_ + worth > maximum_) {
                expectation.messages << QStringLiteral("Impossible d'ajouter une perle !");
                return;
            }
            const std::int32_t before = number_;
            number_ = static_cast<std::int32_t>(number_ + worth);
            removeUsable_ = true;
            readingRow_ = false;
            if (!building_)
                buildRow_ = false;
            row_ = 0;
            if (showEquivalences_ && beads == base_ - 1) {
                for (int k = 0; k < 8; ++k)
                    if (digitAt(before, base_, k) != digitAt(number_, base_, k))
                        row_ = k;
                ++tally[QStringLiteral("bead carried")];
            }
            ++tally[QStringLiteral("bead added")];
        } else if (a.row == beads - 1) {
            number_ = static_cast<std::int32_t>(number_ - worth);
            addUsable_ = true;
            readingRow_ = false;
            if (!building_)
                buildRow_ = false;
            row_ = 0;
            ++tally[QStringLiteral("bead taken")];
        } else {
            return;
        }
    }

    // ---- Zoom and full screen ----

    // Presses a zoom key, F11 or Escape on the window and follows it in the model: the zoom
    // keys step the zoom in use, except in full screen where they rest; F11 enters and leaves
    // full screen; Escape leaves it, and does nothing outside it.
    QString pressZoomKey(const ZoomKey& k)
    {
        const MainWindowControls& w = controls();
        // Keys go to the active window: the pupil clicks it first when it is not.
        if (QApplication::activeWindow() != w.window) {
            w.window->activateWindow();
            (void)QTest::qWaitForWindowActive(w.window);
        }
        QTest::keyClick(w.window, k.key, k.modifiers);

        const bool zoomKey = k.effect == ZoomEffect::In || k.effect == ZoomEffect::Out ||
                             k.effect == ZoomEffect::Reset;
        if (zoomKey && fullScreen_)
            ++tally[QStringLiteral("zoom key in full screen")];
        const auto step = std::find(zoomSteps.begin(), zoomSteps.end(), zoom_);
        switch (k.effect) {
        case ZoomEffect::In:
            if (!fullScreen_ && step + 1 != zoomSteps.end())
                zoom_ = *(step + 1);
            break;
        case ZoomEffect::Out:
            if (!fullScreen_ && step != zoomSteps.begin())
                zoom_ = *(step - 1);
            break;
        case ZoomEffect::Reset:
            if (!fullScreen_)
                zoom_ = 1.0;
            break;
        case ZoomEffect::FullScreen:
            fullScreen_ = !fullScreen_;
            break;
        case ZoomEffect::Escape:
            ++tally[fullScreen_ ? QStringLiteral("Escape in full screen")
                                : QStringLiteral("Escape outside full screen")];
            fullScreen_ = false;
            break;
        }
        ++tally[QString::fromLatin1(k.name)];
        if (fullScreen_)
            ++tally[QStringLiteral("full screen")];
        ++tally[QStringLiteral("zoom %1 %").arg(std::lround(zoom_ * 100))];

        if (w.answerField->text() != answer_)
            return QStringLiteral("%1 changed Edit1 from %2 to %3")
                .arg(QString::fromLatin1(k.name), quoted(answer_), quoted(w.answerField->text()));
        return checkWindowFrame();
    }

    // Lets the window system answer until `holds` is true, for at most about a second, and
    // tells whether it is. Most of the time it already is, and nothing waits.
    template <class Predicate> static bool settle(Predicate holds)
    {
        for (int i = 0; i < 500 && !holds(); ++i) {
            QCoreApplication::processEvents();
            if (!holds())
                QTest::qSleep(2);
        }
        return holds();
    }

    // The zoom the window says its abacus is drawn at, which checkZoom compares with
    // shownZoom; the places and clicks are taken at it.
    double drawnZoom() const { return f_.controls().window->zoomOwner().drawnZoom(); }

    // The zoom at which the model expects the abacus shown: the zoom in use, or in full screen
    // the largest that fits the screen.
    double shownZoom() const
    {
        if (!fullScreen_)
            return zoom_;
        const QSize screen = f_.controls().window->screen()->geometry().size();
        return std::min(double(screen.width()) / designedClient.width(),
                        double(screen.height()) / designedClient.height());
    }

    // Whether `actual` is `expected` to the pixel: equal to it, or to one of the two whole
    // numbers around it when it falls between them.
    static bool onPixel(int actual, double expected) { return std::abs(actual - expected) < 1.0; }

    // The designed places of the controls the zoom check looks at: every bead, counter,
    // readout, command, toggle and the exercise row. A label is placed by its anchored edge
    // (its width follows its text), the others by their whole rectangle.
    enum class Fixed { Rectangle, LeftEdge, RightEdge };
    struct DesignedPlace
    {
        QWidget* control;
        Fixed fixed;
        QRect place;        // for an edge: x is the edge, y the top
        int fontPixels = 0; // at 100 %
    };

    void listDesignedPlaces()
    {
        const MainWindowControls& w = controls();
        namespace designed = layout::designed;
        const auto add = [this](QWidget* control, Fixed fixed, QRect place) {
            designedPlaces_.push_back({control, fixed, place, control->font().pixelSize()});
        };
        const auto addLabel = [&add](ui::AutoSizeLabel* label, const designed::Label& d) {
            add(label->widget(), d.rightAnchored ? Fixed::RightEdge : Fixed::LeftEdge,
                QRect(d.edge, d.top, 0, 0));
        };
        for (int p = 0; p < 8; ++p) {
            for (int r = 0; r < 9; ++r)
                add(w.beads[p][r], Fixed::Rectangle, layout::beadPlace(p, r));
            add(w.columnCounters[p]->widget(), Fixed::LeftEdge,
                QRect(layout::counterLefts[p], layout::counterTop, 0, 0));
        }
        add(w.client->findChild<QWidget*>(QString::fromLatin1(designed::band.name)),
            Fixed::Rectangle, layout::rect(designed::band));
        addLabel(w.decimalReadout, designed::decimalReadout);
        addLabel(w.decimalReadoutCaption, designed::decimalReadoutCaption);
        addLabel(w.numeralReadout, designed::numeralReadout);
        addLabel(w.numeralReadoutCaption, designed::numeralReadoutCaption);
        addLabel(w.decimalCounter, designed::decimalCounter);
        addLabel(w.baseIndicator, designed::baseIndicator);
        addLabel(w.questionLabel, designed::question);
        add(w.answerField, Fixed::Rectangle, layout::rect(designed::answerField));
        addLabel(w.answerPromptLabel, designed::answerPrompt);
        add(w.seeAnswerButton, Fixed::Rectangle, layout::rect(designed::seeAnswerButton));
        addLabel(w.verdictLabel, designed::verdict);
        add(w.addButton, Fixed::Rectangle, layout::rect(designed::addButton));
        add(w.chooseBaseButton, Fixed::Rectangle, layout::rect(designed::chooseBaseButton));
        add(w.resetButton, Fixed::Rectangle, layout::rect(designed::resetButton));
        add(w.removeButton, Fixed::Rectangle, layout::rect(designed::removeButton));
        add(w.convertButton, Fixed::Rectangle, layout::rect(designed::convertButton));
        add(w.hideShowButton, Fixed::Rectangle, layout::rect(designed::hideShowButton));
        add(w.exerciseButton, Fixed::Rectangle, layout::rect(designed::exerciseButton));
        add(w.countersCheckBox, Fixed::Rectangle, layout::rect(designed::countersCheckBox));
        add(w.decimalCounterCheckBox, Fixed::Rectangle,
            layout::rect(designed::decimalCounterCheckBox));
        add(w.equivalencesCheckBox, Fixed::Rectangle, layout::rect(designed::equivalencesCheckBox));
        add(w.authorPicture, Fixed::Rectangle, layout::rect(designed::authorPicture));
    }

    // The zoom in use and full screen are those the model expects; the client area and every
    // listed control stand at their designed place and size times the zoom shown, and their
    // fonts follow it.
    QString checkZoom()
    {
        const MainWindowControls& w = controls();
        if (w.window->isFullScreen() != fullScreen_)
            return QStringLiteral("full screen %1, expected %2")
                .arg(w.window->isFullScreen())
                .arg(fullScreen_);
        if (w.window->zoom() != zoom_)
            return QStringLiteral("zoom %1, expected %2").arg(w.window->zoom()).arg(zoom_);
        const forms::WindowZoom& owner = w.window->zoomOwner();
        if (owner.isFullScreen() != fullScreen_ || owner.drawnZoom() != shownZoom())
            return QStringLiteral("drawn at %1 (full screen %2), expected %3")
                .arg(owner.drawnZoom())
                .arg(owner.isFullScreen())
                .arg(shownZoom());
        const double zoom = drawnZoom();
        const QSize client = w.client->size();
        if (!onPixel(client.width(), designedClient.width() * zoom) ||
            !onPixel(client.height(), designedClient.height() * zoom))
            return QStringLiteral("client area %1x%2 at zoom %3")
                .arg(client.width())
                .arg(client.height())
                .arg(zoom);
        for (const DesignedPlace& d : designedPlaces_) {
            const QRect g = d.control->geometry();
            bool placed = onPixel(g.top(), d.place.top() * zoom);
            switch (d.fixed) {
            case Fixed::Rectangle:
                placed = placed && onPixel(g.left(), d.place.left() * zoom) &&
                         onPixel(g.width(), d.place.width() * zoom) &&
                         onPixel(g.height(), d.place.height() * zoom);
                break;
            case Fixed::LeftEdge:
                placed = placed && onPixel(g.x(), d.place.x() * zoom);
                break;
            case Fixed::RightEdge:
                placed = placed && onPixel(g.x() + g.width(), d.place.x() * zoom);
                break;
            }
            if (!placed)
                return QStringLiteral("%1 at %2,%3 %4x%5 at zoom %6")
                    .arg(d.control->objectName())
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height())
                    .arg(zoom);
            // Zoomed fonts are rounded down, so captions never outgrow their controls.
            const double fontPixels = d.fontPixels * zoom;
            if (d.fontPixels > 0 && (d.control->font().pixelSize() > fontPixels + 1e-9 ||
                                     d.control->font().pixelSize() <= fontPixels - 1))
                return QStringLiteral("%1 font of %2 px at zoom %3")
                    .arg(d.control->objectName())
                    .arg(d.control->font().pixelSize())
                    .arg(zoom);
        }
        return {};
    }

    // What the window shows once the window system has answered the key: in full screen the
    // whole screen with the client area centred on it; otherwise the client area whole from its
    // top-left corner, as far as the screen holds it. A window larger than the screen may stand
    // out by the frame's thickness right after full screen, the frame then being unknown to it.
    QString checkWindowFrame()
    {
        const MainWindowControls& w = controls();
        const QRect screen = w.window->screen()->geometry();
        const QSize available = w.window->screen()->availableGeometry().size();
        const QWidget* viewport = w.client->parentWidget();
        const auto framed = [&] {
            if (fullScreen_) {
                const QPoint offset = w.client->geometry().center() - viewport->rect().center();
                return w.window->geometry() == screen && viewport->size() == screen.size() &&
                       std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
            }
            const QSize frame = w.window->frameGeometry().size() - w.window->size();
            const QSize room = available - frame;
            const QSize client = w.client->size();
            const QSize window = w.window->size();
            const auto fits = [](int window, int client, int room, int available) {
                return client <= room ? window == client : window >= room && window <= available;
            };
            return fits(window.width(), client.width(), room.width(), available.width()) &&
                   fits(window.height(), client.height(), room.height(), available.height()) &&
                   (client.boundedTo(room) != client || w.client->pos() == QPoint(0, 0));
        };
        if (!settle(framed))
            return QStringLiteral("window %1x%2, framed %3,%4 %5x%6, for a client area of %7x%8%9")
                .arg(w.window->width())
                .arg(w.window->height())
                .arg(w.window->frameGeometry().x())
                .arg(w.window->frameGeometry().y())
                .arg(w.window->frameGeometry().width())
                .arg(w.window->frameGeometry().height())
                .arg(w.client->width())
                .arg(w.client->height())
                .arg(fullScreen_ ? QStringLiteral(" in full screen") : QString());
        return {};
    }

    // Everything that must hold between two commands.
    QString check()
    {
        const MainWindowControls& w = controls();
        if (QApplication::activeModalWidget())
            return QStringLiteral("a modal window stayed open");
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && (qobject_cast<QDialog*>(t) || qobject_cast<QMessageBox*>(t)))
                return QStringLiteral("a dialog stayed open: %1").arg(t->objectName());

        QString why;
        if (!beadsMatchCounters(w, &why))
            return QStringLiteral("beads: ") + why;
        why = checkZoom();
        if (!why.isEmpty())
            return why;

        const model::Session& e = w.session();
        if (e.nombre() != number_ || e.base() != base_ || e.maximum() != maximum_)
            return QStringLiteral("state: number %1 base %2 maximum %3, expected %4 %5 %6")
                .arg(e.nombre())
                .arg(e.base())
                .arg(e.maximum())
                .arg(number_)
                .arg(base_)
                .arg(maximum_);
        if (baseAccepted_ && (e.nombre() < 0 || e.nombre() > e.maximum()))
            return QStringLiteral("number %1 outside 0 to %2").arg(e.nombre()).arg(e.maximum());

        const QStringList expectedTexts = reference::digits(number_, base_);
        const QStringList counterTexts = f_.counters();
        if (counterTexts != expectedTexts)
            return QStringLiteral("counters [%1], expected [%2]")
                .arg(counterTexts.join(QLatin1Char(',')), expectedTexts.join(QLatin1Char(',')));
        const model::Chiffres digits = e.chiffres();
        for (int p = 0; p < 8; ++p)
            if (QString::fromStdString(digits[p]) != expectedTexts[p])
                return QStringLiteral("chiffres[%1] is %2, counter %3")
                    .arg(p)
                    .arg(quoted(QString::fromStdString(digits[p])), quoted(expectedTexts[p]));
        const QString decimal = QString::number(number_);
        if (w.decimalReadout->text() != decimal || w.decimalCounter->text() != decimal)
            return QStringLiteral("decimal readouts %1 and %2, expected %3")
                .arg(w.decimalReadout->text(), w.decimalCounter->text(), decimal);
        if (w.numeralReadout->text() != reference::joined(expectedTexts))
            return QStringLiteral("NbrBaseN %1, expected %2")
                .arg(w.numeralReadout->text(), reference::joined(expectedTexts));

        // What the toggles show, as the walk's model predicts it from the actions taken.
        for (QWidget* r : {w.decimalReadout->widget(), w.decimalReadoutCaption->widget(),
                           w.numeralReadout->widget(), w.numeralReadoutCaption->widget()})
            if (r->isVisible() != readoutsShown_)
                return QStringLiteral("%1 shown %2, expected %3")
                    .arg(r->objectName())
                    .arg(r->isVisible())
                    .arg(readoutsShown_);
        const QString hideShow =
            readoutsShown_ ? QStringLiteral("Cac&her") : QStringLiteral("Voi&r");
        if (w.hideShowButton->text() != hideShow)
            return QStringLiteral("Button4 reads %1, expected %2")
                .arg(w.hideShowButton->text(), hideShow);
        for (auto* c : w.columnCounters)
            if (c->isVisible() != countersShown_)
                return QStringLiteral("counter %1 shown %2, expected %3")
                    .arg(c->objectName())
                    .arg(c->isVisible())
                    .arg(countersShown_);
        if (w.decimalCounter->isVisible() != decimalShown_)
            return QStringLiteral("CptDecimal shown %1, expected %2")
                .arg(w.decimalCounter->isVisible())
                .arg(decimalShown_);
        const std::pair<const QCheckBox*, bool> boxes[] = {
            {w.countersCheckBox, countersShown_},
            {w.decimalCounterCheckBox, decimalShown_},
            {w.equivalencesCheckBox, showEquivalences_}};
        for (const auto& [box, checked] : boxes)
            if (box->isChecked() != checked)
                return QStringLiteral("%1 checked %2, expected %3")
                    .arg(box->objectName())
                    .arg(box->isChecked())
                    .arg(checked);
        const bool markersShown = awaiting_ || building_;
        for (const char* name : layout::markerNames) {
            const QWidget* m = w.client->findChild<QWidget*>(QString::fromLatin1(name));
            if (!m || m->isVisible() != markersShown)
                return QStringLiteral("%1 shown wrongly, expected %2")
                    .arg(QString::fromLatin1(name))
                    .arg(markersShown);
        }
        if (w.questionLabel->isVisible() != (readingRow_ || buildRow_) ||
            w.answerField->isVisible() != readingRow_)
            return QStringLiteral("exercise row: question shown %1, answer field shown %2, "
                                  "expected %3 %4")
                .arg(w.questionLabel->isVisible())
                .arg(w.answerField->isVisible())
                .arg(readingRow_ || buildRow_)
                .arg(readingRow_);

        // The equivalence row shown is the one the model expects, at the height of the base,
        // reading "1" above the base.
        if (e.affichage().equivalences != showEquivalences_)
            return QStringLiteral("equivalences on %1, expected %2")
                .arg(e.affichage().equivalences)
                .arg(showEquivalences_);
        std::set<QWidget*> expectedShown;
        if (const int k = row_)
            expectedShown.insert({w.equivalenceCounts[k - 1]->widget(),
                                  w.equivalenceCounts[k]->widget(), w.equivalenceSquares[k - 1],
                                  w.equivalenceSquares[k], w.equivalenceSigns[k - 1]->widget()});
        const QList<QWidget*> row = equivalenceRow(w);
        const int rowTop = layout::equivalenceTop(base_);
        const double zoom = drawnZoom();
        for (QWidget* c : row) {
            if (c->isVisible() != (expectedShown.count(c) > 0))
                return QStringLiteral("%1 of the equivalence row shown %2, expected %3")
                    .arg(c->objectName())
                    .arg(c->isVisible())
                    .arg(expectedShown.count(c) > 0);
            const bool isSquare =
                std::find(w.equivalenceSquares.begin(), w.equivalenceSquares.end(), c) !=
                w.equivalenceSquares.end();
            if (c->isVisible() &&
                !onPixel(c->y(), (isSquare ? rowTop : rowTop - layout::labelRaise) * zoom))
                return QStringLiteral("%1 at Top %2 in base %3 at zoom %4")
                    .arg(c->objectName())
                    .arg(c->y())
                    .arg(base_)
                    .arg(zoom);
        }
        if (const int k = row_) {
            if (w.equivalenceCounts[k - 1]->text() != QString::number(base_) ||
                w.equivalenceCounts[k]->text() != QStringLiteral("1"))
                return QStringLiteral("equivalence %1 reads %2 = %3")
                    .arg(k)
                    .arg(w.equivalenceCounts[k]->text(), w.equivalenceCounts[k - 1]->text());
        }

        // Every control usable exactly when the walk's model says so.
        for (int c = 0; c < static_cast<int>(Target::Count); ++c) {
            const Target target = static_cast<Target>(c);
            QAbstractButton* b = button(target);
            if (usable(b) != expectedUsable(target))
                return QStringLiteral("%1 usable %2, expected %3")
                    .arg(b->objectName())
                    .arg(usable(b))
                    .arg(expectedUsable(target));
        }
        if (usable(w.answerField) != expectedAnswerFieldUsable())
            return QStringLiteral("Edit1 usable %1, expected %2")
                .arg(usable(w.answerField))
                .arg(expectedAnswerFieldUsable());
        if (w.beadPad->isEnabled() != expectedBeadsUsable())
            return QStringLiteral("the beads usable %1, expected %2")
                .arg(w.beadPad->isEnabled())
                .arg(expectedBeadsUsable());
        if (w.buildNumberAction->isEnabled() != expectedUsable(Target::Exercise))
            return QStringLiteral("Construire1 enabled %1").arg(w.buildNumberAction->isEnabled());
        return {};
    }

    MainWindowFixture f_;
    std::int32_t number_ = 0;
    std::int32_t base_ = 10;
    std::int32_t maximum_ = 0;
    bool baseAccepted_ = false;
    // Equivalences on: the equivalence box checked.
    bool showEquivalences_ = true;
    int row_ = 0; // the carry whose equivalence row is expected on screen, 0 for none
    std::int32_t numberBefore_ = 0;
    std::int64_t draw_ = 0;
    int level_ = 8;
    bool building_ = false; // a number asked to be built, not yet judged
    std::int32_t asked_ = 0;
    // The exercise row is that of a number to build (waiting or judged), and its verdict.
    bool buildRow_ = false;
    // The reading exercise's row is shown (waiting or judged), and its answer is awaited.
    bool readingRow_ = false;
    bool awaiting_ = false;
    // The answer field's text as the walk typed it since the last exercise emptied it (the
    // field is first usable after that).
    QString answer_;
    // The counting buttons as the last command left them.
    bool addUsable_ = false;
    bool removeUsable_ = false;
    // What the button and the two boxes show: the readouts, the column counters, the decimal
    // counter.
    bool readoutsShown_ = true;
    bool countersShown_ = true;
    bool decimalShown_ = true;
    QString buildVerdict_;
    double zoom_ = 1.0; // the zoom in use, kept through full screen
    bool fullScreen_ = false;
    std::vector<DesignedPlace> designedPlaces_;
};

// ---- Generation -----------------------------------------------------------------------------

class Generator
{
public:
    explicit Generator(quint64 seed) : rng_(seed) {}

    // An action usable in the walk's current state.
    Action next(Walk& m)
    {
        std::vector<std::pair<Target, int>> buttons; // usable commands with their weights
        for (int c = 0; c < static_cast<int>(Target::Count); ++c) {
            const Target target = static_cast<Target>(c);
            if (m.expectedUsable(target))
                buttons.push_back({target, target == Target::ChooseBase ? 2 : 6});
        }
        const bool fieldUsable = m.expectedAnswerFieldUsable();
        // Weights: commands, typing an answer, Enter, emptying, help, author window, then the
        // zoom keys, F11 and Escape together.
        int total = 0;
        for (const auto& b : buttons)
            total += b.second;
        const int fieldWeight = fieldUsable ? 30 : 0;
        const int zoomWeight = 2;
        // Beads by hand, a number to build and a level.
        const int handWeight = 14;
        const int drawn =
            static_cast<int>(below(total + fieldWeight + 2 + zoomWeight + handWeight));
        Action a;
        if (drawn < total) {
            int rest = drawn;
            for (const auto& b : buttons) {
                if (rest < b.second) {
                    a.target = b.first;
                    break;
                }
                rest -= b.second;
            }
            // An accelerator waits for the button's click animation: keep them rare.
            const int g = static_cast<int>(below(1000));
            a.gesture = g < 900 ? Gesture::Click : g < 998 ? Gesture::Mouse : Gesture::Accelerator;
            if (a.gesture == Gesture::Accelerator &&
                !m.button(a.target)->text().contains(QLatin1Char('&')))
                a.gesture = Gesture::Click;
            if (a.target == Target::ChooseBase)
                a.answers = baseAnswers();
            else if (a.target == Target::Convert)
                a.answers = numberAnswers(m.expectedMaximum());
            else if (a.target == Target::Exercise)
                a.draw = below(10) == 0 ? -1 : static_cast<std::int64_t>(rng_() % 100000000u);
            return a;
        }
        const int rest = drawn - total;
        if (rest < fieldWeight) {
            const int g = static_cast<int>(below(30));
            if (g < 12) {
                a.gesture = Gesture::Enter;
            } else if (g < 14) {
                a.gesture = Gesture::Erase;
            } else {
                a.gesture = below(6) == 0 ? Gesture::Paste : Gesture::Type;
                const int r = static_cast<int>(below(12));
                a.answerKind =
                    r < 4 ? AnswerKind::Right : static_cast<AnswerKind>(std::min(r - 3, 7));
                if (a.answerKind == AnswerKind::Text)
                    a.text = hostileText(a.gesture == Gesture::Paste);
            }
            return a;
        }
        if (rest - fieldWeight < 2) {
            a.gesture = rest - fieldWeight == 0 ? Gesture::Help : Gesture::Author;
            return a;
        }
        const int hand = rest - fieldWeight - 2 - zoomWeight;
        if (hand >= 0) {
            if (hand < 11) {
                a.gesture = Gesture::Bead;
                a.position = static_cast<int>(below(8));
                a.row = static_cast<int>(below(stripRow + 1));
            } else if (hand < 13) {
                a.gesture = Gesture::Build;
                a.draw = below(10) == 0 ? -1 : static_cast<std::int64_t>(rng_() % 100000000u);
            } else {
                a.gesture = Gesture::Level;
                a.level = 1 + static_cast<int>(below(8));
            }
            return a;
        }
        a.gesture = Gesture::Zoom;
        int keyWeights = 0;
        for (const ZoomKey& k : zoomKeys)
            keyWeights += k.weight;
        int key = static_cast<int>(below(static_cast<std::uint64_t>(keyWeights)));
        while (key >= zoomKeys[a.zoomKey].weight)
            key -= zoomKeys[a.zoomKey++].weight;
        return a;
    }

private:
    std::uint64_t below(std::uint64_t n) { return rng_() % n; }

    // Texts that are not integers, or integers that no command accepts.
    QString hostileText(bool withControls)
    {
        static const QStringList texts = {QString(),
                                          QStringLiteral(" "),
                                          QStringLiteral("   "),
                                          QStringLiteral("+"),
                                          QStringLiteral("-"),
                                          QStringLiteral("-0"),
                                          QStringLiteral("+0"),
                                          QStringLiteral("$FF"),
                                          QStringLiteral("0x10"),
                                          QStringLiteral("$FFFFFFFF"),
                                          QStringLiteral("x7"),
                                          QStringLiteral("0X"),
                                          QStringLiteral("$"),
                                          QStringLiteral("$123456789"),
                                          QStringLiteral("2147483647"),
                                          QStringLiteral("2147483648"),
                                          QStringLiteral("-2147483648"),
                                          QStringLiteral("-2147483649"),
                                          QStringLiteral("99999999999999999999"),
                                          QString(255, QLatin1Char('7')),
                                          QString(255, QLatin1Char('a')),
                                          QStringLiteral("\u0661\u0662"),
                                          QStringLiteral("\u00e9"),
                                          QStringLiteral("12 "),
                                          QStringLiteral(" 12"),
                                          QStringLiteral("007"),
                                          QStringLiteral("1 2"),
                                          QStringLiteral("1e3"),
                                          QStringLiteral("0"),
                                          QStringLiteral("1"),
                                          QStringLiteral("-5")};
        static const QStringList controlTexts = {QStringLiteral("\t1"), QStringLiteral("1\n"),
                                                 QStringLiteral("\r"), QStringLiteral("1\u0000")};
        if (withControls && below(2) == 0)
            return controlTexts[static_cast<int>(below(controlTexts.size()))];
        return texts[static_cast<int>(below(texts.size()))];
    }

    std::vector<std::optional<QString>> baseAnswers()
    {
        std::vector<std::optional<QString>> r;
        for (int i = 0; i < 5; ++i) {
            const int g = static_cast<int>(below(20));
            std::optional<QString> t;
            if (g < 9)
                t = QString::number(2 + below(9));
            else if (g < 11)
                t = std::nullopt;
            else if (g < 14)
                t = QStringLiteral("%1").arg(static_cast<int>(below(40)) - 20);
            else if (g < 15)
                t = QStringList{QStringLiteral("007"), QStringLiteral(" 7"), QStringLiteral("+3"),
                                QStringLiteral("$A"),  QStringLiteral("x2"), QStringLiteral("0x8")}
                    [static_cast<int>(below(6))];
            else
                t = hostileText(true);
            r.push_back(t);
            // Stop once the answer ends the loop; a few times, let the empty queue cancel.
            const auto v = t ? readText(*t) : std::optional<std::int32_t>(10);
            if (v && *v >= 2 && *v <= 10)
                break;
            if (below(8) == 0)
                break;
        }
        return r;
    }

    std::vector<std::optional<QString>> numberAnswers(std::int32_t maximum)
    {
        std::vector<std::optional<QString>> r;
        for (int i = 0; i < 5; ++i) {
            const int g = static_cast<int>(below(24));
            std::optional<QString> t;
            const qint64 m = maximum;
            if (g < 8)
                t = QString::number(
                    m > 0 ? static_cast<qint64>(below(static_cast<std::uint64_t>(m) + 1)) : 0);
            else if (g < 12)
                t = QString::number(
                    QList<qint64>{m, m - 1, m + 1, 0, 1, -1}[static_cast<int>(below(6))]);
            else if (g < 13)
                t = std::nullopt;
            else if (g < 14)
                t = QString();
            else
                t = hostileText(true);
            r.push_back(t);
            if (!t)
                break;
            if (!t->isEmpty()) {
                const auto v = readText(*t);
                if (!v || (*v >= 0 && *v <= maximum))
                    break;
            }
            if (below(8) == 0)
                break;
        }
        return r;
    }

    std::mt19937_64 rng_;
};

// ---- Running and shrinking ------------------------------------------------------------------

struct Outcome
{
    QString failure;
    int index = -1; // index of the failing action
};

Outcome replay(const std::vector<Action>& actions, QStringList* log = nullptr)
{
    Walk m;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        QString typed;
        const QString failure = m.play(actions[i], &typed);
        if (log)
            *log << describe(actions[i], typed);
        if (!failure.isEmpty())
            return {failure, static_cast<int>(i)};
    }
    return {};
}

// Removes chunks of actions, largest first, as long as the walk still fails the same way.
std::vector<std::pair<Action, QString>> shrink(std::vector<Action> actions, const QString& failure)
{
    const QString kind = failure.section(QLatin1Char(' '), 0, 1);
    QElapsedTimer clock;
    clock.start();
    for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
        bool progress = true;
        while (progress && clock.elapsed() < 120000) {
            progress = false;
            for (std::size_t from = 0; from < actions.size() && clock.elapsed() < 120000;) {
                std::vector<Action> attempt(actions.begin(), actions.begin() + from);
                attempt.insert(attempt.end(),
                               actions.begin() + std::min(actions.size(), from + chunk),
                               actions.end());
                const Outcome r = replay(attempt);
                if (!r.failure.isEmpty() && r.failure.section(QLatin1Char(' '), 0, 1) == kind) {
                    attempt.resize(static_cast<std::size_t>(r.index) + 1);
                    actions = attempt;
                    progress = true;
                } else {
                    from += chunk;
                }
            }
        }
        if (chunk == 1)
            break;
    }
    QStringList log;
    replay(actions, &log);
    std::vector<std::pair<Action, QString>> out;
    for (std::size_t i = 0; i < actions.size(); ++i)
        out.push_back({actions[i], log.value(static_cast<int>(i))});
    return out;
}

int intFromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

} // namespace

class TestWalk : public QObject
{
    Q_OBJECT
private slots:
    void longWalkKeepsEveryInvariant_data();
    void longWalkKeepsEveryInvariant();
    void independentReadingAgreesOnTheCorpus_data();
    void independentReadingAgreesOnTheCorpus();
};

void TestWalk::longWalkKeepsEveryInvariant_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("actionCount");
    const int actions = intFromEnvironment("TARVELIO_WALK_ACTIONS", 20000);
    if (qEnvironmentVariableIsSet("TARVELIO_WALK_SEED")) {
        const quint64 seed = qEnvironmentVariable("TARVELIO_WALK_SEED").toULongLong();
        QTest::addRow("seed %llu", seed) << seed << actions;
        return;
    }
    for (quint64 seed : {11ull, 2024ull, 31337ull, 424242ull, 9000001ull})
        QTest::addRow("seed %llu", seed) << seed << actions;
}

void TestWalk::longWalkKeepsEveryInvariant()
{
    QFETCH(quint64, seed);
    QFETCH(int, actionCount);
    Generator g(seed);
    std::vector<Action> done;
    done.reserve(static_cast<std::size_t>(actionCount));
    QString failure;
    {
        Walk m;
        for (int i = 0; i < actionCount && failure.isEmpty(); ++i) {
            done.push_back(g.next(m));
            failure = m.play(done.back());
            // Let the window paint and run its deferred deletions now and then.
            if (i % 64 == 0)
                QCoreApplication::processEvents();
        }
        QStringList lines;
        for (const auto& [quoi, howMany] : m.tally)
            lines << QStringLiteral("%1: %2").arg(quoi).arg(howMany);
        qInfo("%s", qPrintable(lines.join(QStringLiteral(", "))));
        // A long walk must have gone through every outcome, or it proves little.
        if (failure.isEmpty() && actionCount >= 10000) {
            for (const char* outcome : {"Bravo !",
                                        "Perdu !",
                                        "unreadable answer",
                                        "conversion error",
                                        "exercise",
                                        "Choix impossible !",
                                        "Entrer un nombre !",
                                        "Ce nombre est trop grand !",
                                        "Ce nombre est trop petit !",
                                        "Impossible d'ajouter une unit\u00e9 !",
                                        "Impossible d'enlever une unit\u00e9 !",
                                        "maximum typed",
                                        "base 2",
                                        "base 10",
                                        "accelerator",
                                        "Ctrl+plus",
                                        "Ctrl+=",
                                        "keypad Ctrl+plus",
                                        "Ctrl+minus",
                                        "keypad Ctrl+minus",
                                        "Ctrl+0",
                                        "keypad Ctrl+0",
                                        "F11",
                                        "full screen",
                                        "zoom key in full screen",
                                        "Escape in full screen",
                                        "Escape outside full screen",
                                        "zoom 300 %"})
                QVERIFY2(m.tally[QString::fromUtf8(outcome)] > 0, outcome);
        }
    }
    if (failure.isEmpty())
        return;
    const auto shortest = shrink(done, failure);
    QString report = QStringLiteral("seed %1, action %2 of the walk: %3\nShortest failing list "
                                    "found (%4 actions), each on a fresh window:\n")
                         .arg(seed)
                         .arg(done.size())
                         .arg(failure)
                         .arg(shortest.size());
    for (const auto& a : shortest)
        report += QStringLiteral("  ") + a.second + QLatin1Char('\n');
    report += QStringLiteral("  -> %1").arg(replay([&] {
                                                std::vector<Action> v;
                                                for (const auto& a : shortest)
                                                    v.push_back(a.first);
                                                return v;
                                            }())
                                                .failure);
    QFAIL(qPrintable(report));
}

// The walk's own reading of typed texts is its oracle: it must agree with the cases the
// program documents, independently of the program's code.
void TestWalk::independentReadingAgreesOnTheCorpus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isInteger");
    QTest::addColumn<int>("value");
    QTest::newRow("007") << "007" << true << 7;
    QTest::newRow("leading space") << " 12" << true << 12;
    QTest::newRow("trailing space") << "12 " << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("spaces") << "   " << false << 0;
    QTest::newRow("plus alone") << "+" << false << 0;
    QTest::newRow("minus alone") << "-" << false << 0;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("dollar FF") << "$FF" << true << 255;
    QTest::newRow("0x10") << "0x10" << true << 16;
    QTest::newRow("all ones") << "$FFFFFFFF" << true << -1;
    QTest::newRow("nine hex digits") << "$123456789" << false << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("above largest") << "2147483648" << false << 0;
    QTest::newRow("smallest") << "-2147483648" << true << static_cast<int>(INT32_MIN);
    QTest::newRow("below smallest") << "-2147483649" << false << 0;
    QTest::newRow("arabic digits") << "\u0661\u0662" << false << 0;
    QTest::newRow("tab") << "\t1" << false << 0;
    QTest::newRow("newline") << "1\n" << false << 0;
}

void TestWalk::independentReadingAgreesOnTheCorpus()
{
    QFETCH(QString, text);
    QFETCH(bool, isInteger);
    QFETCH(int, value);
    const auto read = readText(text);
    QCOMPARE(read.has_value(), isInteger);
    if (isInteger)
        QCOMPARE(*read, value);
    // The program reads the same text the same way: a conversion refused or accepted alike.
    MainWindowFixture f;
    f.dialogs().answer(text);
    QTest::mouseClick(f.controls().chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().errors.size(), isInteger ? 0 : 1);
    QCOMPARE(f.dialogs().messages.size(), isInteger && (value < 2 || value > 10) ? 1 : 0);
}

QTEST_MAIN(TestWalk)
#include "tst_walk.moc"
