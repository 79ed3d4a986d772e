#include "Fixture.h"

#include "ui/Services.h"
#include "ui/Style.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

QString ScriptedDialogs::inputBox(const QString& caption, const QString& prompt,
                                  const QString& defaultText)
{
    prompts.push_back({caption, prompt, defaultText});
    if (whenAsked)
        whenAsked();
    if (answers.empty()) {
        // Nothing scripted: answer Cancel so that a loop that asks again ends at the default.
        exhausted = true;
        return defaultText;
    }
    std::optional<QString> next = answers.front();
    answers.pop_front();
    return next ? *next : defaultText;
}

FormFixture::FormFixture()
{
    static bool styled = false;
    if (!styled) {
        ui::installStyle();
        styled = true;
    }
    ui::setDialogService(&dialogs_);
    ui::setDocumentOpener([this](const QString& path) { helpRequests << path; });
    form_ = std::make_unique<TForm1>();
    auteur_ = std::make_unique<TForm2>();
    form_->setFormAuteur(auteur_.get());
    form_->show();
    form_->activateWindow();
    (void)QTest::qWaitForWindowActive(form_.get());
}

FormFixture::~FormFixture()
{
    auteur_.reset();
    form_.reset();
    ui::setDialogService(nullptr);
    ui::setDocumentOpener(nullptr);
    ui::setRandomOverride(nullptr);
}

void FormFixture::fixDraw(int value)
{
    ui::setRandomOverride([value](int) { return value; });
}

void FormFixture::chooseBase(int base)
{
    dialogs_.answer(QString::number(base));
    QTest::mouseClick(form_->boutonBase, Qt::LeftButton);
}

void FormFixture::convert(int number)
{
    dialogs_.answer(QString::number(number));
    QTest::mouseClick(form_->boutonConvertir, Qt::LeftButton);
}

bool FormFixture::seen(const QWidget* w)
{
    return w->isVisible();
}

int FormFixture::beadStack(int p) const
{
    int shown = 0;
    bool gap = false;
    for (int r = 0; r < tarvelio::nbRangees; ++r) {
        const bool visible = !form_->perles[p][r]->isHidden();
        if (visible && gap)
            return -1;
        if (visible)
            ++shown;
        else
            gap = true;
    }
    return shown;
}

QStringList FormFixture::counters() const
{
    QStringList captions;
    for (auto* c : form_->compteurs)
        captions << c->caption();
    return captions;
}

bool beadsMatchCounters(const TForm1& form, QString* why)
{
    for (int p = 0; p < tarvelio::nbPositions; ++p) {
        const QString caption = form.compteurs[p]->caption();
        bool ok = true;
        const int digit = caption.isEmpty() ? 0 : caption.toInt(&ok);
        if (!ok || digit < 0 || digit > 9) {
            if (why)
                *why = QStringLiteral("counter %1 holds '%2'").arg(p).arg(caption);
            return false;
        }
        for (int r = 0; r < tarvelio::nbRangees; ++r) {
            if (form.perles[p][r]->isHidden() != (r >= digit)) {
                if (why)
                    *why = QStringLiteral("column %1 row %2 does not match counter '%3'")
                               .arg(p)
                               .arg(r + 1)
                               .arg(caption);
                return false;
            }
        }
    }
    return true;
}

QList<QWidget*> ligneEquivalence(const TForm1& form)
{
    QList<QWidget*> ligne;
    for (auto* a : form.etiquettesA)
        ligne << a;
    for (auto* e : form.egal)
        ligne << e;
    for (auto* c : form.carresEquiv)
        ligne << c;
    return ligne;
}

QString erreurConversion(const QString& texte)
{
    return QStringLiteral("'\u2068") + texte +
           QStringLiteral("\u2069' n'est pas une valeur enti\u00e8re correcte.");
}
