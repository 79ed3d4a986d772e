#include "SheetDialog.h"

#include "Fonts.h"
#include "Numeration.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tarvelio::forms {

namespace {

QStringList numbers(const std::vector<int>& values)
{
    QStringList texts;
    for (int v : values)
        texts << QString::number(v);
    return texts;
}

std::vector<int> range(int first, int last)
{
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

} // namespace

SheetDialog::SheetDialog(const model::ChoixFiche& proposed, double zoom, QWidget* parent)
    : QDialog(parent), grid_(new QGridLayout)
{
    setObjectName(QStringLiteral("SheetDialog"));
    setWindowTitle(QStringLiteral("Imprimer une fiche"));
    setFont(ui::dialogFont(zoom));

    QStringList kindCaptions;
    for (std::string_view name : model::nomsGenresFiche)
        kindCaptions << QString::fromUtf8(name.data(), int(name.size()));
    kinds_ = addRow(QStringLiteral("&Exercices :"), "sheetKind", kindCaptions, {0, 1, 2},
                    int(proposed.genre));
    const std::vector<int> counts(model::nombresExercices.begin(), model::nombresExercices.end());
    counts_ =
        addRow(QStringLiteral("No&mbre :"), "sheetCount", numbers(counts), counts, proposed.nombre);
    const std::vector<int> bases = range(model::baseMin, model::baseMax);
    bases_ = addRow(QStringLiteral("&Base :"), "sheetBase", numbers(bases), bases, proposed.base);
    const std::vector<int> levels = range(model::niveauMin, model::niveauMax);
    levels_ =
        addRow(QStringLiteral("Ni&veau :"), "sheetLevel", numbers(levels), levels, proposed.niveau);

    auto* codeLabel = new QLabel(QStringLiteral("&Série n° :"), this);
    code_ = new QLineEdit(QString::number(proposed.code), this);
    code_->setObjectName(QStringLiteral("sheetCode"));
    code_->setMaxLength(6);
    code_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) * 2);
    code_->setValidator(new QIntValidator(0, int(model::codeMax), code_));
    codeLabel->setBuddy(code_);
    const int codeRow = grid_->rowCount();
    grid_->addWidget(codeLabel, codeRow, 0);
    grid_->addWidget(code_, codeRow, 1);

    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("sheetRefusal"));
    refusal_->setWordWrap(true);
    refusal_->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("sheetOk"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("sheetCancel"));
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid_);
    layout->addWidget(refusal_);
    layout->addWidget(buttons);
    for (const Choice* choice : {&kinds_, &counts_, &bases_, &levels_})
        for (QPushButton* button : choice->buttons)
            connect(button, &QPushButton::toggled, this, &SheetDialog::onChoiceChanged);
    connect(code_, &QLineEdit::textChanged, this, &SheetDialog::onChoiceChanged);
    onChoiceChanged();
}

SheetDialog::Choice SheetDialog::addRow(const QString& caption, const char* name,
                                        const QStringList& captions, const std::vector<int>& values,
                                        int pressed)
{
    Choice choice;
    choice.values = values;
    auto* label = new QLabel(caption, this);
    // A row of its own, in which its buttons are exclusive.
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], row);
        button->setObjectName(QLatin1String(name) + QString::number(values[std::size_t(i)]));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setAutoDefault(false);
        button->setChecked(values[std::size_t(i)] == pressed);
        // A number is a short caption: its buttons are squarer than the style's usual width.
        if (captions[i].size() <= 2)
            button->setFixedWidth(fontMetrics().height() * 5 / 2);
        line->addWidget(button);
        choice.buttons.push_back(button);
        if (i == 0)
            label->setBuddy(button);
    }
    line->addStretch();
    const int at = grid_->rowCount();
    grid_->addWidget(label, at, 0);
    grid_->addWidget(row, at, 1);
    return choice;
}

int SheetDialog::Choice::value() const
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            return values[i];
    }
    return 0;
}

model::ChoixFiche SheetDialog::current() const
{
    model::ChoixFiche choix;
    choix.genre = static_cast<model::GenreFiche>(kinds_.value());
    choix.nombre = counts_.value();
    choix.base = bases_.value();
    choix.niveau = levels_.value();
    // An empty or unreadable code is no code, which the model refuses.
    bool read = false;
    const uint code = code_->text().toUInt(&read);
    choix.code = read ? code : 0;
    return choix;
}

std::optional<model::ChoixFiche> SheetDialog::choices() const
{
    const model::ChoixFiche choix = current();
    if (model::refusFiche(choix))
        return std::nullopt;
    return choix;
}

void SheetDialog::onChoiceChanged()
{
    const std::optional<std::string> refused = model::refusFiche(current());
    refusal_->setText(refused ? QString::fromStdString(*refused) : QString());
    refusal_->setVisible(refused.has_value());
    ok_->setEnabled(!refused);
}

void SheetDialog::ask(Answered answered)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    connect(this, &QDialog::finished, this,
            [this, answered = std::move(answered)](int result) mutable {
                if (const auto once = std::exchange(answered, nullptr))
                    once(result == QDialog::Accepted ? choices() : std::nullopt);
            });
    show();
}

} // namespace tarvelio::forms
