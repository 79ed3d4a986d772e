// Hiding and showing what would give the answer away: the readouts behind "Cac&her"/"Voi&r",
// the column counters, the decimal counter and the equivalences.

#include "Fixture.h"

#include "ui/Services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

namespace {

// The captions are compared with their "&", as text() returns them. The caption names the next
// action, so "Cac&her" means that the readouts are shown now and "Voi&r" that they are hidden.
const QString cacher = QStringLiteral("Cac&her");
const QString voir = QStringLiteral("Voi&r");

QList<QWidget*> lecturesDe(TForm1& w)
{
    return {w.NbrBaseN, w.baseN, w.basedix, w.NbrDecimal};
}

// The numbers 4 to 11 are inclusive, which gives eight labels. They are looked up by object name,
// and each one must be found because the list is later used without a null check.
QList<QWidget*> reperesDe(TForm1& w)
{
    QList<QWidget*> reperes;
    for (int n = 4; n <= 11; ++n)
        reperes << ui::findControl(w.client(), QStringLiteral("Label%1").arg(n));
    return reperes;
}

// isVisible() is true only when the widget and its ancestors are shown, so the count has a meaning
// only while the window is visible. A count lets the tests tell all (4, 5 or 8, depending on the
// group) from none, and catch a group that is only partly hidden.
int combienVisibles(const QList<QWidget*>& controles)
{
    int n = 0;
    for (QWidget* c : controles)
        n += c->isVisible() ? 1 : 0;
    return n;
}

// Goes through the real button, so a disabled button leaves the number as it is. A count of zero
// makes no click, which the "zero" row of the focus test uses.
void ajouter(TForm1& w, int fois = 1)
{
    for (int i = 0; i < fois; ++i)
        QTest::mouseClick(w.boutonAjouter, Qt::LeftButton);
}

// Everything the pupil can see or use of a control, to compare two moments.
struct Apercu
{
    bool visible, actif;
    QString texte;
    bool coche;
    bool operator==(const Apercu& o) const
    {
        // All four fields take part. The equality is also what allows two whole QMap snapshots to
        // be compared with QCOMPARE.
        return visible == o.visible && actif == o.actif && texte == o.texte && coche == o.coche;
    }
};

// Takes the direct children of the client area, keyed by object name. Two children with the same
// name would share one entry, so the controls need distinct names for the snapshot to cover them.
QMap<QString, Apercu> apercu(TForm1& w)
{
    QMap<QString, Apercu> a;
    for (QWidget* c : w.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        Apercu x{c->isVisible(), c->isEnabled(), QString(), false};
        // The casts pick the text according to the kind of widget. A control that is neither a
        // label, a button nor a line edit keeps an empty text, and only buttons can be recorded as
        // checked.
        if (auto* l = qobject_cast<QLabel*>(c))
            x.texte = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            x.texte = b->text();
            x.coche = b->isChecked();
        }
        if (auto* e = qobject_cast<QLineEdit*>(c))
            x.texte = e->text();
        a.insert(c->objectName(), x);
    }
    return a;
}

} // namespace

// The first tests take one toggle at a time and check both what it changes and what it must leave
// alone. The last one mixes the toggles with the counting commands, to find states that a single
// toggle does not reach. Each test starts from its own FormFixture, except that the random test
// builds one for each seed.
class TestAffichage : public QObject
{
    Q_OBJECT
private slots:
    void hideButtonHidesAndShowsTheFourReadouts();
    void hideButtonAcceleratorWorksFromTheKeyboard();
    void focusGoesToAddOnlyWhenBothCountingButtonsAreEnabled_data();
    void focusGoesToAddOnlyWhenBothCountingButtonsAreEnabled();
    void hiddenReadoutsKeepFollowingTheNumber();
    void counterBoxHidesTheCountersAndLeavesTheBeads();
    void decimalCounterBoxShowsItAndHidesVisibleMarkers();
    void uncheckingDecimalCounterBoxHidesOnlyTheDecimalCounter();
    void equivalenceBoxHidesAVisibleRowAtOnce();
    void closingTheExerciseRowWithNoExerciseOnlyEnablesConvertAndHide();
    void randomTogglesKeepEveryPairing();
};

// Two clicks must bring back the starting state, so the captions and texts are read before,
// between and after them.
void TestAffichage::hideButtonHidesAndShowsTheFourReadouts()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    QCOMPARE(w.Button4->text(), cacher);
    QCOMPARE(combienVisibles(lecturesDe(w)), 4);

    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QCOMPARE(w.Button4->text(), voir);
    QCOMPARE(combienVisibles(lecturesDe(w)), 0);
    // Only the four readouts: the decimal counter and the base label stay.
    QVERIFY(w.CptDecimal->isVisible());
    QVERIFY(w.IndicBase->isVisible());
    // Read while the label is hidden: hiding must not erase the text, or there would be nothing to
    // show again.
    QCOMPARE(w.baseN->caption(), QStringLiteral("base dix"));

    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QCOMPARE(w.Button4->text(), cacher);
    QCOMPARE(combienVisibles(lecturesDe(w)), 4);
    QCOMPARE(w.basedix->caption(), QStringLiteral("base dix"));
    QCOMPARE(w.baseN->caption(), QStringLiteral("base dix"));
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("0"));
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("0"));
}

void TestAffichage::hideButtonAcceleratorWorksFromTheKeyboard()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(8);
    // The focus is on the add button, not on the button under test, so the key press below really
    // goes through the accelerator.
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonAjouter));
    QTest::keyClick(&w, Qt::Key_H, Qt::AltModifier);
    // The accelerator acts after a short delay, so the caption is polled. Once it has changed, the
    // four readouts must already be hidden, which is why the next check does not wait.
    QTRY_COMPARE(w.Button4->text(), voir);
    QCOMPARE(combienVisibles(lecturesDe(w)), 0);
    // Alt+R is the accelerator of the same button once it reads "Voi&r".
    QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(w.Button4->text(), cacher);
    QCOMPARE(combienVisibles(lecturesDe(w)), 4);
    QCOMPARE(w.baseN->caption(), QStringLiteral("base huit"));
}

// A depart of 0 means that no conversion is made, and ajouts is the number of clicks on the add
// button. versAjouter tells whether the focus should end there.
void TestAffichage::focusGoesToAddOnlyWhenBothCountingButtonsAreEnabled_data()
{
    QTest::addColumn<int>("depart");
    QTest::addColumn<int>("ajouts");
    QTest::addColumn<bool>("versAjouter");
    // Number 0: removing is disabled, the focus stays on the button just clicked.
    QTest::newRow("zero") << 0 << 0 << false;
    // Both counting buttons usable.
    QTest::newRow("after one addition") << 0 << 1 << true;
    // 4321 lies between zero and the maximum, so both counting buttons are enabled without any
    // addition.
    QTest::newRow("converted number") << 4321 << 0 << true;
    // At the maximum a refused addition disables adding.
    QTest::newRow("refused at maximum") << 99999999 << 1 << false;
}

void TestAffichage::focusGoesToAddOnlyWhenBothCountingButtonsAreEnabled()
{
    QFETCH(int, depart);
    QFETCH(int, ajouts);
    QFETCH(bool, versAjouter);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    // Zero is left as the state that follows the choice of a base.
    if (depart > 0)
        f.convert(depart);
    ajouter(w, ajouts);
    // Checks that the row's flag matches the real state of the buttons first, so that a wrong
    // focus below cannot come from a wrong assumption in the table.
    QCOMPARE(w.boutonAjouter->isEnabled() && w.boutonEnlever->isEnabled(), versAjouter);

    // The first click hides and the second shows. The focus rule must hold in both directions.
    for (const QString& apres : {voir, cacher}) {
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QCOMPARE(w.Button4->text(), apres);
        // The casts give both branches of the conditional the one type that focusWidget() returns.
        QWidget* attendu =
            versAjouter ? static_cast<QWidget*>(w.boutonAjouter) : static_cast<QWidget*>(w.Button4);
        QCOMPARE(w.focusWidget(), attendu);
    }
}

// The texts are written even while the readouts are hidden. In base three, 7 is 2 × 3 + 1, written
// 21, and removing one unit leaves 6, written 20.
void TestAffichage::hiddenReadoutsKeepFollowingTheNumber()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(3);
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QCOMPARE(w.Button4->text(), voir);
    ajouter(w, 7);
    QCOMPARE(combienVisibles(lecturesDe(w)), 0);
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("7"));
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("21"));
    QTest::mouseClick(w.boutonEnlever, Qt::LeftButton);
    // Writing a new text must not make a readout visible again, whether the number goes up or
    // down.
    QCOMPARE(combienVisibles(lecturesDe(w)), 0);

    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QCOMPARE(combienVisibles(lecturesDe(w)), 4);
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("6"));
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("20"));
    QCOMPARE(w.baseN->caption(), QStringLiteral("base trois"));
    // QRect::right() is one pixel short of the real edge, hence the + 1. The readouts keep a fixed
    // right edge, which must also hold for texts that were set while they were hidden.
    QCOMPARE(w.NbrBaseN->geometry().right() + 1, 560);
    QCOMPARE(w.NbrDecimal->geometry().right() + 1, 449);
}

void TestAffichage::counterBoxHidesTheCountersAndLeavesTheBeads()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    f.convert(305);
    // Index 0 is the units column, so 305 is listed backwards. A zero inside the number is written
    // "0", while the columns above the highest digit stay blank.
    const QStringList compteurs{"5", "0", "3", "", "", "", "", ""};
    QCOMPARE(f.counters(), compteurs);
    QList<int> piles;
    for (int p = 0; p < 8; ++p)
        piles << f.beadStack(p);
    // A stack of 0 beads stands both for a written zero and for a blank column, so the captions
    // and the stacks are checked separately.
    QCOMPARE(piles, QList<int>({5, 0, 3, 0, 0, 0, 0, 0}));

    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    QVERIFY(!w.CheckBox1->isChecked());
    for (auto* c : w.compteurs)
        QVERIFY2(!c->isVisible(), qPrintable(c->objectName()));
    // The captions are still there behind the hidden counters, and the stacks compared next have
    // not moved.
    QCOMPARE(f.counters(), compteurs);
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), piles[p]);
    // Hidden counters go on following the number, and the beads go on following them.
    ajouter(w);
    // 305 plus one is 306, so only the units counter and its stack change.
    QCOMPARE(f.counters(), QStringList({"6", "0", "3", "", "", "", "", ""}));
    QCOMPARE(f.beadStack(0), 6);
    QVERIFY(beadsMatchCounters(w));
    for (auto* c : w.compteurs)
        QVERIFY(!c->isVisible());

    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    QVERIFY(w.CheckBox1->isChecked());
    for (auto* c : w.compteurs)
        QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
    QCOMPARE(w.pzero->caption(), QStringLiteral("6"));
    // Showing the counters again must not fill a leading column with "0". A null QString compares
    // equal to an empty one.
    QCOMPARE(w.psept->caption(), QString());
    QCOMPARE(f.beadStack(0), 6);
    QCOMPARE(f.beadStack(2), 3);
}

void TestAffichage::decimalCounterBoxShowsItAndHidesVisibleMarkers()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    // The exercise lays out the drawn value plus one, so 41 gives the 42 expected below.
    f.fixDraw(41);
    // An exercise shows the markers and unchecks the box.
    QTest::mouseClick(w.Button6, Qt::LeftButton);
    QCOMPARE(combienVisibles(reperesDe(w)), 8);
    QVERIFY(!w.CheckBox2->isChecked());
    QVERIFY(!w.CptDecimal->isVisible());
    // The answer is already written in the hidden decimal counter, so showing it later needs no
    // new calculation.
    QCOMPARE(w.CptDecimal->caption(), QStringLiteral("42"));

    // Checking the box (as a base choice does from code) hides the markers and shows the counter.
    w.CheckBox2->setChecked(true);
    // setChecked() emits no clicked() signal, so this result depends on a handler that follows the
    // check state itself. Tying it to clicks would leave the markers beside the decimal counter
    // here.
    QCOMPARE(combienVisibles(reperesDe(w)), 0);
    QVERIFY(w.CptDecimal->isVisible());
    QCOMPARE(w.CptDecimal->caption(), QStringLiteral("42"));
    QCOMPARE(w.CptDecimal->geometry().right() + 1, 316);
}

void TestAffichage::uncheckingDecimalCounterBoxHidesOnlyTheDecimalCounter()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    f.convert(12);
    // Taken just before the click, so that every later difference comes from the check box alone.
    const auto avant = apercu(w);
    QTest::mouseClick(w.CheckBox2, Qt::LeftButton);
    QVERIFY(!w.CheckBox2->isChecked());
    QVERIFY(!w.CptDecimal->isVisible());
    auto apres = apercu(w);
    // The loop below walks only the names of the first snapshot. Comparing the sizes as well
    // catches a control that has appeared since.
    QCOMPARE(apres.size(), avant.size());
    for (auto it = avant.begin(); it != avant.end(); ++it) {
        // These two are the only controls allowed to change. The markers are among those that must
        // not: unchecking the box by hand does not bring them up.
        if (it.key() == QStringLiteral("CptDecimal") || it.key() == QStringLiteral("CheckBox2"))
            continue;
        QVERIFY2(apres.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    // Counting goes on writing it; checking again shows the current value.
    ajouter(w, 3);
    QVERIFY(!w.CptDecimal->isVisible());
    QTest::mouseClick(w.CheckBox2, Qt::LeftButton);
    QVERIFY(w.CptDecimal->isVisible());
    // 12 plus the three additions made while the counter was hidden.
    QCOMPARE(w.CptDecimal->caption(), QStringLiteral("15"));
    QCOMPARE(combienVisibles(reperesDe(w)), 0);
}

// Follows the row of five widgets and voirEquiv through on, off and on again. The flag says
// whether a carry may show the row, while the row itself appears only at a carry.
void TestAffichage::equivalenceBoxHidesAVisibleRowAtOnce()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    // 9 is one short of a carry in base ten, so the single addition that follows shows the row.
    f.convert(9);
    ajouter(w);
    QCOMPARE(combienVisibles(ligneEquivalence(w)), 5);
    QCOMPARE(w.EtatAbaque.voirEquiv, 1);

    QTest::mouseClick(w.CheckBox3, Qt::LeftButton);
    QVERIFY(!w.CheckBox3->isChecked());
    QCOMPARE(combienVisibles(ligneEquivalence(w)), 0);
    QCOMPARE(w.EtatAbaque.voirEquiv, 0);
    // Switched off: a carry shows nothing.
    ajouter(w, 10);
    // Ten additions take the number from 10 to 20, so the last click is itself a carry. With the
    // equivalences switched on, the row would be visible at this very moment.
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("20"));
    QCOMPARE(combienVisibles(ligneEquivalence(w)), 0);

    // Switched on again: still nothing until the next carry.
    QTest::mouseClick(w.CheckBox3, Qt::LeftButton);
    QVERIFY(w.CheckBox3->isChecked());
    QCOMPARE(w.EtatAbaque.voirEquiv, 1);
    QCOMPARE(combienVisibles(ligneEquivalence(w)), 0);
    // 20 to 29 stays within the units column, so nothing appears. The next unit makes 30 and
    // carries.
    ajouter(w, 9);
    QCOMPARE(combienVisibles(ligneEquivalence(w)), 0);
    ajouter(w);
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("30"));
    QCOMPARE(combienVisibles(ligneEquivalence(w)), 5);
    // The carry went from column 0 to column 1, so the label of column 1 is shown and stands for
    // one bead.
    QVERIFY(w.etiquettesA[1]->isVisible());
    QCOMPARE(w.etiquettesA[1]->caption(), QStringLiteral("1"));

    // The keyboard works the same: Space on the focused box switches it off and hides the row.
    w.CheckBox3->setFocus();
    // A check box toggles when Space is released, and keyClick sends both the press and the
    // release.
    QTest::keyClick(w.CheckBox3, Qt::Key_Space);
    QVERIFY(!w.CheckBox3->isChecked());
    QCOMPARE(combienVisibles(ligneEquivalence(w)), 0);
    QCOMPARE(w.EtatAbaque.voirEquiv, 0);
}

void TestAffichage::closingTheExerciseRowWithNoExerciseOnlyEnablesConvertAndHide()
{
    FormFixture f;
    TForm1& w = f.form();
    // Taken before any base is chosen, while the convert and hide buttons are still disabled.
    const auto avant = apercu(w);
    QWidget* focus = w.focusWidget();
    // The base command closes the exercise row first: the window is looked at when its dialog
    // opens, and again when the prompt comes back after a text that is not an integer.
    f.dialogs().answer(QStringLiteral("abc"));
    f.dialogs().cancel();
    QList<decltype(apercu(w))> vus;
    QWidget* focusVu = nullptr;
    // The hook runs at each prompt, while the click on the base button is still in progress. That
    // is the only way to see the window between the closing of the exercise row and the end of the
    // command.
    f.dialogs().whenAsked = [&] {
        vus << apercu(w);
        // The focus is kept from the first prompt only, before the refused text could have had an
        // effect on it.
        if (vus.size() == 1)
            focusVu = w.focusWidget();
    };
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);
    // The hook holds references to local variables, so it is removed as soon as it has served.
    f.dialogs().whenAsked = nullptr;
    QCOMPARE(f.dialogs().errors.size(), 1);
    // One prompt for "abc" and one for the cancel. The refused text costs one error message and,
    // as the next line checks, leaves the controls as they were.
    QCOMPARE(vus.size(), 2);
    QCOMPARE(vus[1], vus[0]);

    const auto apres = vus[0];
    QCOMPARE(apres.size(), avant.size());
    for (auto it = avant.begin(); it != avant.end(); ++it) {
        Apercu attendu = it.value();
        // The expected snapshot is the old one with just these two buttons enabled, so any other
        // difference fails under the name of the control concerned.
        if (it.key() == QStringLiteral("boutonConvertir") || it.key() == QStringLiteral("Button4"))
            attendu.actif = true;
        QVERIFY2(apres.value(it.key()) == attendu, qPrintable(it.key()));
    }
    // Without these two checks the test would also pass if the buttons had been enabled from the
    // start.
    QVERIFY(!avant.value(QStringLiteral("boutonConvertir")).actif);
    QVERIFY(!avant.value(QStringLiteral("Button4")).actif);
    QCOMPARE(focusVu, focus);
}

// Seeded random sequences of toggles and commands; after every step each display state is still
// paired with what is shown, and the shown texts still follow the number.
void TestAffichage::randomTogglesKeepEveryPairing()
{
    // The seeds are fixed, so the same sequence is played on each run and a failure can be found
    // again from its seed and step.
    for (quint32 graine : {20260101u, 7u, 424242u}) {
        FormFixture f;
        TForm1& w = f.form();
        QRandomGenerator alea(graine);
        // The random numbers asked for through ui come from the same generator as the steps, so
        // one seed decides the whole sequence, exercises included.
        ui::setRandomOverride([&alea](int n) { return int(alea.bounded(n)); });
        bool voirEquivFixe = false; // voirEquiv follows CheckBox3 once its handler or a base ran
        // How often the sequence met each situation, so that it is known to reach them all.
        int vuLigne = 0, vuCache = 0, vuReperes = 0, vuSansCompteurs = 0;

        for (int pas = 0; pas < 1500; ++pas) {
            // The limits below are cumulative, so the width of each range is its percentage: 12
            // for the hide button, 10 for each check box, 20 for adding, 10 for removing, 3 for
            // the reset and 5 for each of the others. Adding is twice as frequent as removing,
            // which makes the number climb and meet carries.
            const int choix = int(alea.bounded(100));
            QString action;
            if (choix < 12) {
                action = QStringLiteral("Button4");
                QTest::mouseClick(w.Button4, Qt::LeftButton);
            } else if (choix < 22) {
                action = QStringLiteral("CheckBox1");
                QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
            } else if (choix < 32) {
                action = QStringLiteral("CheckBox2");
                QTest::mouseClick(w.CheckBox2, Qt::LeftButton);
            } else if (choix < 42) {
                action = QStringLiteral("CheckBox3");
                QTest::mouseClick(w.CheckBox3, Qt::LeftButton);
                voirEquivFixe = true;
            } else if (choix < 62) {
                action = QStringLiteral("add");
                QTest::mouseClick(w.boutonAjouter, Qt::LeftButton);
            } else if (choix < 72) {
                action = QStringLiteral("remove");
                QTest::mouseClick(w.boutonEnlever, Qt::LeftButton);
            } else if (choix < 75) {
                action = QStringLiteral("reset");
                QTest::mouseClick(w.boutonRAZ, Qt::LeftButton);
            } else if (choix < 80) {
                // bounded(9) gives 0 to 8, so the base runs from 2 to 10.
                const int base = 2 + int(alea.bounded(9));
                action = QStringLiteral("base %1").arg(base);
                // The base is chosen only when its button can be used. The checks after the loop
                // want no dialog answer left over.
                if (w.boutonBase->isEnabled()) {
                    f.chooseBase(base);
                    voirEquivFixe = true;
                }
            } else if (choix < 85) {
                // When the condition fails, the step does nothing and its label stays empty, but
                // the checks below still run.
                if (w.boutonConvertir->isEnabled() && w.EtatAbaque.maximum > 0) {
                    // Small numbers most of the time, so that counting meets carries.
                    const int haut = alea.bounded(2) ? 200 : w.EtatAbaque.maximum + 1;
                    // bounded() excludes its limit, so maximum + 1 lets the maximum itself be
                    // drawn. std::min keeps the number in range whatever the base: with a maximum
                    // of 255, n is drawn from 0 to 199 or from 0 to 255.
                    const int n = int(alea.bounded(std::min(haut, w.EtatAbaque.maximum + 1)));
                    action = QStringLiteral("convert %1").arg(n);
                    f.convert(n);
                }
            } else if (choix < 90) {
                action = QStringLiteral("exercise");
                QTest::mouseClick(w.Button6, Qt::LeftButton);
            } else if (choix < 95) {
                action = QStringLiteral("answer");
                // The field takes keys only while an exercise is waiting for an answer. At other
                // times the step changes nothing.
                if (w.Edit1->isVisible() && w.Edit1->isEnabled()) {
                    QTest::keyClicks(w.Edit1, QString::number(alea.bounded(3)));
                    QTest::keyClick(w.Edit1, Qt::Key_Return);
                }
            } else {
                action = QStringLiteral("Button5");
                QTest::mouseClick(w.Button5, Qt::LeftButton);
            }
            // Built before the checks, so that each failure message gives the seed, the step and
            // the action that led to it.
            const QString ou =
                QStringLiteral("seed %1 step %2 (%3)").arg(graine).arg(pas).arg(action);

            const int lectures = combienVisibles(lecturesDe(w));
            // The caption decides which count is expected. The other branch also checks the
            // caption itself, so a third text would fail.
            if (w.Button4->text() == cacher)
                QVERIFY2(lectures == 4, qPrintable(ou));
            else
                QVERIFY2(w.Button4->text() == voir && lectures == 0, qPrintable(ou));
            for (auto* c : w.compteurs)
                QVERIFY2(c->isVisible() == w.CheckBox1->isChecked(), qPrintable(ou));
            QVERIFY2(w.CptDecimal->isVisible() == w.CheckBox2->isChecked(), qPrintable(ou));
            // Holds in one direction only. An unchecked box proves nothing about the markers,
            // since unchecking it by hand does not show them.
            if (w.CheckBox2->isChecked())
                QVERIFY2(combienVisibles(reperesDe(w)) == 0, qPrintable(ou));
            if (voirEquivFixe)
                QVERIFY2(w.EtatAbaque.voirEquiv == (w.CheckBox3->isChecked() ? 1 : 0),
                         qPrintable(ou));
            // Also one-way: with the box checked, the row may still be hidden because no carry has
            // just happened.
            if (!w.CheckBox3->isChecked())
                QVERIFY2(combienVisibles(ligneEquivalence(w)) == 0, qPrintable(ou));
            const int equiv = combienVisibles(ligneEquivalence(w));
            // The five widgets of the row go together, so a count between 1 and 4 would mean a row
            // that is only partly shown.
            QVERIFY2(equiv == 0 || equiv == 5, qPrintable(ou));
            vuLigne += equiv == 5 ? 1 : 0;
            vuCache += lectures == 0 ? 1 : 0;
            vuReperes += combienVisibles(reperesDe(w)) == 8 ? 1 : 0;
            vuSansCompteurs += w.CheckBox1->isChecked() ? 0 : 1;

            // The texts follow the number whether shown or not.
            QString why;
            QVERIFY2(beadsMatchCounters(w, &why), qPrintable(ou + QStringLiteral(": ") + why));
            const QString decimal = QString::number(w.EtatAbaque.nombre);
            QVERIFY2(w.NbrDecimal->caption() == decimal, qPrintable(ou));
            QVERIFY2(w.CptDecimal->caption() == decimal, qPrintable(ou));
            QString numeral;
            // Reads the columns from the highest down to the units. Blank leading columns add
            // nothing, so 305 in base ten gives five empty texts and then "3", "0" and "5".
            for (int p = 7; p >= 0; --p)
                numeral += w.compteurs[p]->caption();
            QVERIFY2(w.NbrBaseN->caption() == numeral, qPrintable(ou));
            // The right edges stay fixed at each step, although the number of digits changes with
            // the base and the number.
            QVERIFY2(w.NbrBaseN->geometry().right() + 1 == 560, qPrintable(ou));
            QVERIFY2(w.CptDecimal->geometry().right() + 1 == 316, qPrintable(ou));
        }
        QVERIFY(!f.dialogs().exhausted);
        QVERIFY(f.dialogs().answers.empty());
        // Several checks above apply only in certain states. If a sequence never reached one of
        // them, its checks would pass without having tested anything, so each situation must have
        // occurred at least once.
        QVERIFY(vuLigne > 0 && vuCache > 0 && vuReperes > 0 && vuSansCompteurs > 0);
        // The counts are out of 1500 steps for each seed. They show how well a sequence covers
        // each situation after the percentages or the seeds are changed.
        qInfo("seed %u: row shown %d, readouts hidden %d, markers %d, counters hidden %d steps",
              graine, vuLigne, vuCache, vuReperes, vuSansCompteurs);
    }
}

QTEST_MAIN(TestAffichage)
#include "tst_affichage.moc"
