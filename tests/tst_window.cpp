// The main window as the pupil first sees it: every control at its place with its look, the
// keyboard order, labels that keep their anchored edge, scrolling and stacking.

#include "Designed.h"
#include "Fixture.h"
#include "Fonts.h"
#include "Screen.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace {

// How a control's size is checked.
enum class SizeCheck {
    Exact,     // exactly the designed size
    Label,     // self-sizing label: designed height, width close to the designed one
    HeightOnly // self-sizing label with no designed width: designed height only
};

// The replacement font cannot match every designed width; a self-sizing label may differ from
// its designed width by at most this many pixels (the widest gap measured is 8 px, Label1).
constexpr int widthTolerance = 8;

// The designed colours, as 0xRRGGBB.
const QColor purple = QColor::fromRgb(0x800080);
const QColor yellow = QColor::fromRgb(0xFFFF00);
const QColor aqua = QColor::fromRgb(0x00FFFF);
const QColor lime = QColor::fromRgb(0x00FF00);
const QColor fuchsia = QColor::fromRgb(0xFF00FF);
const QColor red = QColor::fromRgb(0xFF0000);
const QColor blue = QColor::fromRgb(0x0000FF);
const QColor silver = QColor::fromRgb(0xC0C0C0);
const QColor teal = QColor::fromRgb(0x008080);
const QColor white = QColor::fromRgb(0xFFFFFF);
const std::array<QColor, 8> beadColors{yellow, aqua, white, red, lime, fuchsia, silver, blue};

// What the design says of one control, written step by step:
//   Designed::of("NbrDecimal", label).rightEdgeAt(449, 44).sized(65, 16, SizeCheck::Label) …
struct Designed
{
    QString name;
    QByteArray kind;
    int x = 0, y = 0; // left, or right edge when rightAligned
    bool rightAligned = false;
    int width = 0, height = 0;
    SizeCheck sizeCheck = SizeCheck::Exact;
    QColor color;         // brush of a shape, text of a label or check box; invalid: not checked
    QString caption;      // designed caption (null: none)
    QString firstCaption; // caption on the first screen
    int fontPixels = 0;   // pixel size of the font; 0: not checked
    bool bold = false;
    bool visible = true; // on the first screen
    bool enabled = true;
    int handCursor = -1; // 1 hand cursor, 0 arrow, -1 not checked

    static Designed of(const QString& name, const QByteArray& kind)
    {
        Designed d;
        d.name = name;
        d.kind = kind;
        return d;
    }
    // A control of the designed layout, at its designed place and size.
    static Designed of(const layout::designed::Control& control, const QByteArray& kind)
    {
        const QRect place = layout::rect(control);
        return of(QString::fromLatin1(control.name), kind)
            .at(place.left(), place.top())
            .sized(place.width(), place.height());
    }
    // A self-sizing label of the designed layout, at its designed edge and top.
    static Designed of(const layout::designed::Label& label, const QByteArray& kind)
    {
        Designed d = of(QString::fromLatin1(label.name), kind);
        return label.rightAnchored ? d.rightEdgeAt(label.edge, label.top)
                                   : d.at(label.edge, label.top);
    }
    Designed& at(int left, int top)
    {
        x = left;
        y = top;
        return *this;
    }
    Designed& rightEdgeAt(int right, int top)
    {
        rightAligned = true;
        return at(right, top);
    }
    Designed& sized(int w, int h, SizeCheck check = SizeCheck::Exact)
    {
        width = w;
        height = h;
        sizeCheck = check;
        return *this;
    }
    Designed& colored(const QColor& c)
    {
        color = c;
        return *this;
    }
    // The designed caption, and the one on the first screen when it differs.
    Designed& captioned(const QString& designed, const QString& first)
    {
        caption = designed;
        firstCaption = first;
        return *this;
    }
    Designed& captioned(const QString& designed) { return captioned(designed, designed); }
    Designed& font(int pixels, bool isBold)
    {
        fontPixels = pixels;
        bold = isBold;
        return *this;
    }
    Designed& hidden()
    {
        visible = false;
        return *this;
    }
    Designed& disabled()
    {
        enabled = false;
        return *this;
    }
    Designed& cursor(bool hand)
    {
        handCursor = hand ? 1 : 0;
        return *this;
    }
};

void addRow(const Designed& d)
{
    QTest::newRow(qPrintable(d.name)) << d;
}

QScrollArea* scrollArea(const MainWindowControls& w)
{
    return w.window->findChild<QScrollArea*>();
}

} // namespace

Q_DECLARE_METATYPE(Designed)

class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void everyControlHasItsDesignedPlaceAndLook_data();
    void everyControlHasItsDesignedPlaceAndLook();
    void clientHoldsExactlyTheDesignedControls();
    void windowTitleAndClientArea();
    void tabCyclesOverTheFourUsableControlsAtStart();
    void enterOrSpaceOnChooseBaseOpensTheBaseDialog_data();
    void enterOrSpaceOnChooseBaseOpensTheBaseDialog();
    void rightAlignedReadoutsKeepTheirRightEdge();
    void labelsFitTheirTextWhenTheirFontChanges_data();
    void labelsFitTheirTextWhenTheirFontChanges();
    void shrinkingTheWindowMovesNothingAndShowsScrollBars();
    void equivalenceRowStacksAboveTheBeads();
    void beadsArePaintedInTheColourOfTheirPosition();
    void everyCaptionIsDrawnInTheFontTheProgramCarries();
    void typedCharactersTheFacesLackComeFromTheMachinesFonts();
};

void TestWindow::everyControlHasItsDesignedPlaceAndLook_data()
{
    QTest::addColumn<Designed>("designed");

    const QByteArray shape = "tarvelio::ui::Shape";
    const QByteArray label = "tarvelio::ui::AutoSizeLabel";
    const QByteArray button = "QPushButton";
    const QByteArray checkBox = "QCheckBox";
    const auto labelSize = SizeCheck::Label;

    // 72 beads: shown as designed, hidden on the first screen (the number is 0).
    for (int p = 0; p < 8; ++p)
        for (int r = 0; r < 9; ++r)
            addRow(Designed::of(layout::beadName(p, r), shape)
                       .at(layout::beadPlace(p, r).left(), layout::beadPlace(p, r).top())
                       .sized(layout::designed::beadSize, layout::designed::beadSize)
                       .colored(beadColors[p])
                       .hidden());

    // Column counters: designed "9", "0" in the units column and empty elsewhere at start.
    for (int p = 0; p < 8; ++p)
        addRow(Designed::of(QString::fromLatin1(layout::counterNames[p]), label)
                   .at(layout::counterLefts[p], layout::counterTop)
                   .sized(12, 24, labelSize)
                   .colored(yellow)
                   .captioned("9", p == 0 ? QStringLiteral("0") : QStringLiteral(""))
                   .font(19, true));

    // Readouts, four of them keeping their right edge.
    addRow(Designed::of(layout::designed::decimalReadout, label)
               .sized(65, 16, labelSize)
               .colored(aqua)
               .captioned("99999999", "0")
               .font(13, true));
    addRow(Designed::of(layout::designed::decimalReadoutCaption, label)
               .sized(60, 16, labelSize)
               .colored(aqua)
               .captioned("base dix")
               .font(13, true));
    addRow(Designed::of(layout::designed::numeralReadout, label)
               .sized(9, 16, labelSize)
               .colored(yellow)
               .captioned("0")
               .font(13, true));
    addRow(Designed::of(layout::designed::numeralReadoutCaption, label)
               .sized(48, 16, labelSize)
               .colored(yellow)
               .captioned("base ?")
               .font(13, true));
    addRow(Designed::of(layout::designed::decimalCounter, label)
               .sized(65, 16, labelSize)
               .colored(aqua)
               .captioned("99999999", "0")
               .font(13, true));
    addRow(Designed::of(layout::designed::baseIndicator, label)
               .sized(64, 24, labelSize)
               .colored(lime)
               .captioned("Base ?")
               .font(19, true));

    // Equivalence row, all hidden.
    for (int p = 0; p < 8; ++p) {
        addRow(Designed::of(QString::fromLatin1(layout::squareNames[p]), shape)
                   .at(layout::squareLefts[p], layout::squareTop)
                   .sized(layout::designed::squareSize, layout::designed::squareSize)
                   .colored(beadColors[p])
                   .hidden());
        addRow(Designed::of(QString::fromLatin1(layout::countNames[p]), label)
                   .at(layout::countLefts[p], layout::equivalenceLabelTop)
                   .sized(14, 13, labelSize)
                   .colored(beadColors[p])
                   .captioned("BS")
                   .font(11, false)
                   .hidden());
    }
    for (int k = 1; k <= 7; ++k)
        addRow(Designed::of(QString::fromLatin1(layout::signNames[k - 1]), label)
                   .at(layout::signLefts[k - 1], layout::equivalenceLabelTop)
                   .sized(8, 13, labelSize)
                   .colored(white)
                   .captioned("=")
                   .font(11, true)
                   .hidden());

    // Column markers "h" (units) to "a" (leftmost), hidden.
    for (int p = 0; p < 8; ++p)
        addRow(Designed::of(QString::fromLatin1(layout::markerNames[p]), label)
                   .at(layout::markerLefts[p], layout::markerTop)
                   .sized(0, 13, SizeCheck::HeightOnly)
                   .colored(yellow)
                   .captioned(layout::markerLetters[p])
                   .font(11, false)
                   .hidden());

    addRow(Designed::of(layout::designed::band, shape).colored(teal));

    // Exercise row and verdict, hidden.
    addRow(Designed::of(layout::designed::question, label)
               .sized(147, 16, labelSize)
               .colored(yellow)
               .captioned("Quel est ce nombre ?")
               .font(13, true)
               .hidden());
    addRow(Designed::of(layout::designed::answerField, "QLineEdit")
               .captioned("")
               .font(19, true)
               .hidden());
    addRow(Designed::of(layout::designed::answerPrompt, label)
               .sized(146, 16, labelSize)
               .colored(yellow)
               .captioned(QStringLiteral("R\u00e9pondre et cliquer :"))
               .font(13, true)
               .hidden());
    addRow(Designed::of(layout::designed::seeAnswerButton, button)
               .captioned(QStringLiteral("&Voir la r\u00e9ponse"))
               .font(11, false)
               .hidden()
               .cursor(true));
    addRow(Designed::of(layout::designed::verdict, label)
               .sized(92, 32, labelSize)
               .colored(yellow)
               .captioned("Bravo !")
               .font(27, true)
               .hidden());

    // A series' position and "Suivant", hidden until a series runs.
    addRow(Designed::of(layout::designed::seriesPosition, label)
               .sized(0, 16, SizeCheck::HeightOnly)
               .colored(yellow)
               .captioned("Exercice 1 sur 10")
               .font(13, true)
               .hidden());
    addRow(Designed::of(layout::designed::nextButton, button)
               .captioned("Suivan&t")
               .font(11, false)
               .hidden()
               .cursor(true));

    // Commands.
    addRow(Designed::of(layout::designed::addButton, button)
               .captioned(QStringLiteral("&Ajouter une unit\u00e9"))
               .font(11, false)
               .disabled()
               .cursor(true));
    addRow(Designed::of(layout::designed::chooseBaseButton, button)
               .captioned("Choisir la &base")
               .font(11, false)
               .cursor(true));
    addRow(Designed::of(layout::designed::resetButton, button)
               .captioned("RA&Z")
               .font(11, false)
               .disabled()
               .cursor(true));
    addRow(Designed::of(layout::designed::removeButton, button)
               .captioned(QStringLiteral("&Enlever une unit\u00e9"))
               .font(11, false)
               .disabled()
               .cursor(true));
    addRow(Designed::of(layout::designed::convertButton, button)
               .captioned("&Convertir un nombre")
               .font(11, false)
               .disabled()
               .cursor(true));
    addRow(Designed::of(layout::designed::hideShowButton, button)
               .captioned("Cac&her")
               .font(11, false)
               .disabled()
               .cursor(true));
    addRow(Designed::of(layout::designed::exerciseButton, button)
               .captioned("E&xercice")
               .font(13, true)
               .disabled()
               .cursor(true));
    addRow(Designed::of(layout::designed::countersCheckBox, checkBox)
               .colored(lime)
               .captioned("Voir le compteur")
               .font(11, false)
               .cursor(false));
    addRow(Designed::of(layout::designed::decimalCounterCheckBox, checkBox)
               .colored(lime)
               .captioned(QStringLiteral("Voir le compteur d\u00e9cimal"))
               .font(11, false)
               .cursor(false));
    addRow(Designed::of(layout::designed::equivalencesCheckBox, checkBox)
               .colored(lime)
               .captioned(QStringLiteral("Afficher les \u00e9quivalences"))
               .font(11, false)
               .cursor(false));

    addRow(Designed::of(layout::designed::authorPicture, "tarvelio::ui::PictureBox").cursor(true));

    // The context menu and its item live on the window itself, not in the client area.
    addRow(Designed::of("PopupMenu1", "QMenu").hidden());
    addRow(Designed::of("Aide1", "QAction").captioned("Aide"));
}

void TestWindow::everyControlHasItsDesignedPlaceAndLook()
{
    QFETCH(Designed, designed);
    const Designed& d = designed;

    MainWindowFixture f;
    const MainWindowControls& w = f.controls();

    if (d.kind == "QMenu") {
        auto* menu = w.window->findChild<QMenu*>(d.name);
        QVERIFY(menu);
        QCOMPARE(menu, w.contextMenu);
        QVERIFY(!menu->isVisible());
        // "Aide", then the pupil's: the exercise that builds a number, the level submenu and the
        // number pad; then the teacher's: the series' two items, the second shown only while a
        // series runs, and printing a worksheet.
        QCOMPARE(menu->actions().size(), 9);
        QCOMPARE(menu->actions().first(), w.helpAction);
        QVERIFY(menu->actions().at(1)->isSeparator());
        QCOMPARE(menu->actions().at(2), w.buildNumberAction);
        QCOMPARE(menu->actions().at(3), w.levelMenu->menuAction());
        QCOMPARE(menu->actions().at(4), w.numberPadAction);
        QVERIFY(w.numberPadAction->isCheckable());
        QVERIFY(!w.numberPadAction->isChecked());
        QVERIFY(menu->actions().at(5)->isSeparator());
        QCOMPARE(menu->actions().at(6), w.seriesAction);
        QCOMPARE(menu->actions().at(7), w.stopSeriesAction);
        QVERIFY(!w.stopSeriesAction->isVisible());
        QCOMPARE(menu->actions().at(8)->objectName(), QStringLiteral("ImprimerFiche1"));
        return;
    }
    if (d.kind == "QAction") {
        auto* action = w.window->findChild<QAction*>(d.name);
        QVERIFY(action);
        QCOMPARE(action, w.helpAction);
        QCOMPARE(action->text(), d.caption);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(action->isVisible(), d.visible);
        QCOMPARE(action->isEnabled(), d.enabled);
        return;
    }

    // Looked up by name ignoring case: no two controls differ only by the case of their names.
    QWidget* c = controlNamed(w.client, d.name);
    QVERIFY2(c, "no control of that name");
    QCOMPARE(controlNamed(w.client, d.name.toUpper()), c);
    QCOMPARE(c->parentWidget(), w.client);
    QCOMPARE(QByteArray(c->metaObject()->className()), d.kind);

    QCOMPARE(c->isVisible(), d.visible);
    QCOMPARE(c->isEnabled(), d.enabled);
    if (d.handCursor >= 0)
        QCOMPARE(c->cursor().shape(), d.handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (d.fontPixels > 0) {
        QCOMPARE(c->font().pixelSize(), d.fontPixels);
        QCOMPARE(c->font().bold(), d.bold);
    }

    if (auto* shape = qobject_cast<ui::Shape*>(c))
        QCOMPARE(shape->brushColor(), d.color);
    if (auto* button = qobject_cast<QPushButton*>(c))
        QCOMPARE(button->text(), d.firstCaption);
    if (auto* box = qobject_cast<QCheckBox*>(c)) {
        QCOMPARE(box->text(), d.firstCaption);
        QVERIFY(box->isChecked());
        QCOMPARE(box->palette().color(box->foregroundRole()), d.color);
    }
    if (auto* field = qobject_cast<QLineEdit*>(c))
        QCOMPARE(field->text(), d.firstCaption);

    auto* label = qobject_cast<ui::AutoSizeLabel*>(c);
    if (label) {
        QCOMPARE(label->text(), d.firstCaption);
        QCOMPARE(label->palette().color(QPalette::WindowText), d.color);
        // Every label paints its own purple background and never wraps.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), purple);
        QVERIFY(!label->wordWrap());
        QCOMPARE(bool(label->alignment() & Qt::AlignRight), d.rightAligned);
        // The designed size is that of the designed caption.
        if (!d.caption.isNull())
            label->setText(d.caption);
    }

    const QRect g = c->geometry();
    QCOMPARE(d.rightAligned ? g.x() + g.width() : g.x(), d.x);
    QCOMPARE(g.y(), d.y);
    switch (d.sizeCheck) {
    case SizeCheck::Exact:
        QCOMPARE(g.size(), QSize(d.width, d.height));
        break;
    case SizeCheck::Label:
        QCOMPARE(g.height(), d.height);
        QVERIFY2(
            qAbs(g.width() - d.width) <= widthTolerance,
            qPrintable(QStringLiteral("width %1 for designed %2").arg(g.width()).arg(d.width)));
        break;
    case SizeCheck::HeightOnly:
        QCOMPARE(g.height(), d.height);
        QVERIFY(g.width() > 0);
        break;
    }
}

void TestWindow::clientHoldsExactlyTheDesignedControls()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    // 136 controls in the client area (the series' position and "Suivant" among them) and the
    // area of beads placed by hand over them.
    const auto children = w.client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), 137);
    QCOMPARE(children.last(), static_cast<QWidget*>(w.beadPad));
    QStringList names;
    for (QWidget* e : children)
        names << e->objectName().toLower();
    names.removeDuplicates();
    QCOMPARE(names.size(), 137);
    QVERIFY(w.window->findChild<QMenu*>(QStringLiteral("PopupMenu1")));
    QVERIFY(w.window->findChild<QAction*>(QStringLiteral("Aide1")));
}

void TestWindow::windowTitleAndClientArea()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QVERIFY2(w.window->windowTitle().startsWith(QStringLiteral("Tarvelio (")),
             qPrintable(w.window->windowTitle()));
    QVERIFY(w.window->windowTitle().endsWith(QLatin1Char(')')));
    QCOMPARE(w.client->size(), layout::client());
    // At its first size the whole client area is in view, without scroll bars.
    QScrollArea* area = scrollArea(w);
    QVERIFY(area);
    QCOMPARE(area->viewport()->size(), layout::client());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    // The window paints purple around and behind its controls.
    const QImage image = w.client->grab().toImage();
    QCOMPARE(image.pixelColor(580, 5), purple);
    QCOMPARE(image.pixelColor(100, 440), purple);
}

void TestWindow::tabCyclesOverTheFourUsableControlsAtStart()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    const QList<QWidget*> cycle{w.chooseBaseButton, w.countersCheckBox, w.decimalCounterCheckBox,
                                w.equivalencesCheckBox};
    QCOMPARE(w.window->focusWidget(), cycle[0]);
    for (int i = 1; i <= 8; ++i) {
        QTest::keyClick(w.window->focusWidget(), Qt::Key_Tab);
        QCOMPARE(w.window->focusWidget(), cycle[i % 4]);
    }
    // Backwards too, and the check boxes keep their state.
    for (int i = 7; i >= 0; --i) {
        QTest::keyClick(w.window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(w.window->focusWidget(), cycle[i % 4]);
    }
    QVERIFY(w.countersCheckBox->isChecked() && w.decimalCounterCheckBox->isChecked() &&
            w.equivalencesCheckBox->isChecked());
    QVERIFY(f.dialogs().prompts.empty());
}

void TestWindow::enterOrSpaceOnChooseBaseOpensTheBaseDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestWindow::enterOrSpaceOnChooseBaseOpensTheBaseDialog()
{
    QFETCH(int, key);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.chooseBaseButton));
    f.dialogs().answer(QStringLiteral("6"));
    QTest::keyClick(w.window->focusWidget(), Qt::Key(key));
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(1));
    QCOMPARE(f.dialogs().prompts[0].caption,
             QString::fromStdString(w.session().questionBase().titre));
    QCOMPARE(w.session().base(), 6);
    COMPARE_DRAWING(w);
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
}

void TestWindow::rightAlignedReadoutsKeepTheirRightEdge()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    const int zeroWidth = w.numeralReadout->width();
    QCOMPARE(w.numeralReadout->geometry().right() + 1, layout::designed::numeralReadout.edge);

    // The longest numeral, "11111111" in base two.
    f.chooseBase(2);
    f.convert(255);
    COMPARE_DRAWING(w);
    QCOMPARE(w.numeralReadout->geometry().right() + 1, layout::designed::numeralReadout.edge);
    QVERIFY(w.numeralReadout->width() > 4 * zeroWidth);
    QCOMPARE(w.numeralReadoutCaption->geometry().right() + 1,
             layout::designed::numeralReadoutCaption.edge);
    QCOMPARE(w.decimalReadout->geometry().right() + 1, layout::designed::decimalReadout.edge);
    QCOMPARE(w.decimalReadoutCaption->geometry().right() + 1,
             layout::designed::decimalReadoutCaption.edge);
    QCOMPARE(w.decimalCounter->geometry().right() + 1, layout::designed::decimalCounter.edge);
    // The left-aligned base label keeps its left edge while it grows.
    QCOMPARE(w.baseIndicator->x(), layout::designed::baseIndicator.edge);

    // Shrinking back to one digit keeps the right edges.
    f.dialogs().answer(QStringLiteral("10"));
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(f.dialogs().settled());
    COMPARE_DRAWING(w);
    QCOMPARE(w.numeralReadout->geometry().right() + 1, layout::designed::numeralReadout.edge);
    QCOMPARE(w.numeralReadout->width(), zeroWidth);
    QCOMPARE(w.decimalCounter->geometry().right() + 1, layout::designed::decimalCounter.edge);
    QCOMPARE(w.decimalReadout->geometry().right() + 1, layout::designed::decimalReadout.edge);
}

void TestWindow::labelsFitTheirTextWhenTheirFontChanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rightAligned");
    QTest::newRow("base label, left edge kept") << "IndicBase" << false;
    QTest::newRow("numeral readout, right edge kept") << "NbrBaseN" << true;
    QTest::newRow("decimal counter, right edge kept") << "CptDecimal" << true;
    QTest::newRow("verdict, left edge kept") << "Label3" << false;
}

// A label sizes itself again when its font changes, as it does when its text changes: it keeps
// its anchored edge and its top, and grows or shrinks to the text in the new font.
void TestWindow::labelsFitTheirTextWhenTheirFontChanges()
{
    QFETCH(QString, name);
    QFETCH(bool, rightAligned);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    auto* label = w.client->findChild<ui::AutoSizeLabel*>(name);
    QVERIFY(label);
    const QRect before = label->geometry();
    const QFont designed = label->font();
    QFont larger = designed;
    larger.setPixelSize(2 * designed.pixelSize());
    label->setFont(larger);
    const QRect after = label->geometry();
    QCOMPARE(after.width(), QFontMetrics(larger).horizontalAdvance(label->text()));
    QVERIFY(after.height() >= QFontMetrics(larger).height());
    QVERIFY(after.width() > before.width());
    QCOMPARE(rightAligned ? after.right() : after.left(),
             rightAligned ? before.right() : before.left());
    QCOMPARE(after.top(), before.top());
    // Back to the designed font, back to the designed size.
    label->setFont(designed);
    QCOMPARE(label->geometry(), before);
}

void TestWindow::shrinkingTheWindowMovesNothingAndShowsScrollBars()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    const auto children = w.client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QRect> before;
    for (QWidget* e : children)
        before << e->geometry();

    w.window->resize(300, 200);
    QTRY_COMPARE(w.window->size(), QSize(300, 200));
    QScrollArea* area = scrollArea(w);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    QCOMPARE(w.client->size(), layout::client());
    for (int i = 0; i < children.size(); ++i)
        QCOMPARE(children[i]->geometry(), before[i]);

    // Scrolling reaches the bottom-right corner of the client area.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QPoint corner = w.client->mapTo(
        area->viewport(), QPoint(layout::client().width(), layout::client().height()));
    QCOMPARE(corner, QPoint(area->viewport()->width(), area->viewport()->height()));

    // Growing back hides the scroll bars and still moves nothing.
    w.window->resize(layout::client());
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    for (int i = 0; i < children.size(); ++i)
        QCOMPARE(children[i]->geometry(), before[i]);
}

void TestWindow::equivalenceRowStacksAboveTheBeads()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    // Children are stacked in creation order: every piece of the row comes after every bead.
    const auto children = w.client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    int lastBead = -1;
    for (const auto& column : w.beads)
        for (ui::Shape* bead : column)
            lastBead = std::max(lastBead, int(children.indexOf(bead)));
    QVERIFY(lastBead >= 0);
    for (QWidget* piece : equivalenceRow(w))
        QVERIFY2(children.indexOf(piece) > lastBead, qPrintable(piece->objectName()));

    // Base 2 places the row in the band of bead row 2; 1 + 1 shows it for a carry into the
    // twos. With the bead under it shown, the square is what the pupil sees there.
    f.chooseBase(2);
    f.convert(1);
    QTest::mouseClick(w.addButton, Qt::LeftButton);
    QVERIFY(w.equivalenceSquares[0]->isVisible());
    const QRect square(layout::squareLefts[0], layout::equivalenceTop(2),
                       layout::designed::squareSize, layout::designed::squareSize);
    QCOMPARE(w.equivalenceSquares[0]->geometry(), square);
    QVERIFY(w.beads[0][1]->geometry().contains(square.center()));
    w.beads[0][1]->show();
    // The area of beads by hand lies over every place to take the clicks, painting nothing
    // there; of the controls that paint, the square is on top.
    w.beadPad->setAttribute(Qt::WA_TransparentForMouseEvents);
    QCOMPARE(w.client->childAt(square.center()), static_cast<QWidget*>(w.equivalenceSquares[0]));
    w.beadPad->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    const QImage image = w.client->grab().toImage();
    QCOMPARE(image.pixelColor(square.center()), yellow);
    QCOMPARE(image.pixelColor(square.topLeft()), QColor(Qt::black));
}

void TestWindow::beadsArePaintedInTheColourOfTheirPosition()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(99999999);
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("99999999"));
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), 9);

    const QImage image = w.client->grab().toImage();
    for (int p = 0; p < 8; ++p) {
        for (int r = 0; r < 9; ++r) {
            const QRect g = w.beads[p][r]->geometry();
            QCOMPARE(g, layout::beadPlace(p, r));
            const QString where = QStringLiteral("position %1 row %2").arg(p).arg(r + 1);
            QVERIFY2(image.pixelColor(g.center()) == beadColors[p], qPrintable(where));
            // A 1 px black outline, then the fill.
            QVERIFY2(image.pixelColor(g.topLeft()) == QColor(Qt::black), qPrintable(where));
            QVERIFY2(image.pixelColor(g.bottomRight()) == QColor(Qt::black), qPrintable(where));
            QVERIFY2(image.pixelColor(g.topLeft() + QPoint(1, 1)) == beadColors[p],
                     qPrintable(where));
            // Between two beads of a column the purple window shows.
            if (r > 0)
                QVERIFY2(image.pixelColor(g.center().x(), g.bottom() + 2) == purple,
                         qPrintable(where));
        }
    }
    // The teal band spans the whole width.
    const QRect band = layout::rect(layout::designed::band);
    QCOMPARE(band.width(), layout::client().width());
    QCOMPARE(image.pixelColor(band.left() + 2, band.center().y()), teal);
    QCOMPARE(image.pixelColor(band.right() - 2, band.center().y()), teal);
}

void TestWindow::everyCaptionIsDrawnInTheFontTheProgramCarries()
{
    MainWindowFixture f;
    // Both windows' captions resolve to the regular or bold face of DejaVu Sans Condensed at
    // their own size: run with the machine's fonts hidden as well, this shows the faces come
    // with the program. (Font databases name the faces "DejaVu Sans Condensed", or "DejaVu
    // Sans" in a "Condensed" style.)
    QList<QWidget*> controls = f.controls().client->findChildren<QWidget*>();
    controls += f.author().window->findChildren<QWidget*>();
    std::set<std::pair<int, bool>> fonts;
    for (QWidget* c : controls) {
        if (!qobject_cast<QLabel*>(c) && !qobject_cast<QAbstractButton*>(c) &&
            !qobject_cast<QLineEdit*>(c))
            continue;
        const QFontInfo info(c->font());
        const QString face = info.family() + QLatin1Char(' ') + info.styleName();
        QVERIFY2(info.family().startsWith(QStringLiteral("DejaVu Sans")), qPrintable(face));
        QVERIFY2(face.contains(QStringLiteral("Condensed")), qPrintable(face));
        QCOMPARE(info.family(), ui::fontFamily());
        QCOMPARE(info.bold(), c->font().bold());
        QCOMPARE(info.pixelSize(), c->font().pixelSize());
        fonts.emplace(info.pixelSize(), info.bold());
    }
    // All six designed fonts were met: 8 pt, 8 pt bold, 10 pt bold, 12 pt, 14 pt bold, 20 pt bold.
    const std::set<std::pair<int, bool>> designed{{11, false}, {11, true}, {13, true},
                                                  {16, false}, {19, true}, {27, true}};
    QVERIFY(fonts == designed);
    // The bold captions are drawn from the bold face, not from an emboldened regular one.
    const QStringList styles = QFontDatabase::styles(ui::fontFamily());
    QVERIFY2(std::any_of(styles.cbegin(), styles.cend(),
                         [](const QString& s) { return QFontDatabase::bold(ui::fontFamily(), s); }),
             qPrintable(styles.join(QLatin1Char(','))));
}

// The faces the program carries hold only the characters of its own texts. A pupil may type
// others in the answer field (here Cyrillic, Greek and Hebrew letters): they are drawn from the
// machine's fonts, not as empty boxes.
void TestWindow::typedCharactersTheFacesLackComeFromTheMachinesFonts()
{
    MainWindowFixture f;
    QLineEdit* field = f.controls().answerField;
    const QString typed = QStringLiteral("\u0436\u03a9\u05e9");
    // Every character of the captions is in both faces carried; the typed ones are not.
    for (const char* face :
         {":/fonts/DejaVuSansCondensed.ttf", ":/fonts/DejaVuSansCondensed-Bold.ttf"}) {
        QFile file(QString::fromLatin1(face));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRawFont carried(file.readAll(), 19);
        QVERIFY(carried.isValid());
        for (const QChar c : QStringLiteral(
                 "Quel est ce nombre ? R\u00e9pondre \u00c9\u00e0\u00e8\u00ea\u00a9 0123456789"))
            QVERIFY2(carried.supportsCharacter(c), qPrintable(QString(c)));
        for (const QChar c : typed)
            QVERIFY2(!carried.supportsCharacter(c), qPrintable(QString(c)));
    }
    const QStringList families = QFontDatabase::families(QFontDatabase::Cyrillic);
    if (!std::any_of(families.cbegin(), families.cend(),
                     [](const QString& family) { return family != ui::fontFamily(); }))
        QSKIP("no font of the machine has Cyrillic letters (its fonts are hidden)");

    f.fixDraw(1234);
    QTest::mouseClick(f.controls().exerciseButton, Qt::LeftButton);
    // Typed through the clipboard: Qt Test types only ASCII keys.
    QGuiApplication::clipboard()->setText(typed);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), typed);
    // Each typed letter is drawn with a glyph of a font that has it, not as an empty box.
    QTextLayout layout(field->text(), field->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            QVERIFY(glyph != 0);
            ++glyphs;
        }
    }
    QCOMPARE(glyphs, typed.size());
    // And the field shows them: ink in the field's text line.
    const QImage image = field->grab().toImage();
    int ink = 0;
    const QColor ground = image.pixelColor(2, image.height() / 2);
    for (int x = 4; x < image.width() - 4; ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            ink += image.pixelColor(x, y) != ground;
    QVERIFY2(ink > 40, qPrintable(QString::number(ink)));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
