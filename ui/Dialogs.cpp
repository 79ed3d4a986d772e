#include "ui/Dialogs.h"

#include "model/Entier.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

int strToInt(const QString& text)
{
    const std::string utf8 = text.toStdString();
    if (const auto value = tarvelio::lireEntier(utf8))
        return *value;
    throw ConversionError(QString::fromStdString(tarvelio::texteErreurEntier(utf8)));
}

namespace {

QString applicationTitle()
{
    return QCoreApplication::applicationName();
}

void showBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

class QtDialogs : public DialogService
{
public:
    QString inputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override
    {
        return InputDialog::ask(caption, prompt, defaultText);
    }
    void showMessage(const QString& text) override { showBox(QMessageBox::NoIcon, text); }
    void showConversionError(const QString& text) override { showBox(QMessageBox::Critical, text); }
};

DialogService*& installed()
{
    static DialogService* service = nullptr;
    return service;
}

} // namespace

DialogService& dialogs()
{
    static QtDialogs real;
    return installed() ? *installed() : real;
}

void setDialogService(DialogService* service)
{
    installed() = service;
}

InputDialog::InputDialog(const QString& caption, const QString& prompt, const QString& defaultText,
                         QWidget* parent)
    : QDialog(parent), field_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("InputDialog"));
    setWindowTitle(caption);
    auto* label = new QLabel(prompt, this);
    label->setTextFormat(Qt::PlainText);
    field_->setObjectName(QStringLiteral("field"));
    field_->setMaxLength(255);
    field_->setText(defaultText);
    field_->selectAll();
    label->setBuddy(field_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(field_);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

QString InputDialog::ask(const QString& caption, const QString& prompt, const QString& defaultText)
{
    InputDialog dialog(caption, prompt, defaultText);
    dialog.field()->setFocus();
    dialog.field()->selectAll();
    return dialog.exec() == QDialog::Accepted ? dialog.field()->text() : defaultText;
}

} // namespace ui
