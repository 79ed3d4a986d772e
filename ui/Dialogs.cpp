#include "Dialogs.h"

#include "Entier.h"
#include "Fonts.h"
#include "Zoom.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelio::ui {

ConversionError::ConversionError(const QString& text)
    : message_(QString::fromStdString(model::texteErreurEntier(quotedText(text).toStdString()))),
      utf8_(message_.toStdString())
{
}

int readInteger(const QString& text)
{
    if (const auto value = model::lireEntier(text.toStdString()))
        return *value;
    throw ConversionError(text);
}

QString quotedText(const QString& text)
{
    QString shown = text;
    if (text.size() > quotedLength) {
        // Half before the ellipsis, the rest after it, never splitting a surrogate pair.
        int head = quotedLength / 2;
        int tail = quotedLength - head - 1;
        if (text.at(head - 1).isHighSurrogate())
            --head;
        if (text.at(text.size() - tail).isLowSurrogate())
            --tail;
        shown = text.left(head) + QChar(0x2026) + text.right(tail);
    }
    return QChar(0x2068) + shown + QChar(0x2069);
}

void reportConversionError(const ConversionError& error)
{
    dialogs().showConversionError(error.message() + QLatin1Char('.'));
}

namespace {

QString applicationTitle()
{
    return QCoreApplication::applicationName();
}

constexpr int minimumBoxWidth = 220;
constexpr int minimumInputWidth = 320;

double& zoomInUse()
{
    static double zoom = 1.0;
    return zoom;
}

// The dialogs' own font at the zoom in use.
void zoomFont(QWidget* dialog)
{
    dialog->setFont(dialogFont(zoomInUse()));
}

void showBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok);
    zoomFont(&box);
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    // A plain button: some desktop themes put an icon on dialog buttons.
    ok->setIcon(QIcon());
    // Wide enough for its title to be read, however short the message ("Choix impossible !").
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(scaled(minimumBoxWidth, zoomInUse()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}

// The dialogs the pupil meets: the input dialog and Qt's message box.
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

void setDialogZoom(double zoom)
{
    zoomInUse() = zoom;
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
    zoomFont(this);
    setMinimumWidth(scaled(minimumInputWidth, zoomInUse()));
}

QString InputDialog::ask(const QString& caption, const QString& prompt, const QString& defaultText)
{
    InputDialog dialog(caption, prompt, defaultText);
    dialog.field()->setFocus();
    dialog.field()->selectAll();
    return dialog.exec() == QDialog::Accepted ? dialog.field()->text() : defaultText;
}

} // namespace tarvelio::ui
