// Converting a typed number: the prompt, the limits, the texts that read as integers, the
// refusals that ask again, and the conversion error that leaves the abacus as it was.

#include "Ecran.h"

using namespace ecran;

namespace {

const QString tropGrand = QStringLiteral("Ce nombre est trop grand !");
const QString tropPetit = QStringLiteral("Ce nombre est trop petit !");
const QString entrer = QStringLiteral("Entrer un nombre !");

int perlesVisibles(const TForm1& w)
{
    int n = 0;
    for (const auto& colonne : w.perles)
        for (const auto* perle : colonne)
            n += perle->isVisible() ? 1 : 0;
    return n;
}

// The window shows `n` written in base b everywhere, with the readouts shown.
void verifierAffiche(FormFixture& f, int n, int b)
{
    TForm1& w = f.form();
    QCOMPARE(w.EtatAbaque.nombre, n);
    QCOMPARE(f.counters(), ecriture(n, b));
    QCOMPARE(chiffres(w), ecriture(n, b));
    QVERIFY(beadsMatchCounters(w));
    QCOMPARE(w.NbrDecimal->caption(), QString::number(n));
    QCOMPARE(w.CptDecimal->caption(), QString::number(n));
    QCOMPARE(w.NbrBaseN->caption(), numeral(n, b));
    for (QWidget* a : afficheurs(w))
        QVERIFY2(a->isVisible(), qPrintable(a->objectName()));
    QCOMPARE(w.Button4->text(), QStringLiteral("Cac&her"));
    QVERIFY(w.boutonAjouter->isEnabled());
    QVERIFY(w.boutonEnlever->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.boutonAjouter));
}

} // namespace

class TestConversion : public QObject
{
    Q_OBJECT
private slots:
    void promptNamesTheLargestNumberAndOffersTheCurrentOne_data();
    void promptNamesTheLargestNumberAndOffersTheCurrentOne();
    void largestNumberFillsEveryColumn_data();
    void largestNumberFillsEveryColumn();
    void numberTooBigIsRefusedAndAskedAgain_data();
    void numberTooBigIsRefusedAndAskedAgain();
    void cancelAfterARefusalLaysOutTheNumberThatWasThere();
    void textsThatReadAsIntegersAreAccepted_data();
    void textsThatReadAsIntegersAreAccepted();
    void textThatIsNotAnIntegerEndsWithTheConversionError_data();
    void textThatIsNotAnIntegerEndsWithTheConversionError();
    void emptyTextIsRefusedAndAskedAgain();
    void negativeNumberIsRefusedAndAskedAgain_data();
    void negativeNumberIsRefusedAndAskedAgain();
    void zeroShowsNoBeadAndLeavesRemovingEnabled();
    void hiddenReadoutsComeBack();
    void convertingHidesTheVerdict();
    void afterARefusedBaseTextConvertingHasABase_data();
    void afterARefusedBaseTextConvertingHasABase();
};

void TestConversion::promptNamesTheLargestNumberAndOffersTheCurrentOne_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("invite");
    QTest::newRow("base 10") << 10
                             << QStringLiteral(
                                    "Entrez un nombre \u00e0 convertir (de 0 \u00e0 99999999) :");
    QTest::newRow("base 2") << 2
                            << QStringLiteral(
                                   "Entrez un nombre \u00e0 convertir (de 0 \u00e0 255) :");
    QTest::newRow("base 7") << 7
                            << QStringLiteral(
                                   "Entrez un nombre \u00e0 convertir (de 0 \u00e0 5764800) :");
}

void TestConversion::promptNamesTheLargestNumberAndOffersTheCurrentOne()
{
    QFETCH(int, base);
    QFETCH(QString, invite);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(base);
    f.dialogs().prompts.clear();
    f.convert(42);
    clic(w.boutonAjouter);
    f.convert(7);
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(2));
    for (const auto& p : f.dialogs().prompts) {
        QCOMPARE(p.caption, QStringLiteral("Saisie d'un nombre"));
        QCOMPARE(p.prompt, invite);
    }
    QCOMPARE(f.dialogs().prompts[0].defaultText, QStringLiteral("0"));
    QCOMPARE(f.dialogs().prompts[1].defaultText, QStringLiteral("43"));
    verifierAffiche(f, 7, base);
}

void TestConversion::largestNumberFillsEveryColumn_data()
{
    QTest::addColumn<int>("base");
    QTest::newRow("base 10") << 10;
    QTest::newRow("base 9") << 9;
    QTest::newRow("base 3") << 3;
    QTest::newRow("base 2") << 2;
}

void TestConversion::largestNumberFillsEveryColumn()
{
    QFETCH(int, base);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(base);
    f.convert(int(plusGrand(base)));
    QCOMPARE(f.counters(), QStringList(8, QString::number(base - 1)));
    QCOMPARE(perlesVisibles(w), 8 * (base - 1));
    verifierAffiche(f, int(plusGrand(base)), base);
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestConversion::numberTooBigIsRefusedAndAskedAgain_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("saisie");
    QTest::newRow("100000000 in base 10") << 10 << QStringLiteral("100000000");
    QTest::newRow("2147483647 in base 10") << 10 << QStringLiteral("2147483647");
    QTest::newRow("256 in base 2") << 2 << QStringLiteral("256");
    QTest::newRow("$7FFFFFFF in base 3") << 3 << QStringLiteral("$7FFFFFFF");
}

void TestConversion::numberTooBigIsRefusedAndAskedAgain()
{
    QFETCH(int, base);
    QFETCH(QString, saisie);
    FormFixture f;
    f.chooseBase(base);
    f.convert(5);
    f.dialogs().prompts.clear();
    f.dialogs().answer(saisie);
    f.dialogs().answer(QStringLiteral("6"));
    clic(f.form().boutonConvertir);
    QCOMPARE(f.dialogs().messages, QStringList{tropGrand});
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(2));
    QCOMPARE(f.dialogs().prompts[1].defaultText, QStringLiteral("5"));
    QVERIFY(f.dialogs().errors.isEmpty());
    verifierAffiche(f, 6, base);
}

void TestConversion::cancelAfterARefusalLaysOutTheNumberThatWasThere()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    f.convert(9);
    clic(w.Button4); // readouts hidden: Cancel lays the number out again with them shown
    QCOMPARE(w.Button4->text(), QStringLiteral("Voi&r"));
    f.dialogs().answer(QStringLiteral("256"));
    f.dialogs().cancel();
    clic(w.boutonConvertir);
    QCOMPARE(f.dialogs().messages, QStringList{tropGrand});
    verifierAffiche(f, 9, 2);
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("1001"));
}

void TestConversion::textsThatReadAsIntegersAreAccepted_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<int>("nombre");
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("leading space") << " 12" << 12;
    QTest::newRow("plus sign") << "+12" << 12;
    QTest::newRow("hexadecimal") << "$1F" << 31;
    QTest::newRow("zero hexadecimal prefix") << "0x10" << 16;
}

void TestConversion::textsThatReadAsIntegersAreAccepted()
{
    QFETCH(QString, saisie);
    QFETCH(int, nombre);
    FormFixture f;
    f.chooseBase(10);
    f.dialogs().answer(saisie);
    clic(f.form().boutonConvertir);
    QVERIFY(f.dialogs().messages.isEmpty());
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(QString::fromStdString(f.form().EtatAbaque.saisie), saisie);
    verifierAffiche(f, nombre, 10);
}

void TestConversion::textThatIsNotAnIntegerEndsWithTheConversionError_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::newRow("trailing space") << "12 ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("spaces only") << "   ";
}

void TestConversion::textThatIsNotAnIntegerEndsWithTheConversionError()
{
    QFETCH(QString, saisie);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    // A verdict on screen with the readouts hidden by the exercise, and an equivalence row
    // left from the carry 9 + 1 (the drawn 30 does not end in 1, so the row stays).
    f.convert(9);
    clic(w.boutonAjouter);
    f.fixDraw(29);
    clic(w.Button6);
    clic(w.Button5);
    QCOMPARE(w.Label3->caption(), QStringLiteral("Perdu !"));
    QVERIFY(w.Label3->isVisible());
    QCOMPARE(w.Button4->text(), QStringLiteral("Voi&r"));
    QCOMPARE(rangeeVisible(w), rangeeDe(w, 1));
    QCOMPARE(w.EtatAbaque.nombre, 30);

    // The pupil's click puts the focus on the button; the command itself must not move it.
    w.boutonConvertir->setFocus();
    const Photo avant = Photo::prendre(w);
    f.dialogs().answer(saisie);
    clic(w.boutonConvertir);
    QCOMPARE(f.dialogs().errors, QStringList{erreurConversion(saisie)});
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(f.dialogs().prompts.back().defaultText, QStringLiteral("30"));

    // FinExo closed the exercise row and effaceequiv hid the row; nothing else moved.
    for (QWidget* c : {static_cast<QWidget*>(w.Label1), static_cast<QWidget*>(w.Edit1),
                       static_cast<QWidget*>(w.Label2), static_cast<QWidget*>(w.Button5),
                       static_cast<QWidget*>(w.Label3)})
        QVERIFY2(!c->isVisible(), qPrintable(c->objectName()));
    QVERIFY(rangeeVisible(w).isEmpty());
    QVERIFY(w.boutonConvertir->isEnabled());
    QVERIFY(w.Button4->isEnabled());

    Photo attendu = avant;
    attendu.etats.clear();
    // Rebuild the expected states: the photo of before with the exercise row and the
    // equivalence row hidden.
    for (QString e : avant.etats) {
        for (const char* nom : {"Label1", "Edit1", "Label2", "Button5", "Label3"}) {
            const QString prefixe = QString::fromLatin1(nom) + QLatin1Char(' ');
            if (e.startsWith(prefixe) && e.endsWith(QLatin1String(" shown")))
                e.replace(e.size() - 5, 5, QStringLiteral("hidden"));
            if (e.startsWith(QString::fromLatin1(nom) + QLatin1Char('=')) && e.endsWith(" shown"))
                e.replace(e.size() - 5, 5, QStringLiteral("hidden"));
        }
        if (rangeeDe(w, 1).contains(e))
            continue;
        attendu.etats << e;
    }
    COMPARE_PHOTOS(attendu, Photo::prendre(w));
}

void TestConversion::emptyTextIsRefusedAndAskedAgain()
{
    FormFixture f;
    f.chooseBase(10);
    f.convert(3);
    f.dialogs().prompts.clear();
    f.dialogs().answer(QString());
    f.dialogs().answer(QStringLiteral("8"));
    clic(f.form().boutonConvertir);
    QCOMPARE(f.dialogs().messages, QStringList{entrer});
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(2));
    QCOMPARE(f.dialogs().prompts[1].defaultText, QStringLiteral("3"));
    verifierAffiche(f, 8, 10);
}

void TestConversion::negativeNumberIsRefusedAndAskedAgain_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<bool>("annuler");
    QTest::newRow("-5, then a number") << "-5" << false;
    QTest::newRow("-5, then Cancel") << "-5" << true;
    QTest::newRow("$FFFFFFFF, then a number") << "$FFFFFFFF" << false;
    QTest::newRow("-2147483648, then Cancel") << "-2147483648" << true;
    QTest::newRow("-0 is zero") << "-0" << false;
}

void TestConversion::negativeNumberIsRefusedAndAskedAgain()
{
    QFETCH(QString, saisie);
    QFETCH(bool, annuler);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(3);
    f.convert(4);
    f.dialogs().prompts.clear();
    f.dialogs().answer(saisie);
    if (annuler)
        f.dialogs().cancel();
    else
        f.dialogs().answer(QStringLiteral("11"));
    clic(w.boutonConvertir);
    QVERIFY(f.dialogs().errors.isEmpty());
    if (saisie == QLatin1String("-0")) {
        // Not negative: accepted at once.
        QVERIFY(f.dialogs().messages.isEmpty());
        verifierAffiche(f, 0, 3);
        return;
    }
    QCOMPARE(f.dialogs().messages, QStringList{tropPetit});
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(2));
    QCOMPARE(f.dialogs().prompts[1].defaultText, QStringLiteral("4"));
    verifierAffiche(f, annuler ? 4 : 11, 3);
}

void TestConversion::zeroShowsNoBeadAndLeavesRemovingEnabled()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    f.convert(25);
    QCOMPARE(perlesVisibles(w), 7);
    f.convert(0);
    QCOMPARE(f.counters(), QStringList({"0", "", "", "", "", "", "", ""}));
    QCOMPARE(perlesVisibles(w), 0);
    verifierAffiche(f, 0, 10);
    // Removing is enabled, and refuses on its own.
    clic(w.boutonEnlever);
    QCOMPARE(f.dialogs().messages,
             QStringList{QStringLiteral("Impossible d'enlever une unit\u00e9 !")});
}

void TestConversion::hiddenReadoutsComeBack()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(5);
    clic(w.Button4);
    QCOMPARE(w.Button4->text(), QStringLiteral("Voi&r"));
    for (QWidget* a : afficheurs(w))
        QVERIFY(!a->isVisible());
    f.convert(124);
    verifierAffiche(f, 124, 5);
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("444"));
}

void TestConversion::convertingHidesTheVerdict()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    f.fixDraw(4);
    clic(w.Button6);
    QTest::keyClicks(w.Edit1, QStringLiteral("101"));
    clic(w.Button5);
    QCOMPARE(w.Label3->caption(), QStringLiteral("Bravo !"));
    QVERIFY(w.Label3->isVisible());
    f.convert(3);
    for (QWidget* c : {static_cast<QWidget*>(w.Label1), static_cast<QWidget*>(w.Edit1),
                       static_cast<QWidget*>(w.Label2), static_cast<QWidget*>(w.Button5),
                       static_cast<QWidget*>(w.Label3)})
        QVERIFY2(!c->isVisible(), qPrintable(c->objectName()));
    for (QWidget* m : reperes(w))
        QVERIFY(!m->isVisible());
    verifierAffiche(f, 3, 2);
    // The check boxes are left as the exercise left them.
    QVERIFY(!w.CheckBox2->isChecked());
    QVERIFY(!w.CptDecimal->isVisible());
}

void TestConversion::afterARefusedBaseTextConvertingHasABase_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::newRow("1") << "1";
    QTest::newRow("9") << "9";
    QTest::newRow("99999999") << "99999999";
}

// A text that is not an integer brings the base prompt back, and Cancel there gives base ten:
// converting never meets a window with no base and a largest number of 0.
void TestConversion::afterARefusedBaseTextConvertingHasABase()
{
    QFETCH(QString, saisie);
    FormFixture f;
    TForm1& w = f.form();
    f.dialogs().answer(QStringLiteral("abc"));
    f.dialogs().cancel();
    clic(w.boutonBase);
    QCOMPARE(f.dialogs().errors.size(), 1);
    QVERIFY(w.boutonConvertir->isEnabled());
    QVERIFY(w.boutonAjouter->isEnabled());
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base dix"));

    f.dialogs().prompts.clear();
    f.dialogs().answer(saisie);
    clic(w.boutonConvertir);
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(1));
    QCOMPARE(f.dialogs().prompts[0].prompt,
             QStringLiteral("Entrez un nombre \u00e0 convertir (de 0 \u00e0 99999999) :"));
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(w.EtatAbaque.nombre, saisie.toInt());
    QCOMPARE(w.NbrDecimal->caption(), saisie);
    QCOMPARE(w.NbrBaseN->caption(), saisie);
}

QTEST_MAIN(TestConversion)
#include "tst_conversion.moc"
