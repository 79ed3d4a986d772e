// Choosing the base with "Choisir la &base", and the equivalence row that explains a carry.

#include "Fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

const QString cacher = QStringLiteral("Cac&her");
const QString voir = QStringLiteral("Voi&r");

QStringList visibles(const QList<QWidget*>& controles)
{
    QStringList noms;
    for (QWidget* c : controles)
        if (c->isVisible())
            noms << c->objectName();
    noms.sort();
    return noms;
}

QList<QWidget*> lecturesDe(TForm1& w)
{
    return {w.NbrBaseN, w.baseN, w.basedix, w.NbrDecimal};
}

bool tousVisibles(const QList<QWidget*>& controles, bool visible)
{
    for (QWidget* c : controles)
        if (c->isVisible() != visible)
            return false;
    return true;
}

QList<QWidget*> compteursDe(TForm1& w)
{
    return QList<QWidget*>(w.compteurs.begin(), w.compteurs.end());
}

void ajouter(TForm1& w, int fois = 1)
{
    for (int i = 0; i < fois; ++i)
        QTest::mouseClick(w.boutonAjouter, Qt::LeftButton);
}

// Every prompt of the base command reads the same, whatever came before.
void verifierInvites(const ScriptedDialogs& d, std::size_t combien)
{
    QCOMPARE(d.prompts.size(), combien);
    for (const auto& invite : d.prompts) {
        QCOMPARE(invite.caption, QStringLiteral("Choix de la base"));
        QCOMPARE(invite.prompt, QStringLiteral("Choisissez la base (de 2 \u00e0 10) :"));
        QCOMPARE(invite.defaultText, QStringLiteral("10"));
    }
}

const QStringList zeroCompteurs{"0", "", "", "", "", "", "", ""};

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
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("hauteur");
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
    QFETCH(QString, reponse);
    QFETCH(int, base);
    QFETCH(QString, nom);
    QFETCH(int, maximum);
    QFETCH(int, hauteur);
    FormFixture f;
    TForm1& w = f.form();
    f.dialogs().answer(reponse);
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);

    verifierInvites(f.dialogs(), 1);
    QVERIFY(f.dialogs().messages.isEmpty());
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base ") + nom);
    QCOMPARE(w.baseN->caption(), QStringLiteral("base ") + nom);
    QCOMPARE(w.IndicBase->x(), 20);
    QCOMPARE(w.baseN->geometry().right() + 1, 560);
    QCOMPARE(w.EtatAbaque.base, base);
    QCOMPARE(w.EtatAbaque.maximum, maximum);
    QCOMPARE(w.EtatAbaque.hauteurEquiv, hauteur);
    QCOMPARE(w.EtatAbaque.voirEquiv, 1);
    QCOMPARE(w.EtatAbaque.nombre, 0);

    // The row is placed for the base, still hidden: squares at the height, labels 3 px higher.
    for (auto* c : w.carresEquiv)
        QCOMPARE(c->y(), hauteur);
    for (auto* a : w.etiquettesA)
        QCOMPARE(a->y(), hauteur - 3);
    for (auto* e : w.egal)
        QCOMPARE(e->y(), hauteur - 3);
    QVERIFY(visibles(ligneEquivalence(w)).isEmpty());

    // Number 0: counters, readouts, no bead.
    QCOMPARE(f.counters(), zeroCompteurs);
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), 0);
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("0"));
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("0"));
    QCOMPARE(w.CptDecimal->caption(), QStringLiteral("0"));

    // Commands.
    for (QWidget* c : std::initializer_list<QWidget*>{
             w.boutonConvertir, w.boutonAjouter, w.boutonRAZ, w.CheckBox1, w.Button4, w.Button6,
             w.boutonBase, w.CheckBox2, w.CheckBox3})
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(!w.boutonEnlever->isEnabled());
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonAjouter));

    // What the three boxes and Button4 show.
    QVERIFY(w.CheckBox1->isChecked() && w.CheckBox2->isChecked() && w.CheckBox3->isChecked());
    QVERIFY(tousVisibles(compteursDe(w), true));
    QVERIFY(w.CptDecimal->isVisible());
    QCOMPARE(w.Button4->text(), cacher);
    QVERIFY(tousVisibles(lecturesDe(w), true));
}

void TestBase::choosingAgainStartsFromZero()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(4);
    ajouter(w, 6);
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("12"));
    QVERIFY(w.boutonEnlever->isEnabled());
    f.chooseBase(4);
    QCOMPARE(w.EtatAbaque.nombre, 0);
    QCOMPARE(f.counters(), zeroCompteurs);
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("0"));
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("0"));
    QCOMPARE(f.beadStack(0), 0);
    QVERIFY(!w.boutonEnlever->isEnabled());
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base quatre"));
    verifierInvites(f.dialogs(), 2);
}

void TestBase::valuesOutsideTwoToTenAreRefusedAndAskedAgain_data()
{
    QTest::addColumn<QStringList>("refuses");
    QTest::addColumn<bool>("annulerEnsuite"); // the last prompt is cancelled
    QTest::addColumn<QString>("derniere");
    QTest::addColumn<int>("base");
    QTest::newRow("11 then 7") << QStringList{"11"} << false << "7" << 7;
    QTest::newRow("1, 0, -3 then 2") << QStringList{"1", "0", "-3"} << false << "2" << 2;
    QTest::newRow("11 then cancel") << QStringList{"11"} << true << QString() << 10;
    QTest::newRow("large and hex out of range then 9")
        << QStringList{"2147483647", "$B"} << false << "9" << 9;
}

void TestBase::valuesOutsideTwoToTenAreRefusedAndAskedAgain()
{
    QFETCH(QStringList, refuses);
    QFETCH(bool, annulerEnsuite);
    QFETCH(QString, derniere);
    QFETCH(int, base);
    FormFixture f;
    TForm1& w = f.form();
    for (const QString& r : refuses)
        f.dialogs().answer(r);
    if (annulerEnsuite)
        f.dialogs().cancel();
    else
        f.dialogs().answer(derniere);
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);

    QVERIFY(!f.dialogs().exhausted);
    verifierInvites(f.dialogs(), std::size_t(refuses.size() + 1));
    QCOMPARE(f.dialogs().messages.size(), refuses.size());
    for (const QString& m : f.dialogs().messages)
        QCOMPARE(m, QStringLiteral("Choix impossible !"));
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(w.EtatAbaque.base, base);
    QVERIFY(w.IndicBase->caption().startsWith(QStringLiteral("Base ")));
    QVERIFY(w.IndicBase->caption() != QStringLiteral("Base ?"));
    QVERIFY(w.boutonAjouter->isEnabled());
    QVERIFY(!w.boutonEnlever->isEnabled());
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonAjouter));
}

void TestBase::textThatIsNotAnIntegerIsAskedAgainAfterResetting_data()
{
    QTest::addColumn<std::optional<QString>>("reponse");
    QTest::addColumn<QString>("erreur");
    QTest::addColumn<std::optional<QString>>("ensuite");
    QTest::addColumn<int>("base");
    const auto texte = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
    const std::optional<QString> annuler;
    QTest::newRow("letters, then 2")
        << texte("abc") << erreurConversion(QStringLiteral("abc")) << texte("2") << 2;
    QTest::newRow("empty, then 7") << texte("") << erreurConversion(QString()) << texte("7") << 7;
    QTest::newRow("trailing space, then Cancel")
        << texte("7 ") << erreurConversion(QStringLiteral("7 ")) << annuler << 10;
}

// The conversion error, then the base prompt again: the command ends only with a base, so the
// labels never say "Base ?" while the abacus counts in another base.
void TestBase::textThatIsNotAnIntegerIsAskedAgainAfterResetting()
{
    QFETCH(std::optional<QString>, reponse);
    QFETCH(QString, erreur);
    QFETCH(std::optional<QString>, ensuite);
    QFETCH(int, base);
    FormFixture f;
    TForm1& w = f.form();
    f.dialogs().answer(reponse);
    f.dialogs().answer(ensuite);
    // What the window shows each time the prompt opens: the reset to 0 has been done, the
    // labels ask for a base, and nothing after the dialog has happened yet.
    int ouvertures = 0;
    f.dialogs().whenAsked = [&] {
        ++ouvertures;
        QCOMPARE(f.dialogs().errors.size(), ouvertures - 1);
        QVERIFY(w.boutonConvertir->isEnabled());
        QVERIFY(w.Button4->isEnabled());
        for (QWidget* c : std::initializer_list<QWidget*>{w.boutonAjouter, w.boutonEnlever,
                                                          w.boutonRAZ, w.Button6})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base ?"));
        QCOMPARE(w.baseN->caption(), QStringLiteral("base ?"));
        QCOMPARE(w.EtatAbaque.base, 10);
        QCOMPARE(w.EtatAbaque.maximum, 0);
        QCOMPARE(w.EtatAbaque.hauteurEquiv, 0);
        QCOMPARE(w.EtatAbaque.voirEquiv, 1);
        QCOMPARE(f.counters(), zeroCompteurs);
        QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("0"));
        QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("0"));
        QCOMPARE(w.CptDecimal->caption(), QStringLiteral("0"));
        QCOMPARE(w.Button4->text(), cacher);
        QVERIFY(w.CheckBox1->isChecked() && w.CheckBox2->isChecked() && w.CheckBox3->isChecked());
        // The equivalence row keeps its designed place.
        for (auto* c : w.carresEquiv)
            QCOMPARE(c->y(), 8);
    };
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);
    f.dialogs().whenAsked = nullptr;

    QVERIFY(!f.dialogs().exhausted);
    QCOMPARE(ouvertures, 2);
    verifierInvites(f.dialogs(), 2);
    QCOMPARE(f.dialogs().errors, QStringList{erreur});
    QVERIFY(f.dialogs().messages.isEmpty());
    // Set up for the base finally accepted, at 0.
    QCOMPARE(w.EtatAbaque.base, base);
    QCOMPARE(w.IndicBase->caption(), base == 2   ? QStringLiteral("Base deux")
                                     : base == 7 ? QStringLiteral("Base sept")
                                                 : QStringLiteral("Base dix"));
    QCOMPARE(w.baseN->caption(), w.IndicBase->caption().toLower());
    QCOMPARE(f.counters(), zeroCompteurs);
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("0"));
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("0"));
    for (QWidget* c : std::initializer_list<QWidget*>{w.boutonAjouter, w.boutonRAZ, w.Button6,
                                                      w.boutonConvertir})
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(!w.boutonEnlever->isEnabled());
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonAjouter));
    // Counting is in that base.
    ajouter(w, base);
    QCOMPARE(f.counters(), QStringList({"0", "1", "", "", "", "", "", ""}));
}

void TestBase::textThatIsNotAnIntegerAfterAnEarlierBaseLeadsToTheNextBase()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    ajouter(w, 5);
    QTest::mouseClick(w.Button4, Qt::LeftButton);   // readouts hidden
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton); // counters hidden
    QCOMPARE(w.Button4->text(), voir);
    QVERIFY(!w.CheckBox1->isChecked());
    QVERIFY(w.boutonEnlever->isEnabled());

    f.dialogs().answer(QStringLiteral("abc"));
    f.dialogs().answer(QStringLiteral("3"));
    bool vuRemisAZero = false;
    f.dialogs().whenAsked = [&] {
        if (f.dialogs().prompts.size() != 2)
            return;
        // Asked again from the reset state, the previous base's limits unchanged so far.
        vuRemisAZero = true;
        QCOMPARE(f.counters(), zeroCompteurs);
        QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base ?"));
        QCOMPARE(w.EtatAbaque.base, 2);
        QCOMPARE(w.EtatAbaque.maximum, 255);
    };
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);
    f.dialogs().whenAsked = nullptr;
    QVERIFY(vuRemisAZero);
    QCOMPARE(f.dialogs().errors, QStringList{erreurConversion(QStringLiteral("abc"))});
    QCOMPARE(w.EtatAbaque.base, 3);
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base trois"));
    QCOMPARE(w.baseN->caption(), QStringLiteral("base trois"));
    // The accepted base restores every display, as any accepted choice does.
    QCOMPARE(w.Button4->text(), cacher);
    QVERIFY(tousVisibles(lecturesDe(w), true));
    QVERIFY(w.CheckBox1->isChecked());
    QVERIFY(tousVisibles(compteursDe(w), true));
    QVERIFY(!w.boutonEnlever->isEnabled());
    ajouter(w, 4);
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("11"));
    QCOMPARE(f.counters(), QStringList({"1", "1", "", "", "", "", "", ""}));
}

void TestBase::acceptedChoiceRestoresHiddenDisplays()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(5);
    ajouter(w, 2);
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(w.CheckBox2, Qt::LeftButton);
    QTest::mouseClick(w.CheckBox3, Qt::LeftButton);
    QCOMPARE(w.Button4->text(), voir);
    QVERIFY(!w.CheckBox1->isChecked() && !w.CheckBox2->isChecked() && !w.CheckBox3->isChecked());
    QCOMPARE(w.EtatAbaque.voirEquiv, 0);

    f.chooseBase(6);
    QVERIFY(w.CheckBox1->isChecked() && w.CheckBox2->isChecked() && w.CheckBox3->isChecked());
    QCOMPARE(w.EtatAbaque.voirEquiv, 1);
    QVERIFY(tousVisibles(compteursDe(w), true));
    QVERIFY(w.CptDecimal->isVisible());
    QCOMPARE(w.Button4->text(), cacher);
    QVERIFY(tousVisibles(lecturesDe(w), true));
    QCOMPARE(w.baseN->caption(), QStringLiteral("base six"));
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonAjouter));
    // Equivalences are on again: the next carry shows its row.
    ajouter(w, 6);
    QCOMPARE(visibles(ligneEquivalence(w)), QStringList({"A1", "A2", "egal1", "puneq", "pzeroeq"}));
    QCOMPARE(w.etiquettesA[0]->caption(), QStringLiteral("6"));
}

void TestBase::visibleEquivalenceRowIsHiddenEvenByARefusedText_data()
{
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<bool>("accepte");
    QTest::newRow("not an integer") << "abc" << false;
    QTest::newRow("accepted") << "10" << true;
}

void TestBase::visibleEquivalenceRowIsHiddenEvenByARefusedText()
{
    QFETCH(QString, reponse);
    QFETCH(bool, accepte);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    f.convert(9);
    ajouter(w);
    QCOMPARE(visibles(ligneEquivalence(w)).size(), 5);

    f.dialogs().answer(reponse);
    if (!accepte)
        f.dialogs().cancel();
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);
    QVERIFY(!f.dialogs().exhausted);
    QCOMPARE(f.dialogs().errors.size(), accepte ? 0 : 1);
    QVERIFY(visibles(ligneEquivalence(w)).isEmpty());
    QCOMPARE(f.counters(), zeroCompteurs);
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), 0);
}

QTEST_MAIN(TestBase)
#include "tst_base.moc"
