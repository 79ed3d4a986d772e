#pragma once
// What the command tests share beside MainWindowFixture: a real mouse click, the visible part
// of the equivalence row, the groups of controls a command changes together, and a snapshot of
// everything a command may change on the screen.

#include "Designed.h"
#include "Fixture.h"
#include "Reference.h"
#include "WindowZoom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace screen {

inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Gives a button's command the way the pupil chooses: "click" (the mouse), "alt" (Alt and the
// caption's underlined letter), "space" or "enter" (the key on the focused button). Returns once
// the button has been pressed once.
inline bool press(const MainWindowControls& w, QAbstractButton* button, const QString& input)
{
    int clicks = 0;
    const auto link = QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    if (input == QLatin1String("click")) {
        click(button);
    } else if (input == QLatin1String("space") || input == QLatin1String("enter")) {
        button->setFocus();
        QTest::keyClick(button, input == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
    } else {
        const QString caption = button->text();
        // Qt underlines the character after the ampersand, and its key codes for A to Z are those
        // of the capitals. In "Cac&her" the ampersand is at 3, so the letter at 4 gives Alt+H. The
        // key goes to the window, not to the button, so that the shortcut itself is tested.
        const QChar letter = caption.at(caption.indexOf(QLatin1Char('&')) + 1).toUpper();
        QTest::keyClick(w.window, static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
    }
    // An accelerator presses its button after a short animation.
    const bool pressed = QTest::qWaitFor([&clicks] { return clicks > 0; });
    // The lambda refers to the local counter, so the connection must end before this function
    // returns; a later click would write to a dead variable.
    QObject::disconnect(link);
    return pressed && clicks == 1;
}

// Adds `times` units with the real button.
inline void addUnits(const MainWindowControls& w, int times = 1)
{
    for (int i = 0; i < times; ++i)
        click(w.addButton);
}

// The names of the shown controls among `controls`, sorted.
inline QStringList visibleNames(const QList<QWidget*>& controls)
{
    // isVisible() also needs the parents shown, so a hidden window gives an empty list. Sorting
    // lets two lists be compared whatever order their controls came in.
    QStringList names;
    for (const QWidget* c : controls)
        if (c->isVisible())
            names << c->objectName();
    names.sort();
    return names;
}

inline int countVisible(const QList<QWidget*>& controls)
{
    return int(visibleNames(controls).size());
}

// Whether every control of `controls` is shown (`visible`) or every one hidden.
inline bool allVisible(const QList<QWidget*>& controls, bool visible)
{
    // A mixed group gives false for both values of visible, so a false answer for "shown" does not
    // mean that the group is hidden. An empty group gives true for both.
    return countVisible(controls) == (visible ? controls.size() : 0);
}

inline QList<QWidget*> counterWidgets(const MainWindowControls& w)
{
    QList<QWidget*> counters;
    for (ui::AutoSizeLabel* c : w.columnCounters)
        counters << c->widget();
    return counters;
}

inline QStringList digitTexts(const MainWindowControls& w)
{
    QStringList texts;
    for (const std::string& d : w.session().chiffres())
        texts << QString::fromStdString(d);
    return texts;
}

// Names of the controls of the equivalence row that the pupil sees.
inline QStringList visibleEquivalenceRow(const MainWindowControls& w)
{
    return visibleNames(equivalenceRow(w));
}

// The row that explains a carry into position k: "1" above k, the base above k - 1.
inline QStringList equivalenceRowOf(const MainWindowControls& w, int k)
{
    if (k == 0)
        return {};
    // Needs k from 1 to 7. For k = 2 these are A2 and A3, egal2 and the squares at indexes 1 and
    // 2. The names are sorted because they are compared directly with the output of
    // visibleNames().
    QStringList names{w.equivalenceCounts[k - 1]->objectName(),
                      w.equivalenceCounts[k]->objectName(), w.equivalenceSigns[k - 1]->objectName(),
                      w.equivalenceSquares[k - 1]->objectName(),
                      w.equivalenceSquares[k]->objectName()};
    names.sort();
    return names;
}

inline std::vector<QPushButton*> commandButtons(const MainWindowControls& w)
{
    return {w.convertButton, w.addButton, w.removeButton, w.resetButton, w.chooseBaseButton};
}

// The four readouts that "Cac&her" hides.
inline QList<QWidget*> readouts(const MainWindowControls& w)
{
    return {w.decimalReadout->widget(), w.decimalReadoutCaption->widget(),
            w.numeralReadout->widget(), w.numeralReadoutCaption->widget()};
}

// The column markers "a" … "h" from left to right.
inline QList<QWidget*> markers(const MainWindowControls& w)
{
    QList<QWidget*> found;
    for (int n = 4; n <= 11; ++n)
        found.push_back(w.client->findChild<QWidget*>(QStringLiteral("Label%1").arg(n)));
    // Left to right is decided by x, not by the number in the name. The eight labels must exist,
    // since the sort reads their positions.
    std::sort(found.begin(), found.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    return found;
}

// The control a command's focus names, or nullptr for Inchange.
inline QWidget* focusControl(const MainWindowControls& w, model::Focus focus)
{
    switch (focus) {
    case model::Focus::Inchange:
        break;
    case model::Focus::Ajouter:
        return w.addButton;
    case model::Focus::CacherVoir:
        return w.hideShowButton;
    case model::Focus::Reponse:
        return w.answerField;
    case model::Focus::Exercice:
        return w.exerciseButton;
    case model::Focus::Boulier:
        return w.beadPad;
    case model::Focus::Suivant:
        return w.nextButton;
    }
    return nullptr;
}

// Empty when the window draws the state its session holds; otherwise the first difference.
// Each control is compared with the session's computed views (and the digits also with the
// tests' own writing of the number), never with another control: the counters' captions and
// visibility, the beads of each column, the readouts and the decimal counter, the base labels,
// the three boxes and the hide/show caption, the column markers, the equivalence row (its
// controls, texts and height for the base), the exercise row, and every enabled state.
inline QString drawingDiffers(const MainWindowControls& w)
{
    const model::Session& s = w.session();
    const model::Affichage& a = s.affichage();
    const model::Commandes& c = s.commandes();
    const auto str = [](const std::string& t) { return QString::fromStdString(t); };
    const QStringList written = reference::digits(s.nombre(), s.base());
    for (int p = 0; p < 8; ++p) {
        const auto* counter = w.columnCounters[static_cast<std::size_t>(p)];
        if (counter->text() != str(s.chiffres()[static_cast<std::size_t>(p)]) ||
            counter->text() != written[p])
            return QStringLiteral("counter %1 reads '%2', digit '%3'")
                .arg(p)
                .arg(counter->text(), written[p]);
        if (counter->isVisible() != a.compteurs)
            return QStringLiteral("counter %1 shown %2").arg(p).arg(counter->isVisible());
        const int beads = s.perles()[static_cast<std::size_t>(p)];
        if (beads != (written[p].isEmpty() ? 0 : written[p].toInt()))
            return QStringLiteral("session: %1 beads in column %2").arg(beads).arg(p);
        for (int r = 0; r < 9; ++r)
            if (w.beads[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)]->isVisible() !=
                (r < beads))
                return QStringLiteral("column %1 row %2 shown wrongly for %3 beads")
                    .arg(p)
                    .arg(r + 1)
                    .arg(beads);
    }
    const QString decimal = QString::number(s.nombre());
    if (w.decimalReadout->text() != decimal || w.decimalCounter->text() != decimal)
        return QStringLiteral("decimal readouts '%1' '%2', number %3")
            .arg(w.decimalReadout->text(), w.decimalCounter->text(), decimal);
    if (w.numeralReadout->text() != str(s.numeralAffiche()) ||
        w.numeralReadout->text() != reference::joined(written))
        return QStringLiteral("numeral '%1'").arg(w.numeralReadout->text());
    const QString baseName = s.baseAffichee() ? str(s.nomBase()) : QStringLiteral("?");
    if (w.baseIndicator->text() != QStringLiteral("Base ") + baseName ||
        w.numeralReadoutCaption->text() != QStringLiteral("base ") + baseName)
        return QStringLiteral("base labels '%1' '%2'")
            .arg(w.baseIndicator->text(), w.numeralReadoutCaption->text());
    for (QWidget* r : readouts(w))
        if (r->isVisible() != a.lectures)
            return QStringLiteral("%1 shown %2").arg(r->objectName()).arg(r->isVisible());
    if (w.hideShowButton->text() !=
        (a.lectures ? QStringLiteral("Cac&her") : QStringLiteral("Voi&r")))
        return QStringLiteral("Button4 reads %1").arg(w.hideShowButton->text());
    if (w.decimalCounter->isVisible() != a.compteurDecimal)
        return QStringLiteral("CptDecimal shown %1").arg(w.decimalCounter->isVisible());
    if (w.countersCheckBox->isChecked() != a.compteurs ||
        w.decimalCounterCheckBox->isChecked() != a.compteurDecimal ||
        w.equivalencesCheckBox->isChecked() != a.equivalences)
        return QStringLiteral("boxes checked %1 %2 %3")
            .arg(w.countersCheckBox->isChecked())
            .arg(w.decimalCounterCheckBox->isChecked())
            .arg(w.equivalencesCheckBox->isChecked());
    for (QWidget* m : markers(w))
        if (m->isVisible() != a.reperes)
            return QStringLiteral("%1 shown %2").arg(m->objectName()).arg(m->isVisible());
    const int k = s.rangeeEquivalence();
    if (visibleNames(equivalenceRow(w)) != equivalenceRowOf(w, k))
        return QStringLiteral("equivalence row [%1] for the carry %2")
            .arg(visibleNames(equivalenceRow(w)).join(' '))
            .arg(k);
    if (k != 0) {
        const auto kk = static_cast<std::size_t>(k);
        if (w.equivalenceCounts[kk]->text() != QStringLiteral("1") ||
            w.equivalenceCounts[kk - 1]->text() != QString::number(s.base()) ||
            w.equivalenceSigns[kk - 1]->text() != QStringLiteral("="))
            return QStringLiteral("equivalence reads %1 %2 %3")
                .arg(w.equivalenceCounts[kk]->text(), w.equivalenceSigns[kk - 1]->text(),
                     w.equivalenceCounts[kk - 1]->text());
        // At the zoom drawn, within a pixel.
        const double zoom = w.window->zoomOwner().drawnZoom();
        const int top = layout::equivalenceTop(s.baseDeLaRangee());
        const auto at = [zoom](int actual, int designed) {
            return std::abs(actual - designed * zoom) < 1.0;
        };
        for (const QWidget* square : {w.equivalenceSquares[kk - 1], w.equivalenceSquares[kk]})
            if (!at(square->y(), top))
                return QStringLiteral("%1 at top %2, expected %3 at zoom %4")
                    .arg(square->objectName())
                    .arg(square->y())
                    .arg(top)
                    .arg(zoom);
        for (const auto* label :
             {w.equivalenceCounts[kk - 1], w.equivalenceCounts[kk], w.equivalenceSigns[kk - 1]})
            if (!at(label->y(), top - layout::labelRaise))
                return QStringLiteral("%1 at top %2").arg(label->objectName()).arg(label->y());
    }
    const bool row = s.exercice() != model::Exercice::Aucun;
    const bool reading = row && !s.exerciceConstruction();
    const bool verdict = s.exercice() == model::Exercice::Verdict;
    if (w.questionLabel->isVisible() != row || w.seeAnswerButton->isVisible() != row ||
        w.answerField->isVisible() != reading || w.answerPromptLabel->isVisible() != reading ||
        w.verdictLabel->isVisible() != verdict)
        return QStringLiteral("exercise row shown: question %1 button %2 field %3 verdict %4")
            .arg(w.questionLabel->isVisible())
            .arg(w.seeAnswerButton->isVisible())
            .arg(w.answerField->isVisible())
            .arg(w.verdictLabel->isVisible());
    if (row && w.questionLabel->text() != str(s.question()))
        return QStringLiteral("question '%1'").arg(w.questionLabel->text());
    if (verdict && w.verdictLabel->text() !=
                       (s.bravo() ? QStringLiteral("Bravo !") : QStringLiteral("Perdu !")))
        return QStringLiteral("verdict '%1'").arg(w.verdictLabel->text());
    const std::pair<const QWidget*, bool> enabled[] = {
        {w.convertButton, c.convertir},
        {w.addButton, c.ajouter},
        {w.removeButton, c.enlever},
        {w.resetButton, c.raz},
        {w.chooseBaseButton, c.choisirBase},
        {w.hideShowButton, c.cacherVoir},
        {w.exerciseButton, c.exercice},
        {w.countersCheckBox, c.voirCompteurs},
        {w.decimalCounterCheckBox, c.voirCompteurDecimal},
        {w.answerField, c.reponse},
        {w.beadPad, c.perles}};
    for (const auto& [control, on] : enabled)
        if (control->isEnabled() != on)
            return QStringLiteral("%1 enabled %2").arg(control->objectName()).arg(!on);
    if (w.buildNumberAction->isEnabled() != c.exercice)
        return QStringLiteral("Construire1 enabled %1").arg(!c.exercice);
    if (w.seeAnswerButton->isEnabled() == s.verdictFige())
        return QStringLiteral("Button5 enabled %1").arg(w.seeAnswerButton->isEnabled());
    if (w.seriesAction->isEnabled() != c.exercice)
        return QStringLiteral("Serie1 enabled %1").arg(!c.exercice);
    if (w.stopSeriesAction->isVisible() != s.serieEnCours())
        return QStringLiteral("ArreterSerie1 shown %1").arg(!s.serieEnCours());
    const QString position = str(s.positionSerie());
    if (w.seriesPositionLabel->isVisible() != !position.isEmpty() ||
        (!position.isEmpty() && w.seriesPositionLabel->text() != position))
        return QStringLiteral("LabelSerie '%1' shown %2")
            .arg(w.seriesPositionLabel->text())
            .arg(w.seriesPositionLabel->isVisible());
    if (w.nextButton->isVisible() != (s.serieEnCours() && s.suivantAttendu()))
        return QStringLiteral("BoutonSuivant shown %1").arg(w.nextButton->isVisible());
    return {};
}

#define COMPARE_DRAWING(w) QCOMPARE(screen::drawingDiffers(w), QString())

// Everything on screen that a command may change, to compare before and after.
struct Snapshot
{
    int number = 0;
    QStringList digits, counters, states;
    QString beads;

    // Copies values and keeps no pointer to a widget, so an earlier snapshot stays as it was while
    // the window changes.
    static Snapshot take(const MainWindowControls& w)
    {
        Snapshot s;
        s.number = w.session().nombre();
        s.digits = digitTexts(w);
        for (const auto* c : w.columnCounters)
            s.counters << c->text() + (c->isVisible() ? "" : " (hidden)");
        // One character per bead, 72 in all. Column p, row r is at 9p + r, both counted from 0, so
        // a difference at index 19 lies in column 2, row 1.
        for (const auto& column : w.beads)
            for (const auto* bead : column)
                s.beads += bead->isVisible() ? QLatin1Char('o') : QLatin1Char('.');
        const auto* focus = QApplication::focusWidget();
        s.states
            << QStringLiteral("focus=%1").arg(focus ? focus->objectName() : QStringLiteral("none"));
        for (const auto* l :
             {w.decimalReadout, w.decimalReadoutCaption, w.numeralReadout, w.numeralReadoutCaption,
              w.decimalCounter, w.baseIndicator, w.verdictLabel})
            s.states << QStringLiteral("%1='%2' %3")
                            .arg(l->objectName(), l->text(), l->isVisible() ? "shown" : "hidden");
        // A button or check box gives two lines, one for its state and one for its caption and
        // check mark. A line edit gives only the state line, so the answer field's text is added
        // after the loop.
        for (const auto* c : w.client->findChildren<QWidget*>()) {
            if (qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c))
                s.states << QStringLiteral("%1 %2 %3")
                                .arg(c->objectName(), c->isEnabled() ? "enabled" : "disabled",
                                     c->isVisible() ? "shown" : "hidden");
            if (const auto* b = qobject_cast<const QAbstractButton*>(c))
                s.states << QStringLiteral("%1 '%2' %3")
                                .arg(b->objectName(), b->text(), b->isChecked() ? "checked" : "");
        }
        s.states << QStringLiteral("Edit1 text '%1'").arg(w.answerField->text());
        for (const QWidget* m : markers(w))
            s.states << QStringLiteral("%1 %2").arg(m->objectName(),
                                                    m->isVisible() ? "shown" : "hidden");
        s.states << visibleEquivalenceRow(w);
        return s;
    }
};

// Pass two stored snapshots, not calls to take(): the arguments are evaluated again for each
// comparison. QCOMPARE returns from the calling function at the first mismatch, so that function
// must return void. The do-while makes the whole a single statement, even under an if without
// braces.
#define COMPARE_SNAPSHOTS(before, after)                                                           \
    do {                                                                                           \
        QCOMPARE((after).number, (before).number);                                                 \
        QCOMPARE((after).digits, (before).digits);                                                 \
        QCOMPARE((after).counters, (before).counters);                                             \
        QCOMPARE((after).beads, (before).beads);                                                   \
        QCOMPARE((after).states, (before).states);                                                 \
    } while (false)

} // namespace screen
