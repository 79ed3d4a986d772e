#include "Fixture.h"

#include "Designed.h"
#include "Services.h"
#include "Style.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The child of `parent` named `name`; a missing one stops the test program, since every test
// relies on the designed names.
template <class T> T* named(const QObject* parent, const QString& name)
{
    // findChild searches the whole subtree for both the type and the exact name, so a control of
    // the right name but another type ends the program here too.
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

template <class T, std::size_t N>
std::array<T*, N> namedEach(const QObject* parent, const std::array<const char*, N>& names)
{
    std::array<T*, N> found{};
    for (std::size_t i = 0; i < N; ++i)
        found[i] = named<T>(parent, QString::fromLatin1(names[i]));
    return found;
}

} // namespace

void ScriptedDialogs::inputBox(const QString& caption, const QString& prompt,
                               const QString& defaultText, Answered answered)
{
    prompts.push_back({caption, prompt, defaultText});
    if (whenAsked)
        whenAsked();
    // The queue is read when the loop runs this step, not when the dialog opens, so whenAsked can
    // still script the answer to its own question. The default text is captured by value because
    // the caller's string may be gone by then.
    later([this, defaultText, answered = std::move(answered)] {
        std::optional<QString> reply;
        if (answers.empty()) {
            // Nothing scripted: Cancel, so that a question asked again ends at the default.
            exhausted = true;
        } else {
            reply = answers.front();
            answers.pop_front();
        }
        replies << reply.value_or(defaultText);
        answered(reply);
    });
}

void ScriptedDialogs::showMessage(const QString& text, Closed closed)
{
    messages << text;
    later(std::move(closed));
}

void ScriptedDialogs::showConversionError(const QString& text, Closed closed)
{
    errors << text;
    later(std::move(closed));
}

void ScriptedDialogs::chooseOptions(const QString& caption, const QString& text,
                                    const std::vector<Choice>& choices, const QString&,
                                    Chosen chosen)
{
    choiceCaptions << caption;
    choiceTexts << text;
    choicesAsked.push_back(choices);
    if (whenAsked)
        whenAsked();
    later([this, chosen = std::move(chosen)] {
        std::optional<std::vector<int>> reply;
        if (choiceAnswers.empty()) {
            exhausted = true;
        } else {
            reply = choiceAnswers.front();
            choiceAnswers.pop_front();
        }
        chosen(reply);
    });
}

void ScriptedDialogs::later(std::function<void()> step)
{
    // The count rises within the call that opens the dialog, so settled() is already false when
    // the click that caused it returns.
    ++open_;
    QTimer::singleShot(0, &pending_, [this, step = std::move(step)] {
        // The count drops before the step runs. A step that asks again raises it back to 1 before
        // the loop regains control, so a test polling settled() does not take the gap between two
        // questions for the end. The timer is tied to pending_: a step still waiting when the
        // answerer is destroyed does not run.
        --open_;
        if (step)
            step();
    });
}

MainWindowControls::MainWindowControls(forms::MainWindow* w)
    : window(w), client(named<QWidget>(w, QStringLiteral("client")))
{
    const QWidget* c = client;
    for (std::size_t p = 0; p < 8; ++p)
        for (std::size_t r = 0; r < 9; ++r)
            beads[p][r] = named<ui::Shape>(c, layout::beadName(int(p), int(r)));
    columnCounters = namedEach<ui::AutoSizeLabel, 8>(c, layout::counterNames);
    equivalenceCounts = namedEach<ui::AutoSizeLabel, 8>(c, layout::countNames);
    equivalenceSigns = namedEach<ui::AutoSizeLabel, 7>(c, layout::signNames);
    equivalenceSquares = namedEach<ui::Shape, 8>(c, layout::squareNames);
    decimalReadout = named<ui::AutoSizeLabel>(c, QStringLiteral("NbrDecimal"));
    decimalReadoutCaption = named<ui::AutoSizeLabel>(c, QStringLiteral("basedix"));
    numeralReadout = named<ui::AutoSizeLabel>(c, QStringLiteral("NbrBaseN"));
    numeralReadoutCaption = named<ui::AutoSizeLabel>(c, QStringLiteral("baseN"));
    decimalCounter = named<ui::AutoSizeLabel>(c, QStringLiteral("CptDecimal"));
    baseIndicator = named<ui::AutoSizeLabel>(c, QStringLiteral("IndicBase"));
    questionLabel = named<ui::AutoSizeLabel>(c, QStringLiteral("Label1"));
    answerField = named<QLineEdit>(c, QStringLiteral("Edit1"));
    answerPromptLabel = named<ui::AutoSizeLabel>(c, QStringLiteral("Label2"));
    seeAnswerButton = named<QPushButton>(c, QStringLiteral("Button5"));
    verdictLabel = named<ui::AutoSizeLabel>(c, QStringLiteral("Label3"));
    seriesPositionLabel = named<ui::AutoSizeLabel>(c, QStringLiteral("LabelSerie"));
    nextButton = named<QPushButton>(c, QStringLiteral("BoutonSuivant"));
    addButton = named<QPushButton>(c, QStringLiteral("boutonAjouter"));
    chooseBaseButton = named<QPushButton>(c, QStringLiteral("boutonBase"));
    resetButton = named<QPushButton>(c, QStringLiteral("boutonRAZ"));
    removeButton = named<QPushButton>(c, QStringLiteral("boutonEnlever"));
    convertButton = named<QPushButton>(c, QStringLiteral("boutonConvertir"));
    hideShowButton = named<QPushButton>(c, QStringLiteral("Button4"));
    exerciseButton = named<QPushButton>(c, QStringLiteral("Button6"));
    countersCheckBox = named<QCheckBox>(c, QStringLiteral("CheckBox1"));
    decimalCounterCheckBox = named<QCheckBox>(c, QStringLiteral("CheckBox2"));
    equivalencesCheckBox = named<QCheckBox>(c, QStringLiteral("CheckBox3"));
    authorPicture = named<ui::PictureBox>(c, QStringLiteral("Image1"));
    contextMenu = named<QMenu>(w, QStringLiteral("PopupMenu1"));
    helpAction = named<QAction>(w, QStringLiteral("Aide1"));
    beadPad = named<forms::BeadPad>(c, QStringLiteral("boulier"));
    buildNumberAction = named<QAction>(w, QStringLiteral("Construire1"));
    levelMenu = named<QMenu>(w, QStringLiteral("Niveau1"));
    seriesAction = named<QAction>(w, QStringLiteral("Serie1"));
    stopSeriesAction = named<QAction>(w, QStringLiteral("ArreterSerie1"));
    for (int n = 1; n <= 8; ++n)
        levelActions[n - 1] = named<QAction>(w, QStringLiteral("Colonnes%1").arg(n));
    numberPadAction = named<QAction>(w, QStringLiteral("numberPadAction"));
}

// The search must start from the author window: Label1 and Label2 are also names in the main
// window, where they are the question and the answer prompt.
AuthorWindowControls::AuthorWindowControls(forms::AuthorWindow* w)
    : window(w), copyrightLabel(named<ui::AutoSizeLabel>(w, QStringLiteral("Label1"))),
      creditLabel(named<ui::AutoSizeLabel>(w, QStringLiteral("Label2"))),
      backButton(named<QPushButton>(w, QStringLiteral("Button1")))
{
}

MainWindowFixture::MainWindowFixture()
{
    static bool styled = false;
    if (!styled) {
        ui::installStyle();
        styled = true;
    }
    ui::setDialogService(&dialogs_);
    ui::setDocumentOpener([this](const QString& path) { helpRequests << path; });
    window_ = std::make_unique<forms::MainWindow>();
    authorWindow_ = std::make_unique<forms::AuthorWindow>();
    window_->setAuthorWindow(authorWindow_.get());
    controls_ = std::make_unique<MainWindowControls>(window_.get());
    author_ = std::make_unique<AuthorWindowControls>(authorWindow_.get());
    window_->show();
    window_->activateWindow();
    // Keyboard focus and shortcuts need an active window, so without one the program stops here
    // instead of failing in a later test for an unclear reason.
    if (!QTest::qWaitForWindowActive(window_.get()))
        qFatal("the main window did not become active");
}

MainWindowFixture::~MainWindowFixture()
{
    // The control structs hold plain pointers into the windows, so they go first. dialogs_
    // outlives this body, so the windows die while their dialog service still exists, and the
    // pointer to it is cleared before it goes too. Clearing the draw keeps a value set by
    // fixDraw() out of the next test.
    author_.reset();
    controls_.reset();
    authorWindow_.reset();
    window_.reset();
    ui::setDialogService(nullptr);
    ui::setDocumentOpener(nullptr);
    ui::setRandomOverride(nullptr);
}

void MainWindowFixture::fixDraw(int value)
{
    ui::setRandomOverride([value](int) { return value; });
}

void MainWindowFixture::chooseBase(int base)
{
    // The answer joins the back of the queue, so any answer left over is taken first. If the click
    // opens no dialog, settled() holds at once and this answer waits for the next question.
    dialogs_.answer(QString::number(base));
    QTest::mouseClick(controls_->chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(dialogs_.settled());
}

void MainWindowFixture::convert(int number)
{
    dialogs_.answer(QString::number(number));
    QTest::mouseClick(controls_->convertButton, Qt::LeftButton);
    QTRY_VERIFY(dialogs_.settled());
}

bool MainWindowFixture::seen(const QWidget* w)
{
    return w->isVisible();
}

int MainWindowFixture::beadStack(int p) const
{
    int shown = 0;
    bool gap = false;
    for (const ui::Shape* bead : controls_->beads[static_cast<std::size_t>(p)]) {
        // isHidden() reads the bead's own flag, so the count does not depend on the window being
        // on screen. Rows 0 and 1 shown give 2; rows 0, 1 and 3 shown give -1 because of the gap
        // at row 2; an empty column gives 0.
        const bool visible = !bead->isHidden();
        if (visible && gap)
            return -1;
        if (visible)
            ++shown;
        else
            gap = true;
    }
    return shown;
}

QStringList MainWindowFixture::counters() const
{
    QStringList texts;
    for (const ui::AutoSizeLabel* c : controls_->columnCounters)
        texts << c->text();
    return texts;
}

QWidget* controlNamed(const QWidget* parent, const QString& name)
{
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

bool beadsMatchCounters(const MainWindowControls& w, QString* why)
{
    for (std::size_t p = 0; p < 8; ++p) {
        const QString text = w.columnCounters[p]->text();
        bool ok = true;
        // An empty counter stands for no digit and so for no beads; ok stays true because toInt()
        // is not called.
        const int digit = text.isEmpty() ? 0 : text.toInt(&ok);
        if (!ok || digit < 0 || digit > 9) {
            if (why)
                *why = QStringLiteral("counter %1 holds '%2'").arg(p).arg(text);
            return false;
        }
        for (int r = 0; r < 9; ++r) {
            // Digit 3 asks for rows 0 to 2 shown and rows 3 to 8 hidden. Only the first mismatch
            // is reported, and why is left untouched on success.
            if (w.beads[p][static_cast<std::size_t>(r)]->isHidden() != (r >= digit)) {
                if (why)
                    *why = QStringLiteral("column %1 row %2 does not match counter '%3'")
                               .arg(p)
                               .arg(r + 1)
                               .arg(text);
                return false;
            }
        }
    }
    return true;
}

QList<QWidget*> equivalenceRow(const MainWindowControls& w)
{
    QList<QWidget*> row;
    for (auto* a : w.equivalenceCounts)
        row << a->widget();
    for (auto* e : w.equivalenceSigns)
        row << e->widget();
    for (auto* c : w.equivalenceSquares)
        row << c;
    return row;
}

QString conversionError(const QString& text)
{
    // U+2068 and U+2069 are invisible but count in a comparison, so an expected message typed with
    // plain quotes alone would not match.
    return QStringLiteral("'\u2068") + text +
           QStringLiteral("\u2069' n'est pas une valeur enti\u00e8re correcte.");
}
