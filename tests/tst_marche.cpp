// A long seeded walk of the pupil's commands on the real main window. After every action the
// walk checks what must hold between two commands: beads, counters, digit texts and readouts
// agree with the number; the number stays within the limits of the base; each toggle matches
// what it shows; no dialog stays open and no exception escapes. The number, the base and the
// messages are also predicted by a small independent model of the commands.
//
// A failure prints the seed and the shortest action list found that still fails, each action
// replayed on a fresh window. TARVELIO_WALK_SEED and TARVELIO_WALK_ACTIONS replay one walk.

#include "Fixture.h"

#include "ui/Services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace {

// ---- Independent model of the arithmetic --------------------------------------------------

// Integer reading of a typed text: leading spaces, then a signed decimal within 32 bits or a
// hexadecimal prefix with one to eight digits taken as a 32-bit pattern.
std::optional<std::int32_t> lireTexte(const QString& texte)
{
    static const QRegularExpression forme(QRegularExpression::anchoredPattern(
        QStringLiteral(" *(?:([+-]?[0-9]+)|(?:\\$|x|X|0x|0X)([0-9A-Fa-f]{1,8}))")));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch())
        return std::nullopt;
    // Group 1 is non-empty exactly when the decimal branch matched; otherwise the digits are in
    // group 2.
    if (m.capturedLength(1) > 0) {
        QString decimal = m.captured(1);
        const bool negatif = decimal.startsWith(QLatin1Char('-'));
        if (decimal.startsWith(QLatin1Char('+')) || negatif)
            decimal.remove(0, 1);
        // Leading zeros go before the length test, so that a long run of zeros is not mistaken for
        // a large number. The last digit stays: "000" becomes "0", and "-0" reads as 0.
        while (decimal.size() > 1 && decimal.front() == QLatin1Char('0'))
            decimal.remove(0, 1);
        // At most ten digits reach toLongLong, so it cannot overflow: the largest, 9999999999,
        // fits easily in 64 bits. The 32-bit limits are then tested on the signed value, which
        // lets "-2147483648" in and keeps "2147483648" out.
        if (decimal.size() > 10)
            return std::nullopt;
        const qint64 v = (negatif ? -1 : 1) * decimal.toLongLong();
        if (v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    // One to eight hexadecimal digits always fit an unsigned 32-bit value. The cast keeps the bit
    // pattern, so "$FFFFFFFF" reads as -1 and "$FF" as 255.
    return static_cast<std::int32_t>(m.captured(2).toUInt(nullptr, 16));
}

// The largest number eight digits can write in the base, base to the power 8 minus 1: 255 in base
// 2 and 99999999 in base 10. The product is kept in 64 bits, and for the bases 2 to 10 the result
// fits in 32.
std::int32_t plusGrand(int base)
{
    std::int64_t p = 1;
    for (int i = 0; i < 8; ++i)
        p *= base;
    return static_cast<std::int32_t>(p - 1);
}

// The eight counter captions of a number from 0 up, units first.
QStringList ecriture(std::int32_t nombre, int base)
{
    // Positions above the numeral stay empty texts, not "0", because the counters are compared
    // with this list as it stands. The loop tests at its end, so 0 still writes a "0" in the
    // units. For example 12 in base 5 gives "2", "2" and six empty texts.
    QStringList textes(8);
    int i = 0;
    do {
        textes[i++] = QString::number(nombre % base);
        nombre /= base;
    } while (nombre > 0 && i < 8);
    return textes;
}

// Joins the captions from position 7 down to the units. The unused positions are empty and vanish,
// so the numeral has no leading zeros: 12 in base 5 gives "22".
QString numeralDe(const QStringList& textes)
{
    QString n;
    for (int i = 7; i >= 0; --i)
        n += textes[i];
    return n;
}

// Makes a text readable inside a failure message: line breaks and tabs are spelled out and a long
// text is cut to its first 12 characters. The length reported is that of the original text, so one
// of 255 characters is still recognisable.
QString montrer(const QString& texte)
{
    QString s;
    for (QChar c : texte) {
        if (c == QLatin1Char('\n'))
            s += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            s += QStringLiteral("\\t");
        else
            s += c;
    }
    if (s.size() > 40)
        s = s.left(12) + QStringLiteral("…(%1 characters)").arg(texte.size());
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Types a text key by key; a character outside ASCII comes as a key with that text only.
void taper(QWidget* champ, const QString& texte)
{
    // Each character goes through the field's key handling, so its length limit and its filtering
    // apply as they do for the pupil. keyClick takes a plain char, hence the separate route for
    // the others.
    for (QChar c : texte) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(champ, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// ---- Actions --------------------------------------------------------------------------------

enum class Cible {
    // The order must match nomsCibles, which decrire indexes with the enum value. The generator
    // also counts from 0 up to nbCibles, which is the end mark and not a button.
    boutonBase,
    boutonAjouter,
    boutonEnlever,
    boutonRAZ,
    boutonConvertir,
    Button4,
    Button5,
    Button6,
    CheckBox1,
    CheckBox2,
    CheckBox3,
    nbCibles
};
const char* const nomsCibles[] = {"boutonBase",      "boutonAjouter", "boutonEnlever", "boutonRAZ",
                                  "boutonConvertir", "Button4",       "Button5",       "Button6",
                                  "CheckBox1",       "CheckBox2",     "CheckBox3"};

// The first three gestures act on the button named by cible. The next four work on Edit1, and the
// last two ignore both the button and the field.
enum class Geste { Clic, Souris, Raccourci, Taper, Coller, Effacer, Entree, Aide, Auteur };

// What to type in the answer field, worked out from the number when the action runs.
enum class Reponse { Juste, Zeros, Plus, Espace, EspaceApres, Decimal, Fausse, Texte };

// An action is a plain value with no pointer to a window, so a recorded list can be replayed on
// another one. Answers and draws are stored relative to the state: Reponse::Juste is turned into
// text when the action runs, so it still means the right numeral after reduire has removed earlier
// actions.
struct Action
{
    Geste geste = Geste::Clic;
    Cible cible = Cible::boutonBase;
    std::vector<std::optional<QString>> reponses; // for the two dialogs; nullopt is Cancel
    Reponse reponse = Reponse::Texte;
    QString texte;           // for Reponse::Texte
    std::int64_t tirage = 0; // exercise draw: -1 for the largest, else taken modulo the range
};

// tape is the text really typed, known once the action has run, because most answers depend on the
// number at that moment. It stays empty for an action that was skipped.
QString decrire(const Action& a, const QString& tape = QString())
{
    const QString nom = QString::fromLatin1(nomsCibles[static_cast<int>(a.cible)]);
    QString s;
    switch (a.geste) {
    case Geste::Clic:
        s = QStringLiteral("click ") + nom;
        break;
    case Geste::Souris:
        s = QStringLiteral("mouse click ") + nom;
        break;
    case Geste::Raccourci:
        s = QStringLiteral("Alt shortcut of ") + nom;
        break;
    case Geste::Taper:
        s = QStringLiteral("type %1 in Edit1").arg(montrer(tape));
        break;
    case Geste::Coller:
        s = QStringLiteral("paste %1 in Edit1").arg(montrer(tape));
        break;
    case Geste::Effacer:
        s = QStringLiteral("Ctrl+A, Backspace in Edit1");
        break;
    case Geste::Entree:
        s = QStringLiteral("Enter in Edit1");
        break;
    case Geste::Aide:
        s = QStringLiteral("F1");
        break;
    case Geste::Auteur:
        s = QStringLiteral("click Image1, then &Retour");
        break;
    }
    // The target, the draw and the dialog answers mean something for a button only; for the other
    // gestures these fields keep their defaults and would mislead in the report.
    const bool commande =
        a.geste == Geste::Clic || a.geste == Geste::Souris || a.geste == Geste::Raccourci;
    if (!commande)
        return s;
    if (a.cible == Cible::Button6)
        s += a.tirage < 0 ? QStringLiteral(" (draw maximum - 1)")
                          : QStringLiteral(" (draw %1 mod maximum)").arg(a.tirage);
    if (a.cible == Cible::boutonBase || a.cible == Cible::boutonConvertir) {
        QStringList r;
        for (const auto& t : a.reponses)
            r << (t ? montrer(*t) : QStringLiteral("Cancel"));
        // Once the listed answers are used up the dialog receives Cancel, so the report shows that
        // implicit last answer as well.
        r << QStringLiteral("(Cancel)");
        s += QStringLiteral(", answers ") + r.join(QStringLiteral(" then "));
    }
    return s;
}

// ---- The walk -------------------------------------------------------------------------------

class Marche
{
public:
    Marche()
    {
        // The program's draw is replaced by one that reads tirage_ at call time; prevoir sets
        // tirage_ before the click. The function returns a value from 0 to n - 1, the largest one
        // when tirage_ is negative. It captures this object, so it belongs to the walk built last.
        ui::setRandomOverride(
            [this](int n) { return tirage_ < 0 ? n - 1 : static_cast<int>(tirage_ % n); });
        base_ = 10;
        fraisChiffres_ = true; // FormCreate converted 0
    }

    TForm1& form() { return f_.form(); }
    // What the walk went through: accepted bases and numbers, refusals, verdicts, errors.
    std::map<QString, int> bilan;
    // The generator aims its numbers at this limit. It stays 0 until a base has been accepted.
    std::int32_t maximumAttendu() const { return maximum_; }
    std::int32_t nombreAttendu() const { return nombre_; }

    // Fetches the widget from the live form each time, so the same Action works on any window. The
    // null result belongs to the end mark nbCibles, which the generator's loop stops short of.
    QAbstractButton* bouton(Cible c)
    {
        TForm1& w = form();
        switch (c) {
        case Cible::boutonBase:
            return w.boutonBase;
        case Cible::boutonAjouter:
            return w.boutonAjouter;
        case Cible::boutonEnlever:
            return w.boutonEnlever;
        case Cible::boutonRAZ:
            return w.boutonRAZ;
        case Cible::boutonConvertir:
            return w.boutonConvertir;
        case Cible::Button4:
            return w.Button4;
        case Cible::Button5:
            return w.Button5;
        case Cible::Button6:
            return w.Button6;
        case Cible::CheckBox1:
            return w.CheckBox1;
        case Cible::CheckBox2:
            return w.CheckBox2;
        case Cible::CheckBox3:
            return w.CheckBox3;
        case Cible::nbCibles:
            break;
        }
        return nullptr;
    }

    // isVisible is also false when a parent is hidden, and isEnabled when a parent is disabled, so
    // this says whether the pupil could really reach the widget.
    static bool utilisable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }
    bool champUtilisable() { return utilisable(form().Edit1); }

    // Runs one action if it is usable now (a replay skips the others) and checks the window.
    // Returns the failure, or an empty text. `tape` receives the text typed, if any.
    QString jouer(const Action& a, QString* tape = nullptr)
    {
        // An exception becomes an ordinary failure text, so that the walk can report and shrink it
        // like any other. verifier runs after a skipped action too: a window nobody touched must
        // still satisfy it.
        QString echec;
        try {
            echec = executer(a, tape);
        } catch (const std::exception& e) {
            return QStringLiteral("exception escaped: %1").arg(QString::fromUtf8(e.what()));
        } catch (...) {
            return QStringLiteral("unknown exception escaped");
        }
        if (!echec.isEmpty())
            return echec;
        return verifier();
    }

private:
    // Which messages and conversion errors the action must show, and the new number.
    struct Attente
    {
        // What one command should leave in the scripted dialogs: the messages in their order, the
        // conversion errors, and the number of times a prompt opens. prevoir and verdictDe fill it
        // before the gesture.
        QStringList messages;
        int erreurs = 0;
        int questions = 0;
    };

    // The model moves first: the prediction is made, the gesture is sent, then the two are
    // compared. Help, author and editing gestures return before the shared comparison of dialogs
    // at the end, so a message they caused by mistake would stay recorded and fail the next
    // command.
    QString executer(const Action& a, QString* tape)
    {
        TForm1& w = form();
        ScriptedDialogs& d = f_.dialogs();
        Attente attente;
        std::optional<QString> verdict; // expected Label3 after a verdict; empty text: error
        bool verdictAttendu = false;

        switch (a.geste) {
        case Geste::Aide: {
            // The count before the key is kept because the list of requests grows over the whole
            // walk.
            const int avant = f_.helpRequests.size();
            QTest::keyClick(&w, Qt::Key_F1);
            if (f_.helpRequests.size() != avant + 1)
                return QStringLiteral("F1 did not ask for the help file");
            return {};
        }
        case Geste::Auteur: {
            QTest::mouseClick(w.Image1, Qt::LeftButton);
            if (!f_.auteur().isVisible())
                return QStringLiteral("the author window did not open");
            QTest::mouseClick(f_.auteur().Button1, Qt::LeftButton);
            if (f_.auteur().isVisible())
                return QStringLiteral("&Retour did not hide the author window");
            // The author window may have taken the activation, and the Alt shortcuts need the main
            // window to be active.
            w.activateWindow();
            return {};
        }
        case Geste::Taper:
        case Geste::Coller:
        case Geste::Effacer: {
            if (!champUtilisable())
                return {};
            if (a.geste == Geste::Effacer) {
                // Selecting all first makes one Backspace enough, whatever the length of the text
                // and the place of the cursor.
                QTest::keyClick(w.Edit1, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w.Edit1, Qt::Key_Backspace);
                if (!w.Edit1->text().isEmpty())
                    return QStringLiteral("Edit1 was not emptied");
                return {};
            }
            // The answer is added to what the field already holds, so even Reponse::Juste is right
            // only in an empty field. This does no harm: the verdict is predicted later from the
            // whole text of the field.
            const QString texte = texteReponse(a);
            if (tape)
                *tape = texte;
            const QString avant = w.Edit1->text();
            if (a.geste == Geste::Taper)
                taper(w.Edit1, texte);
            else
                w.Edit1->insert(texte);
            // The expected text assumes that the cursor is at the end of the field and that what
            // exceeds maxLength is dropped, for typing and for insertion alike.
            const QString voulu = (avant + texte).left(w.Edit1->maxLength());
            if (w.Edit1->text() != voulu)
                return QStringLiteral("Edit1 reads %1 after typing, expected %2")
                    .arg(montrer(w.Edit1->text()), montrer(voulu));
            return {};
        }
        case Geste::Entree: {
            if (!champUtilisable())
                return {};
            verdictAttendu = true;
            // The verdict is worked out before the key is sent, from the text the program is about
            // to judge, since handling the key may change the field.
            verdict = verdictDe(w.Edit1->text(), attente);
            QTest::keyClick(w.Edit1, Qt::Key_Return);
            break;
        }
        case Geste::Clic:
        case Geste::Souris:
        case Geste::Raccourci: {
            QAbstractButton* b = bouton(a.cible);
            if (!utilisable(b))
                return {};
            // Kept from before the prediction so that suivreEquivalences can tell whether the
            // command changed the number.
            avantNombre_ = nombre_;
            // Prediction and answers must both come before the gesture. The prediction also sets
            // the draw, and the dialogs opened by the command take their answers while the click
            // is still being handled.
            prevoir(a, attente, verdict, verdictAttendu);
            for (const auto& r : a.reponses)
                d.answers.push_back(r);
            int clics = 0;
            // Counts the real activations of the button. A gesture that missed it gives 0 and a
            // double activation gives 2; both fail below, even if the number happens to look
            // right.
            const auto lien = QObject::connect(b, &QAbstractButton::clicked, [&clics] { ++clics; });
            if (a.geste == Geste::Clic) {
                b->click();
            } else if (a.geste == Geste::Souris) {
                QTest::mouseClick(b, Qt::LeftButton);
            } else {
                // Shortcuts are delivered to the active window only, so activation is requested
                // and awaited first.
                if (QApplication::activeWindow() != &w) {
                    w.activateWindow();
                    (void)QTest::qWaitForWindowActive(&w);
                }
                // The letter is read from the caption of the moment because Button4 changes its
                // own: "Cac&her" gives Alt+H and "Voi&r" gives Alt+R. Qt key codes for the letters
                // equal their upper case codes, which allows the cast. The caption must contain an
                // ampersand, which suivante makes sure of.
                const int i = b->text().indexOf(QLatin1Char('&'));
                const QChar lettre = b->text().at(i + 1).toUpper();
                QTest::keyClick(&w, static_cast<Qt::Key>(lettre.unicode()), Qt::AltModifier);
                // An accelerator presses its button after a short animation.
                QElapsedTimer attente;
                // Inside this block attente names the timer and hides the expected messages. After
                // two seconds the wait gives up, and the count of 0 is reported as a failure.
                attente.start();
                while (clics == 0 && attente.elapsed() < 2000)
                    QTest::qWait(5);
            }
            // The connected function holds a reference to clics, a local variable, so the link
            // must be cut before this case ends.
            QObject::disconnect(lien);
            // Comes after the click because for CheckBox3 it reads the new state of the box.
            suivreEquivalences(a.cible);
            if (clics != 1)
                return QStringLiteral("the %1 ran %2 times").arg(decrire(a)).arg(clics);
            break;
        }
        }

        // An answer left over means the program closed its dialog sooner than predicted. It would
        // also be served to the next dialog and shift everything that follows.
        if (!d.answers.empty())
            return QStringLiteral("%1 scripted answers were not asked for").arg(d.answers.size());
        if (d.prompts.size() != static_cast<std::size_t>(attente.questions))
            return QStringLiteral("the dialog was opened %1 times, expected %2")
                .arg(d.prompts.size())
                .arg(attente.questions);
        if (d.messages != attente.messages)
            return QStringLiteral("messages [%1], expected [%2]")
                .arg(d.messages.join(QStringLiteral(" | ")),
                     attente.messages.join(QStringLiteral(" | ")));
        // Messages are tallied once they have matched the prediction, so the summary counts
        // outcomes that were confirmed.
        for (const QString& m : std::as_const(d.messages))
            ++bilan[m];
        if (attente.erreurs)
            ++bilan[QStringLiteral("conversion error")];
        if (a.geste == Geste::Raccourci)
            ++bilan[QStringLiteral("accelerator")];
        if (d.errors.size() != attente.erreurs)
            return QStringLiteral("%1 conversion errors shown, expected %2")
                .arg(d.errors.size())
                .arg(attente.erreurs);
        for (const QString& e : std::as_const(d.errors))
            if (!e.endsWith(QStringLiteral("n'est pas une valeur enti\u00e8re correcte.")))
                return QStringLiteral("conversion error text %1").arg(montrer(e));
        // The records start empty for the next command, which is then compared with its own
        // prediction alone. Running out of answers is a normal Cancel in this walk, so exhausted
        // is cleared too.
        d.prompts.clear();
        d.messages.clear();
        d.errors.clear();
        d.exhausted = false;

        if (verdictAttendu) {
            // An empty verdict stands for the conversion error; Label3 must then be hidden, or an
            // older verdict would pass for the answer to this text.
            ++bilan[verdict->isEmpty() ? QStringLiteral("unreadable answer") : *verdict];
            if (verdict->isEmpty()) {
                if (w.Label3->isVisible())
                    return QStringLiteral("a verdict was shown for an unreadable answer");
            } else if (!w.Label3->isVisible() || w.Label3->caption() != *verdict) {
                return QStringLiteral("verdict %1 (shown: %2), expected %3")
                    .arg(montrer(w.Label3->caption()))
                    .arg(w.Label3->isVisible())
                    .arg(montrer(*verdict));
            }
        }
        return {};
    }

    // Which equivalence rows the command leaves shown: every command but adding and the
    // exercise clears them; a units digit 1 clears them; an addition that carries into
    // position k shows row k while equivalences are on.
    void suivreEquivalences(Cible c)
    {
        // nombre_ and base_ already hold the values after the command here, so these are the
        // digits the program has just drawn.
        const QStringList chiffres = ecriture(nombre_, base_);
        switch (c) {
        case Cible::boutonBase:
            voirEquiv_ = 1;
            lignes_.clear();
            break;
        case Cible::CheckBox3:
            voirEquiv_ = form().CheckBox3->isChecked() ? 1 : 0;
            lignes_.clear();
            break;
        case Cible::boutonConvertir:
        case Cible::boutonEnlever:
        case Cible::boutonRAZ:
            lignes_.clear();
            break;
        case Cible::boutonAjouter:
        case Cible::Button6:
            // An exercise may also draw the number already shown and leave here. Nothing is lost:
            // rows appear on a units digit 0 and are cleared on a units digit 1, so no row is left
            // to clear in that case.
            if (nombre_ == avantNombre_)
                break; // refused: nothing drawn
            if (chiffres[0] == QStringLiteral("1"))
                lignes_.clear();
            if (c == Cible::boutonAjouter && voirEquiv_ == 1) {
                // Finds the position the carry reached: the first digit that is not 0, with zeros
                // below it. In base 5, going from 24 to 25 gives the digits 0, 0, 1 from the units
                // up, so row 2 is shown; going from 25 to 26 ends in 1 and clears it. The number
                // is above 0 here, so the search stops before the empty positions.
                for (int k = 1; k <= 7; ++k) {
                    bool zeros = true;
                    for (int j = 0; j < k; ++j)
                        zeros = zeros && chiffres[j] == QStringLiteral("0");
                    if (chiffres[k] != QStringLiteral("0") && zeros) {
                        lignes_.insert(k);
                        derniereLigne_ = k;
                        break;
                    }
                }
            }
            break;
        default:
            break;
        }
    }

    // The verdict the answer deserves: "Bravo !", "Perdu !", or empty for the conversion error.
    QString verdictDe(const QString& texte, Attente& attente)
    {
        // An empty field is a wrong answer and not a conversion error, so it must be settled
        // before lireTexte, which would refuse it.
        if (texte.isEmpty())
            return QStringLiteral("Perdu !");
        const auto lu = lireTexte(texte);
        if (!lu) {
            attente.erreurs = 1;
            return QString();
        }
        // The numeral is compared as if it were written in base ten. For 12 in base 5 the expected
        // value is 22, so "22", "0022", "+22" and even "$16" earn "Bravo !", while "12" loses. A
        // numeral has at most eight digits, so this reading always succeeds.
        const auto attendu = lireTexte(numeralDe(ecriture(nombre_, base_)));
        return *lu == *attendu ? QStringLiteral("Bravo !") : QStringLiteral("Perdu !");
    }

    // Builds the text from the model's number. Decimal is a wrong answer unless the two writings
    // agree, as they do in base 10 or for a number below the base. Fausse appends a digit, which
    // always changes the value: 22 becomes 221, and 0 becomes 01, read as 1. EspaceApres is
    // unreadable, since a trailing space is refused.
    QString texteReponse(const Action& a) const
    {
        const QString juste = numeralDe(ecriture(nombre_, base_));
        switch (a.reponse) {
        case Reponse::Juste:
            return juste;
        case Reponse::Zeros:
            return QStringLiteral("00") + juste;
        case Reponse::Plus:
            return QStringLiteral("+") + juste;
        case Reponse::Espace:
            return QStringLiteral(" ") + juste;
        case Reponse::EspaceApres:
            return juste + QStringLiteral(" ");
        case Reponse::Decimal:
            return QString::number(nombre_);
        case Reponse::Fausse:
            return juste + QStringLiteral("1");
        case Reponse::Texte:
            return a.texte;
        }
        return a.texte;
    }

    // Predicts the messages and the number after a command.
    void prevoir(const Action& a, Attente& attente, std::optional<QString>& verdict,
                 bool& verdictAttendu)
    {
        // The model's state is changed here, before the program has acted. When the program then
        // differs, verifier or the comparison in executer reports it and the walk ends, so the two
        // never need to be brought back together.
        switch (a.cible) {
        case Cible::boutonBase: {
            equivReglees_ = true;
            nombre_ = 0;
            // A base choice puts the number at 0 without the digit texts being converted again, so
            // verifier stops comparing chiffres until a later command writes them.
            fraisChiffres_ = false;
            std::size_t i = 0;
            for (;;) {
                ++attente.questions;
                // A missing answer counts as Cancel, and Cancel gives "10", an accepted base. The
                // loop therefore ends at the latest when the answers run out. With the answers "1"
                // and "$A" it asks twice, shows "Choix impossible !" once and takes base 10.
                const QString texte =
                    i < a.reponses.size() && a.reponses[i] ? *a.reponses[i] : QStringLiteral("10");
                ++i;
                const auto v = lireTexte(texte);
                // Not an integer: the conversion error, then the prompt again.
                if (!v) {
                    ++attente.erreurs;
                    continue;
                }
                if (*v < 2 || *v > 10) {
                    attente.messages << QStringLiteral("Choix impossible !");
                    continue;
                }
                base_ = *v;
                ++bilan[QStringLiteral("base %1").arg(base_)];
                maximum_ = plusGrand(base_);
                baseAcceptee_ = true;
                break;
            }
            break;
        }
        case Cible::boutonConvertir: {
            std::size_t i = 0;
            for (;;) {
                ++attente.questions;
                // Cancel gives back the current number, which lies within 0 to the maximum and is
                // accepted, so this loop ends as well.
                const QString texte = i < a.reponses.size() && a.reponses[i]
                                          ? *a.reponses[i]
                                          : QString::number(nombre_);
                ++i;
                // The order of the tests decides which message is expected: empty text first, then
                // conversion, then too large, then too small.
                if (texte.isEmpty()) {
                    attente.messages << QStringLiteral("Entrer un nombre !");
                    continue;
                }
                const auto v = lireTexte(texte);
                // Unlike the base prompt, an unreadable number closes the dialog after one error
                // and leaves the number as it was.
                if (!v) {
                    attente.erreurs = 1;
                    break;
                }
                if (*v > maximum_) {
                    attente.messages << QStringLiteral("Ce nombre est trop grand !");
                    continue;
                }
                if (*v < 0) {
                    attente.messages << QStringLiteral("Ce nombre est trop petit !");
                    continue;
                }
                nombre_ = *v;
                ++bilan[*v == maximum_ ? QStringLiteral("maximum typed")
                                       : QStringLiteral("number typed")];
                fraisChiffres_ = true;
                break;
            }
            break;
        }
        case Cible::boutonAjouter:
            // Before any base is accepted the maximum is 0 and so is the number, so the first
            // addition is refused as well.
            if (nombre_ == maximum_) {
                attente.messages << QStringLiteral("Impossible d'ajouter une unit\u00e9 !");
            } else {
                ++nombre_;
                fraisChiffres_ = true;
            }
            break;
        case Cible::boutonEnlever:
            if (nombre_ == 0) {
                attente.messages << QStringLiteral("Impossible d'enlever une unit\u00e9 !");
            } else {
                --nombre_;
                fraisChiffres_ = true;
            }
            break;
        case Cible::boutonRAZ:
            nombre_ = 0;
            fraisChiffres_ = true;
            break;
        case Cible::Button6:
            ++bilan[QStringLiteral("exercise")];
            tirage_ = a.tirage;
            // The program adds 1 to its draw, so the exercise number runs from 1 to the maximum
            // and is never 0. With a maximum of 255, a stored draw of 1000 gives 1000 mod 255 =
            // 235, hence 236. The modulo needs a maximum above 0, which an accepted base provides.
            nombre_ =
                (a.tirage < 0 ? maximum_ - 1 : static_cast<std::int32_t>(a.tirage % maximum_)) + 1;
            fraisChiffres_ = true;
            break;
        case Cible::CheckBox3:
            equivReglees_ = true;
            break;
        case Cible::Button5:
            verdictAttendu = true;
            // Button5 judges the field just as Enter does, so both share verdictDe and must agree
            // on the same text.
            verdict = verdictDe(form().Edit1->text(), attente);
            break;
        default:
            break;
        }
    }

    // Everything that must hold between two commands.
    QString verifier()
    {
        // Returns the first difference found. The texts begin with fixed words because reduire
        // uses the first two to decide whether two failures are of the same kind.
        TForm1& w = form();
        // The modal test sees a dialog that blocks the window; the search through the top-level
        // widgets also finds one left open without being modal.
        if (QApplication::activeModalWidget())
            return QStringLiteral("a modal window stayed open");
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && (qobject_cast<QDialog*>(t) || qobject_cast<QMessageBox*>(t)))
                return QStringLiteral("a dialog stayed open: %1").arg(t->objectName());

        QString pourquoi;
        if (!beadsMatchCounters(w, &pourquoi))
            return QStringLiteral("beads: ") + pourquoi;

        const TEtatAbaque& e = w.EtatAbaque;
        // The model's number, base and maximum never come from the program, so an error in the
        // program's arithmetic cannot hide here.
        if (e.nombre != nombre_ || e.base != base_ || e.maximum != maximum_)
            return QStringLiteral("state: number %1 base %2 maximum %3, expected %4 %5 %6")
                .arg(e.nombre)
                .arg(e.base)
                .arg(e.maximum)
                .arg(nombre_)
                .arg(base_)
                .arg(maximum_);
        // The state has just been found equal to the model, so this catches the case where both
        // left the limits together. It waits for an accepted base because the maximum means
        // nothing before.
        if (baseAcceptee_ && (e.nombre < 0 || e.nombre > e.maximum))
            return QStringLiteral("number %1 outside 0 to %2").arg(e.nombre).arg(e.maximum);

        const QStringList attendus = ecriture(nombre_, base_);
        const QStringList compteurs = f_.counters();
        if (compteurs != attendus)
            return QStringLiteral("counters [%1], expected [%2]")
                .arg(compteurs.join(QLatin1Char(',')), attendus.join(QLatin1Char(',')));
        // chiffres is compared while it is known to have been written from the current number;
        // after a base choice the comparison pauses until the next conversion.
        if (fraisChiffres_) {
            for (int p = 0; p < 8; ++p)
                if (QString::fromStdString(e.chiffres[p]) != attendus[p])
                    return QStringLiteral("chiffres[%1] is %2, counter %3")
                        .arg(p)
                        .arg(montrer(QString::fromStdString(e.chiffres[p])), montrer(attendus[p]));
        }
        const QString decimal = QString::number(nombre_);
        if (w.NbrDecimal->caption() != decimal || w.CptDecimal->caption() != decimal)
            return QStringLiteral("decimal readouts %1 and %2, expected %3")
                .arg(w.NbrDecimal->caption(), w.CptDecimal->caption(), decimal);
        if (w.NbrBaseN->caption() != numeralDe(attendus))
            return QStringLiteral("NbrBaseN %1, expected %2")
                .arg(w.NbrBaseN->caption(), numeralDe(attendus));

        // The four readouts are shown and hidden as one group, and the caption of Button4 names
        // what the next click will do: "Cac&her" goes with all of them visible, "Voi&r" with none.
        // A partly shown group fails under either caption.
        const bool lectures[] = {w.NbrDecimal->isVisible(), w.basedix->isVisible(),
                                 w.NbrBaseN->isVisible(), w.baseN->isVisible()};
        const bool toutes = lectures[0] && lectures[1] && lectures[2] && lectures[3];
        const bool aucune = !lectures[0] && !lectures[1] && !lectures[2] && !lectures[3];
        if (w.Button4->text() == QStringLiteral("Cac&her")) {
            if (!toutes)
                return QStringLiteral("Button4 reads Cac&her but a readout is hidden");
        } else if (w.Button4->text() == QStringLiteral("Voi&r")) {
            if (!aucune)
                return QStringLiteral("Button4 reads Voi&r but a readout is shown");
        } else {
            return QStringLiteral("Button4 reads %1").arg(w.Button4->text());
        }
        for (auto* c : w.compteurs)
            if (c->isVisible() != w.CheckBox1->isChecked())
                return QStringLiteral("counter %1 shown %2 while CheckBox1 checked %3")
                    .arg(c->objectName())
                    .arg(c->isVisible())
                    .arg(w.CheckBox1->isChecked());
        if (w.CptDecimal->isVisible() != w.CheckBox2->isChecked())
            return QStringLiteral("CptDecimal shown %1 while CheckBox2 checked %2")
                .arg(w.CptDecimal->isVisible())
                .arg(w.CheckBox2->isChecked());
        // At the start voirEquiv is 0 whatever the box shows, so the two are compared once the box
        // or a base choice has set them.
        if (equivReglees_ && (e.voirEquiv == 1) != w.CheckBox3->isChecked())
            return QStringLiteral("voirEquiv %1 while CheckBox3 checked %2")
                .arg(e.voirEquiv)
                .arg(w.CheckBox3->isChecked());

        // The equivalence rows shown are those the model expects, at the height of the base,
        // the last one reading "1" above the base.
        if (e.voirEquiv != voirEquiv_)
            return QStringLiteral("voirEquiv %1, expected %2").arg(e.voirEquiv).arg(voirEquiv_);
        std::set<QWidget*> attendues;
        // Row k joins positions k - 1 and k: two labels, two squares and the equals sign between
        // them. Neighbouring rows share the widgets of one position, and the set takes them once.
        for (int k : lignes_)
            attendues.insert({w.etiquettesA[k - 1], w.etiquettesA[k], w.carresEquiv[k - 1],
                              w.carresEquiv[k], w.egal[k - 1]});
        std::vector<QWidget*> rangee(w.etiquettesA.begin(), w.etiquettesA.end());
        rangee.insert(rangee.end(), w.egal.begin(), w.egal.end());
        rangee.insert(rangee.end(), w.carresEquiv.begin(), w.carresEquiv.end());
        // The row moves up 28 pixels for each step of the base: 228 in base 2, 32 in base 9. Base
        // 10 is a case of its own, as the formula would give 4 and the program uses 8. Labels and
        // equals signs sit 3 pixels above the squares.
        const int hauteur = base_ == 10 ? 8 : 284 - 28 * base_;
        for (QWidget* c : rangee) {
            if (c->isVisible() != (attendues.count(c) > 0))
                return QStringLiteral("%1 of the equivalence row shown %2, expected %3")
                    .arg(c->objectName())
                    .arg(c->isVisible())
                    .arg(attendues.count(c) > 0);
            const bool carre =
                std::find(w.carresEquiv.begin(), w.carresEquiv.end(), c) != w.carresEquiv.end();
            if (c->isVisible() && c->y() != (carre ? hauteur : hauteur - 3))
                return QStringLiteral("%1 at Top %2 in base %3")
                    .arg(c->objectName())
                    .arg(c->y())
                    .arg(base_);
        }
        // Only the row drawn last can be checked for its texts, because a row drawn next to it
        // rewrites the shared label. Say base 5 shows row 2 at 25, and after an exercise an
        // addition reaches 10 and shows row 1: label 1, which read "5", now reads "1". The test
        // also skips a last row that has been cleared since.
        if (lignes_.count(derniereLigne_)) {
            const int k = derniereLigne_;
            if (w.etiquettesA[k - 1]->caption() != QString::number(base_) ||
                w.etiquettesA[k]->caption() != QStringLiteral("1"))
                return QStringLiteral("equivalence %1 reads %2 = %3")
                    .arg(k)
                    .arg(w.etiquettesA[k]->caption(), w.etiquettesA[k - 1]->caption());
        }

        // While an answer is awaited only the exercise, the answer and the equivalences work.
        if (champUtilisable()) {
            // Button5, Button6 and CheckBox3 are left out on purpose of this list, as they may be
            // used during an exercise.
            for (QWidget* b :
                 {static_cast<QWidget*>(w.boutonConvertir), static_cast<QWidget*>(w.boutonAjouter),
                  static_cast<QWidget*>(w.boutonEnlever), static_cast<QWidget*>(w.boutonRAZ),
                  static_cast<QWidget*>(w.boutonBase), static_cast<QWidget*>(w.CheckBox1),
                  static_cast<QWidget*>(w.CheckBox2), static_cast<QWidget*>(w.Button4)})
                if (b->isEnabled())
                    return QStringLiteral("%1 enabled while an answer is awaited")
                        .arg(b->objectName());
        }
        return {};
    }

    // Each walk has its own window, so a replay starts from the same state as the walk it repeats.
    FormFixture f_;
    std::int32_t nombre_ = 0;
    std::int32_t base_ = 10;
    // The same value as plusGrand of the base once one is accepted; 0 at the start, although base_
    // is already 10.
    std::int32_t maximum_ = 0;
    bool baseAcceptee_ = false;
    // True while chiffres must agree with the number; a base choice makes it false.
    bool fraisChiffres_ = false;
    // voirEquiv follows CheckBox3 once its handler or a base choice has set it (0 at start).
    bool equivReglees_ = false;
    std::int32_t voirEquiv_ = 0;
    std::set<int> lignes_; // equivalence rows expected on screen
    // Keeps its value when the rows are cleared, so it counts only while lignes_ contains it. The
    // initial 0 is never a row.
    int derniereLigne_ = 0;
    std::int32_t avantNombre_ = 0;
    std::int64_t tirage_ = 0;
};

// ---- Generation -----------------------------------------------------------------------------

class Generateur
{
public:
    // The whole walk follows from the seed and from the states of the window, so the same seed on
    // the same program gives the same actions.
    explicit Generateur(quint64 graine) : rng_(graine) {}

    // An action usable in the walk's current state.
    Action suivante(Marche& m)
    {
        TForm1& w = m.form();
        std::vector<std::pair<Cible, int>> boutons; // usable commands with their weights
        for (int c = 0; c < static_cast<int>(Cible::nbCibles); ++c) {
            const Cible cible = static_cast<Cible>(c);
            // A base choice weighs 2 against 6 for another command. Each one puts the number back
            // to 0, so a larger weight would keep the walk near 0.
            if (Marche::utilisable(m.bouton(cible)))
                boutons.push_back({cible, cible == Cible::boutonBase ? 2 : 6});
        }
        const bool champ = m.champUtilisable();
        // Weights: commands, typing an answer, Enter, emptying, help, author window.
        int total = 0;
        for (const auto& b : boutons)
            total += b.second;
        const int poidsChamp = champ ? 30 : 0;
        // The draw is cut into consecutive ranges: the buttons, then the field, then one value for
        // help and one for the author window. With all eleven buttons usable and no field the
        // total is 62, so 0 to 61 choose a button, 62 is help and 63 is the author window.
        const int tire = static_cast<int>(entier(total + poidsChamp + 2));
        Action a;
        if (tire < total) {
            // Takes the weights off one by one until the draw falls inside a button's share. As
            // the draw is below the total, a button is always found.
            int reste = tire;
            for (const auto& b : boutons) {
                if (reste < b.second) {
                    a.cible = b.first;
                    break;
                }
                reste -= b.second;
            }
            // An accelerator waits for the button's click animation: keep them rare.
            const int g = static_cast<int>(entier(1000));
            a.geste = g < 900 ? Geste::Clic : g < 998 ? Geste::Souris : Geste::Raccourci;
            // A caption without an ampersand has no shortcut letter for executer to read, so the
            // action falls back to a plain click.
            if (a.geste == Geste::Raccourci &&
                !m.bouton(a.cible)->text().contains(QLatin1Char('&')))
                a.geste = Geste::Clic;
            // Draws stay below 100000000, which covers the full range of base 10, the widest one.
            // One exercise in ten asks for the largest draw, which a random value would hardly
            // ever reach in a large base.
            if (a.cible == Cible::boutonBase)
                a.reponses = reponsesBase();
            else if (a.cible == Cible::boutonConvertir)
                a.reponses = reponsesNombre(m.maximumAttendu());
            else if (a.cible == Cible::Button6)
                a.tirage = entier(10) == 0 ? -1 : static_cast<std::int64_t>(rng_() % 100000000u);
            (void)w;
            return a;
        }
        const int reste = tire - total;
        if (reste < poidsChamp) {
            // Of thirty equal shares, twelve press Enter, two empty the field and sixteen add
            // text. Enter often meets an empty or half-wrong field, which exercises the verdicts
            // as much as right answers do.
            const int g = static_cast<int>(entier(30));
            if (g < 12) {
                a.geste = Geste::Entree;
            } else if (g < 14) {
                a.geste = Geste::Effacer;
            } else {
                a.geste = entier(6) == 0 ? Geste::Coller : Geste::Taper;
                const int r = static_cast<int>(entier(12));
                // Relies on the order of Reponse. The values 0 to 3 give Juste, 4 to 9 give Zeros
                // up to Fausse in turn, and 10 and 11 both give Texte, since 11 - 3 = 8 is capped
                // at 7.
                a.reponse = r < 4 ? Reponse::Juste : static_cast<Reponse>(std::min(r - 3, 7));
                if (a.reponse == Reponse::Texte)
                    a.texte = hostile(a.geste == Geste::Coller);
            }
            return a;
        }
        a.geste = reste - poidsChamp == 0 ? Geste::Aide : Geste::Auteur;
        return a;
    }

private:
    // n must be above 0. The remainder is used instead of a standard distribution because the
    // engine's output is fixed by the C++ standard while a distribution's is not, so a seed means
    // the same walk everywhere. Adding or removing one call changes all the actions after it.
    std::uint64_t entier(std::uint64_t n) { return rng_() % n; }

    // Texts that are not integers, or integers that no command accepts.
    QString hostile(bool controle)
    {
        // The texts around 2147483647 and -2147483648 stand on both sides of the 32-bit limits.
        // The 255 digits would overflow even 64 bits, and lireTexte must refuse them by their
        // length.
        static const QStringList textes = {QString(),
                                           QStringLiteral(" "),
                                           QStringLiteral("   "),
                                           QStringLiteral("+"),
                                           QStringLiteral("-"),
                                           QStringLiteral("-0"),
                                           QStringLiteral("+0"),
                                           QStringLiteral("$FF"),
                                           QStringLiteral("0x10"),
                                           QStringLiteral("$FFFFFFFF"),
                                           QStringLiteral("x7"),
                                           QStringLiteral("0X"),
                                           QStringLiteral("$"),
                                           QStringLiteral("$123456789"),
                                           QStringLiteral("2147483647"),
                                           QStringLiteral("2147483648"),
                                           QStringLiteral("-2147483648"),
                                           QStringLiteral("-2147483649"),
                                           QStringLiteral("99999999999999999999"),
                                           QString(255, QLatin1Char('7')),
                                           QString(255, QLatin1Char('a')),
                                           QStringLiteral("\u0661\u0662"),
                                           QStringLiteral("\u00e9"),
                                           QStringLiteral("12 "),
                                           QStringLiteral(" 12"),
                                           QStringLiteral("007"),
                                           QStringLiteral("1 2"),
                                           QStringLiteral("1e3"),
                                           QStringLiteral("0"),
                                           QStringLiteral("1"),
                                           QStringLiteral("-5")};
        // Control characters are kept for pasted texts and dialog answers. A line edit does not
        // enter them when they come as keys, so the text expected after typing would not match.
        static const QStringList controles = {QStringLiteral("\t1"), QStringLiteral("1\n"),
                                              QStringLiteral("\r"), QStringLiteral("1\u0000")};
        if (controle && entier(2) == 0)
            return controles[static_cast<int>(entier(controles.size()))];
        return textes[static_cast<int>(entier(textes.size()))];
    }

    // Builds the answers for one base prompt, which asks again until it gets a base. Nine in
    // twenty are valid bases, three are numbers from -20 to 19, one is a base written in an
    // unusual form, and the others are Cancel or hostile texts.
    std::vector<std::optional<QString>> reponsesBase()
    {
        std::vector<std::optional<QString>> r;
        for (int i = 0; i < 5; ++i) {
            const int g = static_cast<int>(entier(20));
            std::optional<QString> t;
            if (g < 9)
                t = QString::number(2 + entier(9));
            else if (g < 11)
                t = std::nullopt;
            else if (g < 14)
                t = QStringLiteral("%1").arg(static_cast<int>(entier(40)) - 20);
            else if (g < 15)
                t = QStringList{QStringLiteral("007"), QStringLiteral(" 7"), QStringLiteral("+3"),
                                QStringLiteral("$A"),  QStringLiteral("x2"), QStringLiteral("0x8")}
                    [static_cast<int>(entier(6))];
            else
                t = hostile(true);
            r.push_back(t);
            // Stop once the answer ends the loop; a few times, let the empty queue cancel.
            const auto v = t ? lireTexte(*t) : std::optional<std::int32_t>(10);
            // Nothing may follow an accepted answer: the dialog would close on it and executer
            // would report the rest as not asked for. Cancel counts as 10 here, the same rule as
            // in prevoir.
            if (v && *v >= 2 && *v <= 10)
                break;
            if (entier(8) == 0)
                break;
        }
        return r;
    }

    // Same principle as reponsesBase, for the number prompt. It must stop by the rules of prevoir
    // for boutonConvertir, so the two have to change together.
    std::vector<std::optional<QString>> reponsesNombre(std::int32_t maximum)
    {
        std::vector<std::optional<QString>> r;
        for (int i = 0; i < 5; ++i) {
            const int g = static_cast<int>(entier(24));
            std::optional<QString> t;
            const qint64 m = maximum;
            // One number in the random range may be the maximum itself, hence the + 1. The next
            // branch aims at the edges: the maximum, its two neighbours, 0, 1 and -1.
            if (g < 8)
                t = QString::number(
                    m > 0 ? static_cast<qint64>(entier(static_cast<std::uint64_t>(m) + 1)) : 0);
            else if (g < 12)
                t = QString::number(
                    QList<qint64>{m, m - 1, m + 1, 0, 1, -1}[static_cast<int>(entier(6))]);
            else if (g < 13)
                t = std::nullopt;
            else if (g < 14)
                t = QString();
            else
                t = hostile(true);
            r.push_back(t);
            // Cancel gives the current number, which closes the dialog, so it must be the last
            // answer.
            if (!t)
                break;
            if (!t->isEmpty()) {
                // An unreadable text closes this dialog with an error, so it ends the list just as
                // an accepted number does. An empty text or a number outside the limits only
                // brings a message, and the prompt returns.
                const auto v = lireTexte(*t);
                if (!v || (*v >= 0 && *v <= maximum))
                    break;
            }
            if (entier(8) == 0)
                break;
        }
        return r;
    }

    std::mt19937_64 rng_;
};

// ---- Running and shrinking ------------------------------------------------------------------

struct Resultat
{
    // An empty echec means the whole list ran without a failure; rang is then -1 and must not be
    // used.
    QString echec;
    int rang = -1; // index of the failing action
};

// Plays a list on a fresh window and stops at the first failure. Actions that are not usable in
// the new state are passed over, which lets reduire remove any part of a list.
Resultat rejouer(const std::vector<Action>& actions, QStringList* journal = nullptr)
{
    Marche m;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        QString tape;
        const QString echec = m.jouer(actions[i], &tape);
        // Written before the failure test, so that the journal includes the failing action.
        if (journal)
            *journal << decrire(actions[i], tape);
        if (!echec.isEmpty())
            return {echec, static_cast<int>(i)};
    }
    return {};
}

// Removes chunks of actions, largest first, as long as the walk still fails the same way.
std::vector<std::pair<Action, QString>> reduire(std::vector<Action> actions, const QString& echec)
{
    // The kind of a failure is its first two words, such as "state: number". The values behind
    // them usually change when actions are removed, so the full text would reject good reductions.
    const QString genre = echec.section(QLatin1Char(' '), 0, 1);
    QElapsedTimer chrono;
    chrono.start();
    for (std::size_t taille = actions.size() / 2; taille >= 1; taille /= 2) {
        bool progres = true;
        // The time limit is tested before each replay. When it runs out, the list in hand still
        // fails; it is just not as short as it could be. Another pass follows any success, because
        // a removal may make an earlier chunk removable.
        while (progres && chrono.elapsed() < 120000) {
            progres = false;
            for (std::size_t debut = 0; debut < actions.size() && chrono.elapsed() < 120000;) {
                std::vector<Action> essai(actions.begin(), actions.begin() + debut);
                // The last chunk may be shorter than taille; the minimum keeps the iterator within
                // the list.
                essai.insert(essai.end(),
                             actions.begin() + std::min(actions.size(), debut + taille),
                             actions.end());
                const Resultat r = rejouer(essai);
                if (!r.echec.isEmpty() && r.echec.section(QLatin1Char(' '), 0, 1) == genre) {
                    // What follows the failing action is cut off at once: if eight actions fail at
                    // index 2, three remain. debut does not move after a success, since the next
                    // chunk has slid into its place.
                    essai.resize(static_cast<std::size_t>(r.rang) + 1);
                    actions = essai;
                    progres = true;
                } else {
                    debut += taille;
                }
            }
        }
        if (taille == 1)
            break;
    }
    QStringList journal;
    // One more replay, to obtain the descriptions with the texts really typed in the shortened
    // walk.
    rejouer(actions, &journal);
    std::vector<std::pair<Action, QString>> out;
    // value gives an empty text past the end of the journal, in case this replay stops earlier
    // than the list.
    for (std::size_t i = 0; i < actions.size(); ++i)
        out.push_back({actions[i], journal.value(static_cast<int>(i))});
    return out;
}

// Falls back to defaut when the variable is not set or does not hold an integer.
int entierEnv(const char* nom, int defaut)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(nom, &ok);
    return ok ? v : defaut;
}

} // namespace

class TestMarche : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs each slot with the one of the same name ending in _data and runs it once per
    // row, so the names must stay matched.
    void longWalkKeepsEveryInvariant_data();
    void longWalkKeepsEveryInvariant();
    void independentReadingAgreesOnTheCorpus_data();
    void independentReadingAgreesOnTheCorpus();
};

void TestMarche::longWalkKeepsEveryInvariant_data()
{
    QTest::addColumn<quint64>("graine");
    QTest::addColumn<int>("nbActions");
    const int actions = entierEnv("TARVELIO_WALK_ACTIONS", 20000);
    // A seed from the environment replaces the fixed ones, so one walk can be repeated alone. To
    // meet the same failure again, the number of actions must reach at least the failing one.
    if (qEnvironmentVariableIsSet("TARVELIO_WALK_SEED")) {
        const quint64 graine = qEnvironmentVariable("TARVELIO_WALK_SEED").toULongLong();
        QTest::addRow("seed %llu", graine) << graine << actions;
        return;
    }
    for (quint64 graine : {11ull, 2024ull, 31337ull, 424242ull, 9000001ull})
        QTest::addRow("seed %llu", graine) << graine << actions;
}

void TestMarche::longWalkKeepsEveryInvariant()
{
    QFETCH(quint64, graine);
    QFETCH(int, nbActions);
    Generateur g(graine);
    std::vector<Action> faites;
    faites.reserve(static_cast<std::size_t>(nbActions));
    QString echec;
    {
        // This block ends the life of the first window before the replays open their own; each
        // Marche also installs its own draw.
        Marche m;
        for (int i = 0; i < nbActions && echec.isEmpty(); ++i) {
            // The action is recorded before it is played, so when the loop ends on a failure the
            // last element is the failing action, and the size of the list is its rank counted
            // from 1.
            faites.push_back(g.suivante(m));
            echec = m.jouer(faites.back());
            // Let the window paint and run its deferred deletions now and then.
            if (i % 64 == 0)
                QCoreApplication::processEvents();
        }
        // The summary is printed for a failing walk too, and shows how far it went.
        QStringList lignes;
        for (const auto& [quoi, combien] : m.bilan)
            lignes << QStringLiteral("%1: %2").arg(quoi).arg(combien);
        qInfo("%s", qPrintable(lignes.join(QStringLiteral(", "))));
        // A long walk must have gone through every outcome, or it proves little.
        if (echec.isEmpty() && nbActions >= 10000) {
            // These names must equal the keys written into bilan by executer and prevoir, since a
            // misspelt one counts 0 and fails. Shorter walks are exempt because they may miss a
            // rare outcome such as the accelerator.
            for (const char* issue :
                 {"Bravo !", "Perdu !", "unreadable answer", "conversion error", "exercise",
                  "Choix impossible !", "Entrer un nombre !", "Ce nombre est trop grand !",
                  "Ce nombre est trop petit !", "Impossible d'ajouter une unit\u00e9 !",
                  "Impossible d'enlever une unit\u00e9 !", "maximum typed", "base 2", "base 10",
                  "accelerator"})
                QVERIFY2(m.bilan[QString::fromUtf8(issue)] > 0, issue);
        }
    }
    if (echec.isEmpty())
        return;
    const auto courte = reduire(faites, echec);
    QString rapport = QStringLiteral("seed %1, action %2 of the walk: %3\nShortest failing list "
                                     "found (%4 actions), each on a fresh window:\n")
                          .arg(graine)
                          .arg(faites.size())
                          .arg(echec)
                          .arg(courte.size());
    for (const auto& a : courte)
        rapport += QStringLiteral("  ") + a.second + QLatin1Char('\n');
    // The short list is replayed to print its own failure, whose numbers may differ from those of
    // the long walk given above it.
    rapport += QStringLiteral("  -> %1").arg(rejouer([&] {
                                                 std::vector<Action> v;
                                                 for (const auto& a : courte)
                                                     v.push_back(a.first);
                                                 return v;
                                             }())
                                                 .echec);
    QFAIL(qPrintable(rapport));
}

// The walk's own reading of typed texts is its oracle: it must agree with the cases the
// program documents, independently of the program's code.
void TestMarche::independentReadingAgreesOnTheCorpus_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("entier");
    QTest::addColumn<int>("valeur");
    // For the refused texts valeur is a placeholder and is not compared.
    QTest::newRow("007") << "007" << true << 7;
    QTest::newRow("leading space") << " 12" << true << 12;
    QTest::newRow("trailing space") << "12 " << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("spaces") << "   " << false << 0;
    QTest::newRow("plus alone") << "+" << false << 0;
    QTest::newRow("minus alone") << "-" << false << 0;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("dollar FF") << "$FF" << true << 255;
    QTest::newRow("0x10") << "0x10" << true << 16;
    QTest::newRow("all ones") << "$FFFFFFFF" << true << -1;
    QTest::newRow("nine hex digits") << "$123456789" << false << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("above largest") << "2147483648" << false << 0;
    QTest::newRow("smallest") << "-2147483648" << true << static_cast<int>(INT32_MIN);
    QTest::newRow("below smallest") << "-2147483649" << false << 0;
    QTest::newRow("arabic digits") << "\u0661\u0662" << false << 0;
    QTest::newRow("tab") << "\t1" << false << 0;
    QTest::newRow("newline") << "1\n" << false << 0;
}

void TestMarche::independentReadingAgreesOnTheCorpus()
{
    QFETCH(QString, texte);
    QFETCH(bool, entier);
    QFETCH(int, valeur);
    const auto lu = lireTexte(texte);
    QCOMPARE(lu.has_value(), entier);
    // The value is read only when one is expected, as an empty optional must not be dereferenced.
    if (entier)
        QCOMPARE(*lu, valeur);
    // The program reads the same text the same way: a conversion refused or accepted alike.
    FormFixture f;
    // One answer is queued. If it is refused, the prompt returns, finds the queue empty and is
    // cancelled, which gives base 10, so at most one error or one message appears. "12 " gives one
    // error, "$FF" is read as 255 and gives one message, and "007" gives neither.
    f.dialogs().answer(texte);
    QTest::mouseClick(f.form().boutonBase, Qt::LeftButton);
    QCOMPARE(f.dialogs().errors.size(), entier ? 0 : 1);
    QCOMPARE(f.dialogs().messages.size(), entier && (valeur < 2 || valeur > 10) ? 1 : 0);
}

QTEST_MAIN(TestMarche)
#include "tst_marche.moc"
