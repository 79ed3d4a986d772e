// Choosing the base with "Choisir la &base", and the equivalence row that explains a carry.

#include "Designed.h"
#include "Screen.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace screen;

namespace {

const QString hideCaption = QStringLiteral("Cac&her");
const QString showCaption = QStringLiteral("Voi&r");

// Every prompt of the base command reads the same, whatever came before.
void checkBasePrompts(const ScriptedDialogs& d, std::size_t count)
{
    QCOMPARE(d.prompts.size(), count);
    for (const auto& asked : d.prompts) {
        QCOMPARE(asked.caption, QStringLiteral("Choix de la base"));
        QCOMPARE(asked.prompt, QStringLiteral("Choisissez la base (de 2 \u00e0 10) :"));
        QCOMPARE(asked.defaultText, QStringLiteral("10"));
    }
}

const QStringList zeroCounters{"0", "", "", "", "", "", "", ""};

} // namespace

class TestBase : public QObject
{
    Q_OBJECT
private slots:
    void choosingABaseSetsTheWindowUpForIt_data();
    void choosingABaseSetsTheWindowUpForIt();
    void choosingAgainStartsFromZero();
    void valuesOutsideTwoToTenAreRefusedAndAskedAgain_data();
    void valuesOutsideTwoToTenAreRefusedAndAskedAgain();
    void textThatIsNotAnIntegerIsAskedAgainAfterResetting_data();
    void textThatIsNotAnIntegerIsAskedAgainAfterResetting();
    void textThatIsNotAnIntegerAfterAnEarlierBaseLeadsToTheNextBase();
    void acceptedChoiceRestoresHiddenDisplays();
    void visibleEquivalenceRowIsHiddenEvenByARefusedText_data();
    void visibleEquivalenceRowIsHiddenEvenByARefusedText();
};

void TestBase::choosingABaseSetsTheWindowUpForIt_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("top");
    QTest::newRow("2") << "2" << 2 << "deux" << 255 << 228;
    QTest::newRow("3") << "3" << 3 << "trois" << 6560 << 200;
    QTest::newRow("4") << "4" << 4 << "quatre" << 65535 << 172;
    QTest::newRow("5") << "5" << 5 << "cinq" << 390624 << 144;
    QTest::newRow("6") << "6" << 6 << "six" << 1679615 << 116;
    QTest::newRow("7") << "7" << 7 << "sept" << 5764800 << 88;
    QTest::newRow("8") << "8" << 8 << "huit" << 16777215 << 60;
    QTest::newRow("9") << "9" << 9 << "neuf" << 43046720 << 32;
    QTest::newRow("10") << "10" << 10 << "dix" << 99999999 << 8;
    // Any text that reads as an integer from 2 to 10 is a base.
    QTest::newRow("leading zero and spaces") << "  007" << 7 << "sept" << 5764800 << 88;
    QTest::newRow("plus sign") << "+3" << 3 << "trois" << 6560 << 200;
    QTest::newRow("hexadecimal") << "$A" << 10 << "dix" << 99999999 << 8;
}

void TestBase::choosingABaseSetsTheWindowUpForIt()
{
    QFETCH(QString, answer);
    QFETCH(int, base);
    QFETCH(QString, name);
    QFETCH(int, maximum);
    QFETCH(int, top);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.dialogs().answer(answer);
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(f.dialogs().settled());

    checkBasePrompts(f.dialogs(), 1);
    QVERIFY(f.dialogs().messages.isEmpty());
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base ") + name);
    QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base ") + name);
    QCOMPARE(w.baseIndicator->x(), layout::designed::baseIndicator.edge);
    QCOMPARE(w.numeralReadoutCaption->geometry().right() + 1,
             layout::designed::numeralReadoutCaption.edge);
    QCOMPARE(w.session().base(), base);
    QCOMPARE(w.session().maximum(), maximum);
    QCOMPARE(w.session().baseDeLaRangee(), base);
    // Squares 8 pixels below the Top of bead row B; base 10 has no tenth row.
    QCOMPARE(layout::equivalenceTop(base), top);
    QCOMPARE(forms::equivalenceRowTop(base), top);
    QCOMPARE(w.session().affichage().equivalences, true);
    QCOMPARE(w.session().nombre(), 0);

    // The row is placed for the base, still hidden: squares at the height, labels 3 px higher.
    for (auto* c : w.equivalenceSquares)
        QCOMPARE(c->y(), top);
    for (auto* a : w.equivalenceCounts)
        QCOMPARE(a->y(), top - 3);
    for (auto* e : w.equivalenceSigns)
        QCOMPARE(e->y(), top - 3);
    QVERIFY(visibleNames(equivalenceRow(w)).isEmpty());

    // Number 0: counters, readouts, no bead.
    QCOMPARE(f.counters(), zeroCounters);
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), 0);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("0"));
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("0"));
    QCOMPARE(w.decimalCounter->text(), QStringLiteral("0"));

    // Commands.
    for (QWidget* c : std::initializer_list<QWidget*>{
             w.convertButton, w.addButton, w.resetButton, w.countersCheckBox, w.hideShowButton,
             w.exerciseButton, w.chooseBaseButton, w.decimalCounterCheckBox,
             w.equivalencesCheckBox})
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(!w.removeButton->isEnabled());
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));

    // What the three boxes and Button4 show.
    QVERIFY(w.countersCheckBox->isChecked() && w.decimalCounterCheckBox->isChecked() &&
            w.equivalencesCheckBox->isChecked());
    QVERIFY(allVisible(counterWidgets(w), true));
    QVERIFY(w.decimalCounter->isVisible());
    QCOMPARE(w.hideShowButton->text(), hideCaption);
    QVERIFY(allVisible(readouts(w), true));
}

void TestBase::choosingAgainStartsFromZero()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(4);
    addUnits(w, 6);
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("12"));
    QVERIFY(w.removeButton->isEnabled());
    f.chooseBase(4);
    QCOMPARE(w.session().nombre(), 0);
    QCOMPARE(f.counters(), zeroCounters);
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("0"));
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("0"));
    QCOMPARE(f.beadStack(0), 0);
    QVERIFY(!w.removeButton->isEnabled());
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base quatre"));
    checkBasePrompts(f.dialogs(), 2);
}

void TestBase::valuesOutsideTwoToTenAreRefusedAndAskedAgain_data()
{
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<bool>("cancelLast"); // the last prompt is cancelled
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("base");
    QTest::newRow("11 then 7") << QStringList{"11"} << false << "7" << 7;
    QTest::newRow("1, 0, -3 then 2") << QStringList{"1", "0", "-3"} << false << "2" << 2;
    QTest::newRow("11 then cancel") << QStringList{"11"} << true << QString() << 10;
    QTest::newRow("large and hex out of range then 9")
        << QStringList{"2147483647", "$B"} << false << "9" << 9;
}

void TestBase::valuesOutsideTwoToTenAreRefusedAndAskedAgain()
{
    QFETCH(QStringList, refused);
    QFETCH(bool, cancelLast);
    QFETCH(QString, last);
    QFETCH(int, base);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    for (const QString& refusedText : refused)
        f.dialogs().answer(refusedText);
    if (cancelLast)
        f.dialogs().cancel();
    else
        f.dialogs().answer(last);
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(f.dialogs().settled());

    QVERIFY(!f.dialogs().exhausted);
    checkBasePrompts(f.dialogs(), std::size_t(refused.size() + 1));
    QCOMPARE(f.dialogs().messages.size(), refused.size());
    for (const QString& m : f.dialogs().messages)
        QCOMPARE(m, QStringLiteral("Choix impossible !"));
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(w.session().base(), base);
    QVERIFY(w.baseIndicator->text().startsWith(QStringLiteral("Base ")));
    QVERIFY(w.baseIndicator->text() != QStringLiteral("Base ?"));
    QVERIFY(w.addButton->isEnabled());
    QVERIFY(!w.removeButton->isEnabled());
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
}

void TestBase::textThatIsNotAnIntegerIsAskedAgainAfterResetting_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<std::optional<QString>>("then");
    QTest::addColumn<int>("base");
    const auto text = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
    const std::optional<QString> cancel;
    QTest::newRow("letters, then 2")
        << text("abc") << conversionError(QStringLiteral("abc")) << text("2") << 2;
    QTest::newRow("empty, then 7") << text("") << conversionError(QString()) << text("7") << 7;
    QTest::newRow("trailing space, then Cancel")
        << text("7 ") << conversionError(QStringLiteral("7 ")) << cancel << 10;
}

// The conversion error, then the base prompt again: the command ends only with a base, so the
// labels never say "Base ?" while the abacus counts in another base.
void TestBase::textThatIsNotAnIntegerIsAskedAgainAfterResetting()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, error);
    QFETCH(std::optional<QString>, then);
    QFETCH(int, base);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.dialogs().answer(answer);
    f.dialogs().answer(then);
    // What the window shows each time the prompt opens: the reset to 0 has been done, the
    // labels ask for a base, and nothing after the dialog has happened yet.
    int openings = 0;
    f.dialogs().whenAsked = [&] {
        ++openings;
        QCOMPARE(f.dialogs().errors.size(), openings - 1);
        QVERIFY(w.convertButton->isEnabled());
        QVERIFY(w.hideShowButton->isEnabled());
        for (QWidget* c : std::initializer_list<QWidget*>{w.addButton, w.removeButton,
                                                          w.resetButton, w.exerciseButton})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base ?"));
        QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base ?"));
        QCOMPARE(w.session().base(), 10);
        QCOMPARE(w.session().maximum(), 0);
        QCOMPARE(w.session().baseDeLaRangee(), 0);
        QCOMPARE(w.session().affichage().equivalences, true);
        QCOMPARE(f.counters(), zeroCounters);
        QCOMPARE(w.decimalReadout->text(), QStringLiteral("0"));
        QCOMPARE(w.numeralReadout->text(), QStringLiteral("0"));
        QCOMPARE(w.decimalCounter->text(), QStringLiteral("0"));
        QCOMPARE(w.hideShowButton->text(), hideCaption);
        QVERIFY(w.countersCheckBox->isChecked() && w.decimalCounterCheckBox->isChecked() &&
                w.equivalencesCheckBox->isChecked());
        // The equivalence row keeps its designed place.
        for (auto* c : w.equivalenceSquares)
            QCOMPARE(c->y(), 8);
    };
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(f.dialogs().settled());
    f.dialogs().whenAsked = nullptr;

    QVERIFY(!f.dialogs().exhausted);
    QCOMPARE(openings, 2);
    checkBasePrompts(f.dialogs(), 2);
    QCOMPARE(f.dialogs().errors, QStringList{error});
    QVERIFY(f.dialogs().messages.isEmpty());
    // Set up for the base finally accepted, at 0.
    QCOMPARE(w.session().base(), base);
    QCOMPARE(w.baseIndicator->text(), base == 2   ? QStringLiteral("Base deux")
                                      : base == 7 ? QStringLiteral("Base sept")
                                                  : QStringLiteral("Base dix"));
    QCOMPARE(w.numeralReadoutCaption->text(), w.baseIndicator->text().toLower());
    QCOMPARE(f.counters(), zeroCounters);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("0"));
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("0"));
    for (QWidget* c : std::initializer_list<QWidget*>{w.addButton, w.resetButton, w.exerciseButton,
                                                      w.convertButton})
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(!w.removeButton->isEnabled());
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
    // Counting is in that base.
    addUnits(w, base);
    QCOMPARE(f.counters(), QStringList({"0", "1", "", "", "", "", "", ""}));
}

void TestBase::textThatIsNotAnIntegerAfterAnEarlierBaseLeadsToTheNextBase()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    addUnits(w, 5);
    QTest::mouseClick(w.hideShowButton, Qt::LeftButton);   // readouts hidden
    QTest::mouseClick(w.countersCheckBox, Qt::LeftButton); // counters hidden
    QCOMPARE(w.hideShowButton->text(), showCaption);
    QVERIFY(!w.countersCheckBox->isChecked());
    QVERIFY(w.removeButton->isEnabled());

    f.dialogs().answer(QStringLiteral("abc"));
    f.dialogs().answer(QStringLiteral("3"));
    bool seenReset = false;
    f.dialogs().whenAsked = [&] {
        if (f.dialogs().prompts.size() != 2)
            return;
        // Asked again from the reset state, the previous base's limits unchanged so far.
        seenReset = true;
        QCOMPARE(f.counters(), zeroCounters);
        QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base ?"));
        QCOMPARE(w.session().base(), 2);
        QCOMPARE(w.session().maximum(), 255);
    };
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(f.dialogs().settled());
    f.dialogs().whenAsked = nullptr;
    QVERIFY(seenReset);
    QCOMPARE(f.dialogs().errors, QStringList{conversionError(QStringLiteral("abc"))});
    QCOMPARE(w.session().base(), 3);
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base trois"));
    QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base trois"));
    // The accepted base restores every display, as any accepted choice does.
    QCOMPARE(w.hideShowButton->text(), hideCaption);
    QVERIFY(allVisible(readouts(w), true));
    QVERIFY(w.countersCheckBox->isChecked());
    QVERIFY(allVisible(counterWidgets(w), true));
    QVERIFY(!w.removeButton->isEnabled());
    addUnits(w, 4);
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("11"));
    QCOMPARE(f.counters(), QStringList({"1", "1", "", "", "", "", "", ""}));
}

void TestBase::acceptedChoiceRestoresHiddenDisplays()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(5);
    addUnits(w, 2);
    QTest::mouseClick(w.hideShowButton, Qt::LeftButton);
    QTest::mouseClick(w.countersCheckBox, Qt::LeftButton);
    QTest::mouseClick(w.decimalCounterCheckBox, Qt::LeftButton);
    QTest::mouseClick(w.equivalencesCheckBox, Qt::LeftButton);
    QCOMPARE(w.hideShowButton->text(), showCaption);
    QVERIFY(!w.countersCheckBox->isChecked() && !w.decimalCounterCheckBox->isChecked() &&
            !w.equivalencesCheckBox->isChecked());
    QCOMPARE(w.session().affichage().equivalences, false);

    f.chooseBase(6);
    QVERIFY(w.countersCheckBox->isChecked() && w.decimalCounterCheckBox->isChecked() &&
            w.equivalencesCheckBox->isChecked());
    QCOMPARE(w.session().affichage().equivalences, true);
    QVERIFY(allVisible(counterWidgets(w), true));
    QVERIFY(w.decimalCounter->isVisible());
    QCOMPARE(w.hideShowButton->text(), hideCaption);
    QVERIFY(allVisible(readouts(w), true));
    QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base six"));
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
    // Equivalences are on again: the next carry shows its row.
    addUnits(w, 6);
    QCOMPARE(visibleNames(equivalenceRow(w)),
             QStringList({"A1", "A2", "egal1", "puneq", "pzeroeq"}));
    QCOMPARE(w.equivalenceCounts[0]->text(), QStringLiteral("6"));
}

void TestBase::visibleEquivalenceRowIsHiddenEvenByARefusedText_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("not an integer") << "abc" << false;
    QTest::newRow("accepted") << "10" << true;
}

void TestBase::visibleEquivalenceRowIsHiddenEvenByARefusedText()
{
    QFETCH(QString, answer);
    QFETCH(bool, accepted);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(9);
    addUnits(w);
    QCOMPARE(visibleNames(equivalenceRow(w)).size(), 5);

    f.dialogs().answer(answer);
    if (!accepted)
        f.dialogs().cancel();
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(f.dialogs().settled());
    QVERIFY(!f.dialogs().exhausted);
    QCOMPARE(f.dialogs().errors.size(), accepted ? 0 : 1);
    QVERIFY(visibleNames(equivalenceRow(w)).isEmpty());
    QCOMPARE(f.counters(), zeroCounters);
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), 0);
}

QTEST_MAIN(TestBase)
#include "tst_base.moc"
