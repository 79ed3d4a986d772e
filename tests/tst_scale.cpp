// The fixed layout at any scale: every caption fits its control, in the designed logical
// pixels, and the whole window scales with QT_SCALE_FACTOR (this program is also run at 2).

#include "Designed.h"
#include "Fixture.h"
#include "Zoom.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>

#include <map>

namespace {

double requestedScale()
{
    bool ok = false;
    const double f = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? f : 1.0;
}

// Width a push button leaves to its caption: its contents rectangle less the style's margin.
int roomForText(const QPushButton* b)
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
int roomForText(const QCheckBox* c)
{
    QStyleOptionButton opt;
    opt.initFrom(c);
    opt.text = c->text();
    return c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c).width();
}

// Width of a caption as drawn: the accelerator's "&" is not drawn.
int textWidth(const QWidget* w, const QString& text)
{
    return w->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
}

// Every caption of `fenetre` (labels, buttons, check boxes) that does not fit, as text.
QStringList cutCaptions(const QWidget* window)
{
    QStringList cut;
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        if (l->text().isEmpty())
            continue;
        const QFontMetrics m = l->fontMetrics();
        if (m.horizontalAdvance(l->text()) > l->width() || m.height() > l->height())
            cut << QStringLiteral("%1 '%2': %3x%4 in %5x%6")
                       .arg(l->objectName(), l->text())
                       .arg(m.horizontalAdvance(l->text()))
                       .arg(m.height())
                       .arg(l->width())
                       .arg(l->height());
    }
    for (const QPushButton* b : window->findChildren<QPushButton*>()) {
        const int needed = textWidth(b, b->text());
        if (needed > roomForText(b) || b->fontMetrics().height() > b->height())
            cut << QStringLiteral("%1 '%2': %3 in %4")
                       .arg(b->objectName(), b->text())
                       .arg(needed)
                       .arg(roomForText(b));
    }
    for (const QCheckBox* c : window->findChildren<QCheckBox*>()) {
        const int needed = textWidth(c, c->text());
        if (needed > roomForText(c) || c->fontMetrics().height() > c->height())
            cut << QStringLiteral("%1 '%2': %3 in %4")
                       .arg(c->objectName(), c->text())
                       .arg(needed)
                       .arg(roomForText(c));
    }
    return cut;
}

// Columns of `image` inside `zone` holding ink: pixels far from the background colour, more
// than half-way to the text colour.
std::pair<int, int> inkedColumns(const QImage& image, const QRect& area, const QColor& background,
                                 const QColor& ink)
{
    auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    const int threshold = distance(background, ink) / 2;
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (distance(image.pixelColor(x, y), background) > threshold) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// The colour most pixels of `zone` have.
QColor dominantColor(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            ++counts[image.pixel(x, y)];
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor::fromRgb(most->first);
}

} // namespace

class TestScale : public QObject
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
    void windowOpensWithoutScrollBars();
    void captionsFitAtEveryZoom_data();
    void captionsFitAtEveryZoom();
};

void TestScale::windowScalesByTheRequestedFactor()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QCOMPARE(w.window->devicePixelRatioF(), requestedScale());
    // The layout stays in designed logical pixels whatever the factor.
    QCOMPARE(w.client->size(), layout::client());
    QCOMPARE(w.beads[0][0]->geometry(), layout::beadPlace(0, 0));
    QCOMPARE(w.countersCheckBox->geometry(), layout::rect(layout::designed::countersCheckBox));
}

void TestScale::designedCaptionsFit()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    // Show the designed captions of the hidden rows too: they are measured all the same.
    const QStringList cut = cutCaptions(w.client);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // The longest check box caption and the widest readout, checked by name as well.
    QVERIFY(textWidth(w.decimalCounterCheckBox, w.decimalCounterCheckBox->text()) <=
            roomForText(w.decimalCounterCheckBox));
    QVERIFY(textWidth(w.countersCheckBox, w.countersCheckBox->text()) <=
            roomForText(w.countersCheckBox));
    QVERIFY(textWidth(w.convertButton, w.convertButton->text()) <= roomForText(w.convertButton));
}

void TestScale::captionsFitAfterEveryKindOfCommand_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("hideReadouts");
    QTest::addColumn<bool>("exercise");
    QTest::newRow("largest in base two, readouts hidden") << 2 << 255 << true << false;
    QTest::newRow("largest in base ten") << 10 << 99999999 << false << false;
    QTest::newRow("exercise in base seven, verdict shown") << 7 << 0 << false << true;
    QTest::newRow("carry in base three") << 3 << 8 << false << false;
}

void TestScale::captionsFitAfterEveryKindOfCommand()
{
    QFETCH(int, base);
    QFETCH(int, number);
    QFETCH(bool, hideReadouts);
    QFETCH(bool, exercise);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(number);
    if (number < w.session().maximum())
        QTest::mouseClick(w.addButton, Qt::LeftButton);
    if (hideReadouts) {
        QTest::mouseClick(w.hideShowButton, Qt::LeftButton);
        QCOMPARE(w.hideShowButton->text(), QStringLiteral("Voi&r"));
    }
    if (exercise) {
        f.fixDraw(100);
        QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
        QTest::keyClicks(w.answerField, QStringLiteral("1"));
        QTest::keyClick(w.answerField, Qt::Key_Return);
        QVERIFY(w.verdictLabel->isVisible());
    }
    const QStringList cut = cutCaptions(w.client);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestScale::authorWindowCaptionsFit()
{
    MainWindowFixture f;
    QTest::mouseClick(f.controls().authorPicture, Qt::LeftButton);
    QVERIFY(f.author().window->isVisible());
    const QStringList cut = cutCaptions(f.author().window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestScale::answerFieldHoldsItsFont()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.fixDraw(254);
    QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
    // The longest answer a pupil types: eight digits of base two.
    QTest::keyClicks(w.answerField, QStringLiteral("11111111"));
    QVERIFY(w.answerField->minimumSizeHint().height() <= w.answerField->height());
    QVERIFY(w.answerField->fontMetrics().horizontalAdvance(w.answerField->text()) <
            w.answerField->width());
}

void TestScale::answerFieldShowsTheWholeAnswer_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("home");
    QTest::addColumn<bool>("verdict");
    for (const auto& [base, answer] : {std::pair{10, "88888888"}, std::pair{2, "11111111"}}) {
        QTest::addRow("%s typed", answer) << base << QString::fromLatin1(answer) << false << false;
        QTest::addRow("%s after Home", answer)
            << base << QString::fromLatin1(answer) << true << false;
        QTest::addRow("%s after the verdict", answer)
            << base << QString::fromLatin1(answer) << false << true;
    }
}

// What the field paints: every pixel of the eight digits, inside the field's text area, and the
// field clear of the caption on its right.
void TestScale::answerFieldShowsTheWholeAnswer()
{
    QFETCH(int, base);
    QFETCH(QString, answer);
    QFETCH(bool, home);
    QFETCH(bool, verdict);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.fixDraw(100);
    QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
    QTest::keyClicks(w.answerField, answer);
    if (home)
        QTest::keyClick(w.answerField, Qt::Key_Home);
    if (verdict) {
        QTest::keyClick(w.answerField, Qt::Key_Return);
        QVERIFY(w.verdictLabel->isVisible());
        QVERIFY(!w.answerField->isEnabled());
    }
    QCOMPARE(w.answerField->text(), answer);
    QVERIFY(w.answerField->geometry().right() < w.answerPromptLabel->geometry().left());

    const QImage field = w.answerField->grab().toImage();
    const qreal scale = field.devicePixelRatio();
    QStyleOptionFrame option;
    option.initFrom(w.answerField);
    option.rect = w.answerField->rect();
    option.lineWidth =
        w.answerField->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w.answerField);
    // The line the text is drawn in: the contents less the field's 2-pixel side margins, and
    // its middle rows, where every digit has ink and the frame has none.
    const QRect contents =
        w.answerField->style()->subElementRect(QStyle::SE_LineEditContents, &option, w.answerField);
    const QRect line(contents.left() + 2, contents.top() + contents.height() / 4,
                     contents.width() - 4, contents.height() / 2);
    const QRect area{(QPointF(line.topLeft()) * scale).toPoint(),
                     (QPointF(line.bottomRight() + QPoint(1, 1)) * scale).toPoint() - QPoint(1, 1)};
    const QColor background = dominantColor(
        field, QRect((QPointF(contents.topLeft()) * scale).toPoint(), area.bottomRight()));
    const QPalette::ColorGroup group =
        w.answerField->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor ink = w.answerField->palette().color(group, QPalette::Text);

    // The same digits drawn whole in the field's font, for their width in device pixels.
    QImage whole(field.size() * 2, QImage::Format_RGB32);
    whole.setDevicePixelRatio(scale);
    whole.fill(background);
    {
        QPainter painter(&whole);
        painter.setFont(w.answerField->font());
        painter.setPen(ink);
        painter.drawText(QPointF(4, w.answerField->fontMetrics().ascent()), answer);
    }
    const auto [wholeFirst, wholeLast] =
        inkedColumns(whole, QRect(QPoint(0, 0), whole.size() - QSize(1, 1)), background, ink);
    QVERIFY(wholeFirst >= 0);
    const int wholeWidth = wholeLast - wholeFirst + 1;

    // Ink in the text line, as wide as the whole answer: nothing scrolled off or cut.
    const auto [first, last] = inkedColumns(field, area, background, ink);
    QVERIFY2(first >= area.left() && last <= area.right(),
             qPrintable(QStringLiteral("ink %1..%2 in %3..%4")
                            .arg(first)
                            .arg(last)
                            .arg(area.left())
                            .arg(area.right())));
    QVERIFY2(
        last - first + 1 >= wholeWidth,
        qPrintable(
            QStringLiteral("%1 ink columns shown of %2").arg(last - first + 1).arg(wholeWidth)));
}

void TestScale::screenshotShowsBeadsAtTheirScaledPlace()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(30519);
    QTest::mouseClick(w.addButton, Qt::LeftButton); // 30520: a carry, explained above
    const double scale = requestedScale();
    const QImage image = w.window->grab().toImage();
    QCOMPARE(image.size(), (QSizeF(w.window->size()) * scale).toSize());

    // The centre of a control, in device pixels of the picture.
    auto pixel = [&](QWidget* control) {
        const QPoint centre = control->mapTo(w.window, control->rect().center());
        return image.pixelColor((QPointF(centre) * scale).toPoint());
    };
    const QColor purple(128, 0, 128);
    QCOMPARE(pixel(w.beads[1][1]), QColor(0, 255, 255));   // 2 aqua beads
    QCOMPARE(pixel(w.beads[2][4]), QColor(255, 255, 255)); // 5 white beads
    QCOMPARE(pixel(w.beads[4][2]), QColor(0, 255, 0));     // 3 lime beads
    // No bead above a stack, none in the units column: the purple ground shows.
    QVERIFY(w.beads[1][2]->isHidden() && w.beads[0][0]->isHidden());
    const QPoint above = w.beads[1][2]->mapTo(w.window, w.beads[1][2]->rect().center());
    QCOMPARE(image.pixelColor((QPointF(above) * scale).toPoint()), purple);
    const QPoint units = w.beads[0][0]->mapTo(w.window, w.beads[0][0]->rect().center());
    QCOMPARE(image.pixelColor((QPointF(units) * scale).toPoint()), purple);
    // The equivalence squares of the carry into position 1.
    QVERIFY(w.equivalenceSquares[1]->isVisible());
    QCOMPARE(pixel(w.equivalenceSquares[1]), QColor(0, 255, 255));
    QCOMPARE(pixel(w.equivalenceSquares[0]), QColor(255, 255, 0));

    const QString folder = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("tarvelio-x%1.png").arg(scale);
    QVERIFY(image.save(QDir(folder).filePath(name)));
}

// A window opened at its designed size shows the whole client area: at a fractional factor a
// native size rounded down must not bring scroll bars.
void TestScale::windowOpensWithoutScrollBars()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    auto* area = w.window->findChild<QScrollArea*>();
    QVERIFY(area);
    QTRY_VERIFY(area->viewport()->width() >= w.client->width() &&
                area->viewport()->height() >= w.client->height());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    // The picture in the bottom-right corner is wholly inside the viewport.
    const QRect picture(w.authorPicture->mapTo(area->viewport(), QPoint(0, 0)),
                        w.authorPicture->size());
    QVERIFY(area->viewport()->rect().contains(picture));
}

void TestScale::captionsFitAtEveryZoom_data()
{
    QTest::addColumn<double>("zoom");
    for (int step : ui::zoomSteps)
        QTest::addRow("%d %%", step) << step / 100.0;
}

void TestScale::captionsFitAtEveryZoom()
{
    QFETCH(double, zoom);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.window().setZoom(zoom);
    f.chooseBase(10);
    f.convert(99999999);
    QStringList cut = cutCaptions(w.client);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // The exercise row with a verdict, the readouts hidden.
    f.fixDraw(12345677);
    QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
    QTest::keyClicks(w.answerField, QStringLiteral("12345678"));
    QTest::keyClick(w.answerField, Qt::Key_Return);
    QCOMPARE(w.verdictLabel->text(), QStringLiteral("Bravo !"));
    cut = cutCaptions(w.client);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    cut = cutCaptions(f.author().window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestScale)
#include "tst_scale.moc"
