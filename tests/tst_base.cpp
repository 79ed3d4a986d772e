// Choosing the base in the real window: "Choisir la &base" (a click or Alt+B) asks the
// session's question through the dialog seam, a refusal and the conversion error open their
// boxes and the question comes back, the window draws the session's state each time the
// question opens and after the base is accepted, and the equivalence row is placed at the
// height of the base. Which texts are bases, and the state each step leaves, is tested on the
// session alone, in tst_session.

#include "Screen.h"

using namespace screen;

namespace {

// The dialogs opened showed the base question the session asks.
void checkBasePrompts(MainWindowFixture& f, std::size_t count)
{
    const model::Question q = f.session().questionBase();
    QCOMPARE(f.dialogs().prompts.size(), count);
    for (const auto& asked : f.dialogs().prompts) {
        QCOMPARE(asked.caption, QString::fromStdString(q.titre));
        QCOMPARE(asked.prompt, QString::fromStdString(q.invite));
        QCOMPARE(asked.defaultText, QString::fromStdString(q.defaut));
    }
}

} // namespace

class TestBase : public QObject
{
    Q_OBJECT
private slots:
    void chooseBaseButtonAsksTheSessionsQuestion_data();
    void chooseBaseButtonAsksTheSessionsQuestion();
    void equivalenceRowIsPlacedForTheBase_data();
    void equivalenceRowIsPlacedForTheBase();
    void refusedBaseIsToldAndAskedAgain();
    void unreadableBaseIsToldAndAskedAgainFromZero_data();
    void unreadableBaseIsToldAndAskedAgainFromZero();
};

void TestBase::chooseBaseButtonAsksTheSessionsQuestion_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("base");
    QTest::newRow("a click") << "click"
                             << "2" << 2;
    QTest::newRow("Alt+B, leading zero and spaces") << "alt"
                                                    << "  007" << 7;
}

void TestBase::chooseBaseButtonAsksTheSessionsQuestion()
{
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(int, base);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.dialogs().answer(typed);
    QVERIFY(press(w, w.chooseBaseButton, input));
    QTRY_VERIFY(f.dialogs().settled());
    checkBasePrompts(f, 1);
    QCOMPARE(f.dialogs().replies, QStringList{typed});
    QVERIFY(f.dialogs().messages.isEmpty());
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(w.session().base(), base);
    COMPARE_DRAWING(w);
    QCOMPARE(w.session().focus(), model::Focus::Ajouter);
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
}

void TestBase::equivalenceRowIsPlacedForTheBase_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("top");
    QTest::newRow("2") << 2 << 228;
    QTest::newRow("3") << 3 << 200;
    QTest::newRow("4") << 4 << 172;
    QTest::newRow("5") << 5 << 144;
    QTest::newRow("6") << 6 << 116;
    QTest::newRow("7") << 7 << 88;
    QTest::newRow("8") << 8 << 60;
    QTest::newRow("9") << 9 << 32;
    QTest::newRow("10") << 10 << 8;
}

// Squares 8 pixels below the top of bead row B (base ten has no tenth row), labels 3 pixels
// higher; placed as the base is accepted, still hidden; the base labels keep their anchored
// edges whatever the name's length.
void TestBase::equivalenceRowIsPlacedForTheBase()
{
    QFETCH(int, base);
    QFETCH(int, top);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    QCOMPARE(layout::equivalenceTop(base), top);
    QCOMPARE(forms::equivalenceRowTop(base), top);
    QCOMPARE(w.session().baseDeLaRangee(), base);
    for (auto* c : w.equivalenceSquares)
        QCOMPARE(c->y(), top);
    for (auto* a : w.equivalenceCounts)
        QCOMPARE(a->y(), top - layout::labelRaise);
    for (auto* e : w.equivalenceSigns)
        QCOMPARE(e->y(), top - layout::labelRaise);
    QVERIFY(visibleEquivalenceRow(w).isEmpty());
    QCOMPARE(w.baseIndicator->x(), layout::designed::baseIndicator.edge);
    QCOMPARE(w.numeralReadoutCaption->geometry().right() + 1,
             layout::designed::numeralReadoutCaption.edge);
    COMPARE_DRAWING(w);
    // The first carry draws its row there.
    addUnits(w, base);
    QCOMPARE(visibleEquivalenceRow(w), equivalenceRowOf(w, 1));
    COMPARE_DRAWING(w);
}

void TestBase::refusedBaseIsToldAndAskedAgain()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.dialogs().answer(QStringLiteral("11"));
    f.dialogs().answer(QStringLiteral("7"));
    click(w.chooseBaseButton);
    QTRY_VERIFY(f.dialogs().settled());
    QVERIFY(!f.dialogs().exhausted);
    checkBasePrompts(f, 2);
    QCOMPARE(f.dialogs().messages, QStringList{QStringLiteral("Choix impossible !")});
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(w.session().base(), 7);
    COMPARE_DRAWING(w);
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
}

void TestBase::unreadableBaseIsToldAndAskedAgainFromZero_data()
{
    QTest::addColumn<bool>("earlierBase");
    QTest::newRow("the first choice") << false;
    QTest::newRow("after a base, with displays hidden and a carry's row") << true;
}

// Each time the question opens, the window already draws the command's first steps (the number
// 0, "Base ?", no row); after the conversion error the question comes back, and the base
// finally accepted sets the window up.
void TestBase::unreadableBaseIsToldAndAskedAgainFromZero()
{
    QFETCH(bool, earlierBase);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    if (earlierBase) {
        f.chooseBase(2);
        addUnits(w, 4);
        click(w.hideShowButton);
        click(w.countersCheckBox);
        click(w.equivalencesCheckBox);
        click(w.equivalencesCheckBox);
        addUnits(w, 4);
        QCOMPARE(w.session().rangeeEquivalence(), 3);
        f.dialogs().prompts.clear();
    }
    f.dialogs().answer(QStringLiteral("abc"));
    f.dialogs().answer(QStringLiteral("3"));
    QStringList drawings;
    f.dialogs().whenAsked = [&] {
        drawings << drawingDiffers(w);
        QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base ?"));
        QCOMPARE(w.session().nombre(), 0);
        // The hidden row stays where it was: at its designed top before any base, else at the
        // height of the base before.
        const int base = w.session().baseDeLaRangee();
        for (auto* c : w.equivalenceSquares)
            QCOMPARE(c->y(), base == 0 ? layout::squareTop : layout::equivalenceTop(base));
    };
    click(w.chooseBaseButton);
    QTRY_VERIFY(f.dialogs().settled());
    f.dialogs().whenAsked = nullptr;
    QCOMPARE(drawings, QStringList(2, QString()));
    checkBasePrompts(f, 2);
    QCOMPARE(f.dialogs().errors, QStringList{conversionError(QStringLiteral("abc"))});
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(w.session().base(), 3);
    COMPARE_DRAWING(w);
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
}

QTEST_MAIN(TestBase)
#include "tst_base.moc"
