// The fixed layout at any scale: every caption fits its control, in the designed logical
// pixels, and the whole window scales with QT_SCALE_FACTOR (this program is also run at 2).

#include "Fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>

#include <map>

namespace {

double echelleDemandee()
{
    bool ok = false;
    const double f = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? f : 1.0;
}

// Width a push button leaves to its caption: its contents rectangle less the style's margin.
int placePourTexte(const QPushButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    if (b->autoDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    const QStyle* s = b->style();
    return s->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width() -
           s->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
}

// Width a check box leaves to its caption, right of its box and the spacing after it.
int placePourTexte(const QCheckBox* c)
{
    QStyleOptionButton opt;
    opt.initFrom(c);
    opt.text = c->text();
    return c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c).width();
}

// Width of a caption as drawn: the accelerator's "&" is not drawn.
int largeurTexte(const QWidget* w, const QString& texte)
{
    return w->fontMetrics().horizontalAdvance(QString(texte).remove(QLatin1Char('&')));
}

// Every caption of `fenetre` (labels, buttons, check boxes) that does not fit, as text.
QStringList captionsCoupees(const QWidget* fenetre)
{
    QStringList coupees;
    for (const QLabel* l : fenetre->findChildren<QLabel*>()) {
        if (l->text().isEmpty())
            continue;
        const QFontMetrics m = l->fontMetrics();
        if (m.horizontalAdvance(l->text()) > l->width() || m.height() > l->height())
            coupees << QStringLiteral("%1 '%2': %3x%4 in %5x%6")
                           .arg(l->objectName(), l->text())
                           .arg(m.horizontalAdvance(l->text()))
                           .arg(m.height())
                           .arg(l->width())
                           .arg(l->height());
    }
    for (const QPushButton* b : fenetre->findChildren<QPushButton*>()) {
        const int besoin = largeurTexte(b, b->text());
        if (besoin > placePourTexte(b) || b->fontMetrics().height() > b->height())
            coupees << QStringLiteral("%1 '%2': %3 in %4")
                           .arg(b->objectName(), b->text())
                           .arg(besoin)
                           .arg(placePourTexte(b));
    }
    for (const QCheckBox* c : fenetre->findChildren<QCheckBox*>()) {
        const int besoin = largeurTexte(c, c->text());
        if (besoin > placePourTexte(c) || c->fontMetrics().height() > c->height())
            coupees << QStringLiteral("%1 '%2': %3 in %4")
                           .arg(c->objectName(), c->text())
                           .arg(besoin)
                           .arg(placePourTexte(c));
    }
    return coupees;
}

// Columns of `image` inside `zone` holding ink: pixels far from the background colour, more
// than half-way to the text colour.
std::pair<int, int> colonnesEncrees(const QImage& image, const QRect& zone, const QColor& fond,
                                    const QColor& encre)
{
    auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    const int seuil = distance(fond, encre) / 2;
    int gauche = -1;
    int droite = -1;
    for (int x = zone.left(); x <= zone.right(); ++x) {
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            if (distance(image.pixelColor(x, y), fond) > seuil) {
                if (gauche < 0)
                    gauche = x;
                droite = x;
                break;
            }
        }
    }
    return {gauche, droite};
}

// The colour most pixels of `zone` have.
QColor couleurDominante(const QImage& image, const QRect& zone)
{
    std::map<QRgb, int> nombres;
    for (int x = zone.left(); x <= zone.right(); ++x)
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            ++nombres[image.pixel(x, y)];
    auto plus = std::max_element(nombres.begin(), nombres.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor::fromRgb(plus->first);
}

} // namespace

class TestEchelle : public QObject
{
    Q_OBJECT
private slots:
    void windowScalesByTheRequestedFactor();
    void designedCaptionsFit();
    void captionsFitAfterEveryKindOfCommand_data();
    void captionsFitAfterEveryKindOfCommand();
    void authorWindowCaptionsFit();
    void answerFieldHoldsItsFont();
    void answerFieldShowsTheWholeAnswer_data();
    void answerFieldShowsTheWholeAnswer();
    void screenshotShowsBeadsAtTheirScaledPlace();
};

void TestEchelle::windowScalesByTheRequestedFactor()
{
    FormFixture f;
    TForm1& w = f.form();
    QCOMPARE(w.devicePixelRatioF(), echelleDemandee());
    // The layout stays in designed logical pixels whatever the factor.
    QCOMPARE(w.client()->size(), QSize(585, 446));
    QCOMPARE(w.perles[0][0]->geometry(), QRect(296, 248, 25, 25));
    QCOMPARE(w.CheckBox1->geometry(), QRect(344, 280, 97, 17));
}

void TestEchelle::designedCaptionsFit()
{
    FormFixture f;
    TForm1& w = f.form();
    // Show the designed captions of the hidden rows too: they are measured all the same.
    const QStringList coupees = captionsCoupees(w.client());
    QVERIFY2(coupees.isEmpty(), qPrintable(coupees.join(QStringLiteral("; "))));
    // The longest check box caption and the widest readout, checked by name as well.
    QVERIFY(largeurTexte(w.CheckBox2, w.CheckBox2->text()) <= placePourTexte(w.CheckBox2));
    QVERIFY(largeurTexte(w.CheckBox1, w.CheckBox1->text()) <= placePourTexte(w.CheckBox1));
    QVERIFY(largeurTexte(w.boutonConvertir, w.boutonConvertir->text()) <=
            placePourTexte(w.boutonConvertir));
}

void TestEchelle::captionsFitAfterEveryKindOfCommand_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<bool>("cacher");
    QTest::addColumn<bool>("exercice");
    QTest::newRow("largest in base two, readouts hidden") << 2 << 255 << true << false;
    QTest::newRow("largest in base ten") << 10 << 99999999 << false << false;
    QTest::newRow("exercise in base seven, verdict shown") << 7 << 0 << false << true;
    QTest::newRow("carry in base three") << 3 << 8 << false << false;
}

void TestEchelle::captionsFitAfterEveryKindOfCommand()
{
    QFETCH(int, base);
    QFETCH(int, nombre);
    QFETCH(bool, cacher);
    QFETCH(bool, exercice);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(base);
    f.convert(nombre);
    if (nombre < w.EtatAbaque.maximum)
        QTest::mouseClick(w.boutonAjouter, Qt::LeftButton);
    if (cacher) {
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QCOMPARE(w.Button4->text(), QStringLiteral("Voi&r"));
    }
    if (exercice) {
        f.fixDraw(100);
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QTest::keyClicks(w.Edit1, QStringLiteral("1"));
        QTest::keyClick(w.Edit1, Qt::Key_Return);
        QVERIFY(w.Label3->isVisible());
    }
    const QStringList coupees = captionsCoupees(w.client());
    QVERIFY2(coupees.isEmpty(), qPrintable(coupees.join(QStringLiteral("; "))));
}

void TestEchelle::authorWindowCaptionsFit()
{
    FormFixture f;
    QTest::mouseClick(f.form().Image1, Qt::LeftButton);
    QVERIFY(f.auteur().isVisible());
    const QStringList coupees = captionsCoupees(&f.auteur());
    QVERIFY2(coupees.isEmpty(), qPrintable(coupees.join(QStringLiteral("; "))));
}

void TestEchelle::answerFieldHoldsItsFont()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    f.fixDraw(254);
    QTest::mouseClick(w.Button6, Qt::LeftButton);
    // The longest answer a pupil types: eight digits of base two.
    QTest::keyClicks(w.Edit1, QStringLiteral("11111111"));
    QVERIFY(w.Edit1->minimumSizeHint().height() <= w.Edit1->height());
    QVERIFY(w.Edit1->fontMetrics().horizontalAdvance(w.Edit1->text()) < w.Edit1->width());
}

void TestEchelle::answerFieldShowsTheWholeAnswer_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<bool>("debut");
    QTest::addColumn<bool>("verdict");
    for (const auto& [base, reponse] : {std::pair{10, "88888888"}, std::pair{2, "11111111"}}) {
        QTest::addRow("%s typed", reponse)
            << base << QString::fromLatin1(reponse) << false << false;
        QTest::addRow("%s after Home", reponse)
            << base << QString::fromLatin1(reponse) << true << false;
        QTest::addRow("%s after the verdict", reponse)
            << base << QString::fromLatin1(reponse) << false << true;
    }
}

// What the field paints: every pixel of the eight digits, inside the field's text area, and the
// field clear of the caption on its right.
void TestEchelle::answerFieldShowsTheWholeAnswer()
{
    QFETCH(int, base);
    QFETCH(QString, reponse);
    QFETCH(bool, debut);
    QFETCH(bool, verdict);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(base);
    f.fixDraw(100);
    QTest::mouseClick(w.Button6, Qt::LeftButton);
    QTest::keyClicks(w.Edit1, reponse);
    if (debut)
        QTest::keyClick(w.Edit1, Qt::Key_Home);
    if (verdict) {
        QTest::keyClick(w.Edit1, Qt::Key_Return);
        QVERIFY(w.Label3->isVisible());
        QVERIFY(!w.Edit1->isEnabled());
    }
    QCOMPARE(w.Edit1->text(), reponse);
    QVERIFY(w.Edit1->geometry().right() < w.Label2->geometry().left());

    const QImage champ = w.Edit1->grab().toImage();
    const qreal echelle = champ.devicePixelRatio();
    QStyleOptionFrame option;
    option.initFrom(w.Edit1);
    option.rect = w.Edit1->rect();
    option.lineWidth =
        w.Edit1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w.Edit1);
    // The line the text is drawn in: the contents less the field's 2-pixel side margins, and
    // its middle rows, where every digit has ink and the frame has none.
    const QRect contenu =
        w.Edit1->style()->subElementRect(QStyle::SE_LineEditContents, &option, w.Edit1);
    const QRect ligne(contenu.left() + 2, contenu.top() + contenu.height() / 4, contenu.width() - 4,
                      contenu.height() / 2);
    const QRect zone{(QPointF(ligne.topLeft()) * echelle).toPoint(),
                     (QPointF(ligne.bottomRight() + QPoint(1, 1)) * echelle).toPoint() -
                         QPoint(1, 1)};
    const QColor fond = couleurDominante(
        champ, QRect((QPointF(contenu.topLeft()) * echelle).toPoint(), zone.bottomRight()));
    const QPalette::ColorGroup groupe =
        w.Edit1->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor encre = w.Edit1->palette().color(groupe, QPalette::Text);

    // The same digits drawn whole in the field's font, for their width in device pixels.
    QImage reference(champ.size() * 2, QImage::Format_RGB32);
    reference.setDevicePixelRatio(echelle);
    reference.fill(fond);
    {
        QPainter peintre(&reference);
        peintre.setFont(w.Edit1->font());
        peintre.setPen(encre);
        peintre.drawText(QPointF(4, w.Edit1->fontMetrics().ascent()), reponse);
    }
    const auto [refGauche, refDroite] = colonnesEncrees(
        reference, QRect(QPoint(0, 0), reference.size() - QSize(1, 1)), fond, encre);
    QVERIFY(refGauche >= 0);
    const int largeurEntiere = refDroite - refGauche + 1;

    // Ink in the text line, as wide as the whole answer: nothing scrolled off or cut.
    const auto [gauche, droite] = colonnesEncrees(champ, zone, fond, encre);
    QVERIFY2(gauche >= zone.left() && droite <= zone.right(),
             qPrintable(QStringLiteral("ink %1..%2 in %3..%4")
                            .arg(gauche)
                            .arg(droite)
                            .arg(zone.left())
                            .arg(zone.right())));
    QVERIFY2(droite - gauche + 1 >= largeurEntiere,
             qPrintable(QStringLiteral("%1 ink columns shown of %2")
                            .arg(droite - gauche + 1)
                            .arg(largeurEntiere)));
}

void TestEchelle::screenshotShowsBeadsAtTheirScaledPlace()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    f.convert(30519);
    QTest::mouseClick(w.boutonAjouter, Qt::LeftButton); // 30520: a carry, explained above
    const double echelle = echelleDemandee();
    const QImage image = w.grab().toImage();
    QCOMPARE(image.size(), (QSizeF(w.size()) * echelle).toSize());

    // The centre of a control, in device pixels of the picture.
    auto pixel = [&](QWidget* control) {
        const QPoint centre = control->mapTo(&w, control->rect().center());
        return image.pixelColor((QPointF(centre) * echelle).toPoint());
    };
    const QColor violet(128, 0, 128);
    QCOMPARE(pixel(w.perles[1][1]), QColor(0, 255, 255));   // 2 aqua beads
    QCOMPARE(pixel(w.perles[2][4]), QColor(255, 255, 255)); // 5 white beads
    QCOMPARE(pixel(w.perles[4][2]), QColor(0, 255, 0));     // 3 lime beads
    // No bead above a stack, none in the units column: the purple ground shows.
    QVERIFY(w.perles[1][2]->isHidden() && w.perles[0][0]->isHidden());
    const QPoint auDessus = w.perles[1][2]->mapTo(&w, w.perles[1][2]->rect().center());
    QCOMPARE(image.pixelColor((QPointF(auDessus) * echelle).toPoint()), violet);
    const QPoint unites = w.perles[0][0]->mapTo(&w, w.perles[0][0]->rect().center());
    QCOMPARE(image.pixelColor((QPointF(unites) * echelle).toPoint()), violet);
    // The equivalence squares of the carry into position 1.
    QVERIFY(w.carresEquiv[1]->isVisible());
    QCOMPARE(pixel(w.carresEquiv[1]), QColor(0, 255, 255));
    QCOMPARE(pixel(w.carresEquiv[0]), QColor(255, 255, 0));

    const QString dossier = QCoreApplication::applicationDirPath();
    const QString nom = QStringLiteral("tarvelio-x%1.png").arg(echelle);
    QVERIFY(image.save(QDir(dossier).filePath(nom)));
}

QTEST_MAIN(TestEchelle)
#include "tst_echelle.moc"
