#include "Dialogs.h"

#include "Entier.h"
#include "Fonts.h"
#include "NumberPad.h"
#include "Placement.h"
#include "Zoom.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tarvelio::ui {

QString conversionErrorMessage(const QString& text)
{
    return QString::fromStdString(model::texteErreurEntier(quotedText(text).toStdString()));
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

void reportConversionError(DialogService& service, const QString& text,
                           DialogService::Closed closed)
{
    service.showConversionError(conversionErrorMessage(text) + QLatin1Char('.'), std::move(closed));
}

namespace {

QString applicationTitle()
{
    return QCoreApplication::applicationName();
}

constexpr int minimumBoxWidth = 220;
constexpr int minimumInputWidth = 320;

// The dialogs' own font at the zoom.
void zoomFont(QWidget* dialog, double zoom)
{
    dialog->setFont(dialogFont(zoom));
}

// The input dialog's font and least width at the zoom, and its number pad's keys with the
// buttons as high as them, a finger reaching either as easily.
void zoomInput(QDialog* dialog, double zoom)
{
    zoomFont(dialog, zoom);
    dialog->setMinimumWidth(scaled(minimumInputWidth, zoom));
    auto* input = qobject_cast<InputDialog*>(dialog);
    if (input && input->pad()) {
        input->pad()->setZoom(zoom);
        for (QPushButton* button : {input->okButton(), input->cancelButton()})
            button->setMinimumHeight(scaled(NumberPad::keySize, zoom));
    }
}

// The message box's least width, so that its title can be read however short the message
// ("Choix impossible !"); a type of its own, found again when the zoom changes.
class BoxWidth : public QSpacerItem
{
public:
    explicit BoxWidth(double zoom)
        : QSpacerItem(scaled(minimumBoxWidth, zoom), 0, QSizePolicy::Minimum, QSizePolicy::Fixed)
    {
    }
};

// A message box's font, error icon and least width at the zoom. The error icon grows with the
// text: the style's icon at its usual size times the zoom, drawn larger than the icon's largest
// picture if need be.
void zoomMessageBox(QMessageBox* box, double zoom)
{
    auto* iconLabel = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (box->icon() == QMessageBox::Critical && iconLabel && !iconLabel->pixmap().isNull()) {
        const QIcon icon = box->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, box);
        const int usualSide =
            box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        const qreal ratio = box->devicePixelRatioF();
        const QSize usual =
            icon.pixmap(QSize(usualSide, usualSide), ratio).deviceIndependentSize().toSize();
        const QSize wanted = scaled(usual, zoom);
        QPixmap large = icon.pixmap(wanted, ratio);
        if (large.deviceIndependentSize().toSize() != wanted) {
            large = large.scaled(wanted * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            large.setDevicePixelRatio(ratio);
        }
        iconLabel->setPixmap(large);
    }
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        BoxWidth* width = nullptr;
        for (int i = 0; i < grid->count() && !width; ++i)
            width = dynamic_cast<BoxWidth*>(grid->itemAt(i));
        if (width) {
            width->changeSize(scaled(minimumBoxWidth, zoom), 0, QSizePolicy::Minimum,
                              QSizePolicy::Fixed);
            grid->invalidate();
        } else {
            grid->addItem(new BoxWidth(zoom), grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    zoomFont(box, zoom);
}

// A message box as the pupil sees it, not shown yet.
QMessageBox* messageBox(QMessageBox::Icon icon, const QString& text, double zoom)
{
    auto* box = new QMessageBox(icon, applicationTitle(), text, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    // A plain button: some desktop themes put an icon on dialog buttons.
    ok->setIcon(QIcon());
    // Polishing sets the icon again at its usual size, so the zoomed one comes after it.
    zoomFont(box, zoom);
    box->ensurePolished();
    zoomMessageBox(box, zoom);
    return box;
}

// A box's one button closes it, whatever result it gives.
std::function<void(int)> whenClosed(DialogService::Closed closed)
{
    return [closed = std::move(closed)](int) {
        if (closed)
            closed();
    };
}

DialogService*& installed()
{
    static DialogService* service = nullptr;
    return service;
}

} // namespace

QtDialogs::~QtDialogs()
{
    for (const QPointer<QDialog>& dialog : open_) {
        if (!dialog)
            continue;
        QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
        delete dialog.data();
    }
}

void QtDialogs::open(QDialog* dialog, std::function<void(int result)> finished)
{
    open_.erase(std::remove_if(open_.begin(), open_.end(),
                               [](const QPointer<QDialog>& gone) { return gone.isNull(); }),
                open_.end());
    open_.emplace_back(dialog);
    // Without a parent, as before, so that it is centred on the screen; modal to the whole
    // application, so that no command of the window starts while it is open.
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, finished = std::move(finished)](int result) mutable {
                         dialog->deleteLater();
                         if (const auto once = std::exchange(finished, nullptr))
                             once(result);
                     });
    dialog->show();
    whenScreenChanges(dialog, [this, dialog] { refit(dialog); });
}

void QtDialogs::refit()
{
    for (const QPointer<QDialog>& dialog : open_)
        if (dialog && dialog->isVisible())
            refit(dialog);
}

void QtDialogs::refit(QDialog* dialog)
{
    const double zoom = zoom_();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        zoomMessageBox(box, zoom);
        // The box sizes itself to its text and to the screen's width on a layout request.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(box, &request);
    } else {
        zoomInput(dialog, zoom);
        dialog->layout()->activate();
        dialog->adjustSize();
    }
    centreOnScreen(dialog);
}

void QtDialogs::inputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                         Answered answered)
{
    auto* dialog = new InputDialog(caption, prompt, defaultText, zoom_(), nullptr, pad_());
    dialog->field()->setFocus();
    dialog->field()->selectAll();
    open(dialog, [dialog, answered = std::move(answered)](int result) {
        answered(result == QDialog::Accepted ? std::optional<QString>(dialog->field()->text())
                                             : std::nullopt);
    });
}

void QtDialogs::showMessage(const QString& text, Closed closed)
{
    open(messageBox(QMessageBox::NoIcon, text, zoom_()), whenClosed(std::move(closed)));
}

void QtDialogs::showConversionError(const QString& text, Closed closed)
{
    open(messageBox(QMessageBox::Critical, text, zoom_()), whenClosed(std::move(closed)));
}

void QtDialogs::chooseOptions(const QString& caption, const QString& text,
                              const std::vector<Choice>& choices, const QString& accept,
                              Chosen chosen)
{
    auto* dialog = new OptionsDialog(caption, text, choices, accept, zoom_());
    open(dialog, [dialog, chosen = std::move(chosen)](int result) {
        chosen(result == QDialog::Accepted ? std::optional<std::vector<int>>(dialog->chosen())
                                           : std::nullopt);
    });
}

DialogService& dialogs(DialogService& real)
{
    return installed() ? *installed() : real;
}

void setDialogService(DialogService* service)
{
    installed() = service;
}

InputDialog::InputDialog(const QString& caption, const QString& prompt, const QString& defaultText,
                         double zoom, QWidget* parent, bool withPad)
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
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(field_);
    if (withPad) {
        pad_ = new NumberPad(field_, zoom, this);
        layout->addWidget(pad_, 0, Qt::AlignHCenter);
    }
    layout->addWidget(buttons);
    zoomInput(this, zoom);
}

// Each question's options are checkable buttons in a row of their own, exclusive within it, so
// that Tab goes from question to question and each option keeps its letter.
OptionsDialog::OptionsDialog(const QString& caption, const QString& text,
                             const std::vector<DialogService::Choice>& choices,
                             const QString& accept, double zoom, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    for (std::size_t q = 0; q < choices.size(); ++q) {
        const DialogService::Choice& choice = choices[q];
        auto* question = new QLabel(choice.caption, this);
        question->setTextFormat(Qt::PlainText);
        layout->addWidget(question);
        auto* row = new QWidget(this);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        std::vector<QAbstractButton*> buttons;
        for (int o = 0; o < choice.options.size(); ++o) {
            auto* option = new QPushButton(choice.options.at(o), row);
            option->setObjectName(QStringLiteral("choix%1_%2").arg(q).arg(o));
            option->setCheckable(true);
            option->setAutoExclusive(true);
            option->setAutoDefault(false);
            option->setChecked(o == choice.chosen);
            rowLayout->addWidget(option);
            buttons.push_back(option);
        }
        question->setBuddy(buttons.empty() ? nullptr : buttons.front());
        layout->addWidget(row);
        options_.push_back(std::move(buttons));
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(accept, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("accepter"));
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    zoomInput(this, zoom);
    ok->setFocus();
}

std::vector<int> OptionsDialog::chosen() const
{
    std::vector<int> chosen;
    for (const std::vector<QAbstractButton*>& question : options_) {
        const auto checked = std::find_if(question.begin(), question.end(),
                                          [](const QAbstractButton* b) { return b->isChecked(); });
        chosen.push_back(checked == question.end() ? 0 : int(checked - question.begin()));
    }
    return chosen;
}

} // namespace tarvelio::ui
