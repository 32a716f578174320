#include "velmora_foundation/ui/dialog_frame.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The frame's margins on each side of the content column.
constexpr int kFrameSides = 48;
// Kept on the confirming button: whether it is busy, and the text it shows again after.
constexpr char kBusyProperty[] = "vmBusy";
constexpr char kIdleTextProperty[] = "vmIdleText";

// Asks for the whole height of its wrapping content at the width it gets, and holds the dialog at
// that height as the content grows, so the dialog opens and stays without a scroll bar; past the
// height of the screen the content scrolls.
class FitScrollArea : public QScrollArea
{
public:
    FitScrollArea(int contentWidth, QWidget* parent) : QScrollArea{parent}, m_contentWidth{contentWidth} {}

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int width = qMax(viewport()->width(), m_contentWidth);
        const int height = widget()->heightForWidth(width);
        return {width, height >= 0 ? height : widget()->sizeHint().height()};
    }

    QSize minimumSizeHint() const override
    {
        const int room = screen() ? screen()->availableGeometry().height() - aroundHeight() : sizeHint().height();
        return {QScrollArea::minimumSizeHint().width(), qMax(0, qMin(sizeHint().height(), room))};
    }

    // A line under the content, outside its scrolling: the content leaves it room on a short screen.
    void addFoot(QWidget* foot) { foot->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Content shown or hidden: the dialog takes the new height.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        // A foot shown, hidden or grown: the content's least height follows.
        // (ShowToParent and HideToParent come before the dialog's layout takes the change.)
        const QEvent::Type type = event->type();
        if (watched != widget() && (type == QEvent::ShowToParent || type == QEvent::HideToParent ||
                                    type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize))
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // What the dialog shows around the content, as laid out now: its margins, its title, the lines
    // under the content and the actions with the spacing between them, and the window's frame.
    int aroundHeight() const
    {
        QWidget* dialog = parentWidget();
        auto* outer = dialog ? qobject_cast<QBoxLayout*>(dialog->layout()) : nullptr;
        // Measured only in the frame's own column, and never from inside a measure of it.
        if (!outer || outer->indexOf(this) < 0 || m_measuring)
            return kRoomForFrame;
        m_measuring = true;
        const QMargins margins = outer->contentsMargins();
        const int width = qMax(m_contentWidth, dialog->width() - margins.left() - margins.right());
        int height = margins.top() + margins.bottom();
        int shown = 0;
        for (int i = 0; i < outer->count(); ++i) {
            QLayoutItem* item = outer->itemAt(i);
            if (item->isEmpty())
                continue;
            ++shown;
            if (item->widget() != this)
                height += item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        }
        m_measuring = false;
        height += outer->spacing() * qMax(0, shown - 1);
        if (window()->isVisible())
            height += window()->frameGeometry().height() - window()->height();
        return height;
    }

    // About the height of the title, the actions and the margins around the content, for a dialog
    // laid out otherwise.
    static constexpr int kRoomForFrame = 150;
    int m_contentWidth;
    mutable bool m_measuring{false};
};

struct Actions
{
    QHBoxLayout* row;
    QPushButton* cancel;
    QPushButton* confirm;
};

// `confirmKind`: the style variant of the confirming button (WidgetStyle::variant).
Actions makeActions(QDialog* dialog, const QString& cancelText, const QString& cancelKey, const QString& okText,
                    const QString& okKey, const char* confirmKind)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* cancel = nullptr;
    if (!cancelText.isEmpty()) {
        cancel = new VmTextButton(WidgetStyle::literal(cancelText), dialog);
        cancel->setObjectName(cancelKey);
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        row->addWidget(cancel);
    }
    QPushButton* confirm = WidgetStyle::variant(confirmKind, dialog);
    WidgetStyle::setText(confirm, okText);
    confirm->setObjectName(okKey);
    row->addWidget(confirm);
    return {row, cancel, confirm};
}

} // namespace

DialogFrame DialogFrame::build(QDialog* dialog, const QString& languageCode, const QString& title,
                               const QString& cancelLabel, const QString& confirmLabel, const QString& keyPrefix,
                               const DialogFrameOptions& options)
{
    DialogFrame frame;
    frame.keyPrefix = keyPrefix;
    if (options.narrowestContentWidth) {
        dialog->setMinimumWidth(*options.narrowestContentWidth + kFrameSides);
        dialog->setMaximumWidth(options.contentWidth + kFrameSides);
    } else {
        dialog->setMinimumWidth(options.contentWidth + kFrameSides);
    }

    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(24, 20, 24, 16);
    outer->setSpacing(12);
    frame.title = new QLabel(dialog);
    frame.title->setObjectName(keyPrefix + QStringLiteral("-title"));
    frame.title->setWordWrap(true);
    WidgetStyle::keepTextColor(frame.title, vm(dialog).text);
    outer->addWidget(frame.title);
    frame.retitle(dialog, languageCode, title);

    // The choices scroll when the window is too small for them.
    auto* scroll = new FitScrollArea(options.contentWidth, dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    frame.content = new QVBoxLayout(body);
    frame.content->setContentsMargins(0, 0, 0, 0);
    frame.content->setSpacing(10);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    const QString confirmKey =
        options.confirmKey.isEmpty() ? keyPrefix + QStringLiteral("-confirm") : options.confirmKey;
    const Actions actions = makeActions(dialog, cancelLabel, keyPrefix + QStringLiteral("-cancel"), confirmLabel,
                                        confirmKey, options.confirmKind);
    actions.confirm->setDefault(true);
    if (options.confirmMinHeight > 0)
        actions.confirm->setMinimumHeight(options.confirmMinHeight);
    if (options.confirmAccepts)
        QObject::connect(actions.confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    outer->addLayout(actions.row);
    frame.actionRow = actions.row;
    frame.cancel = actions.cancel;
    frame.confirm = actions.confirm;
    return frame;
}

QPushButton* DialogFrame::addLeadingAction(const QString& key, const QString& text) const
{
    auto* button = new VmTextButton(WidgetStyle::literal(text), confirm->parentWidget());
    button->setObjectName(key);
    button->setAutoDefault(false);
    // After the stretch that pushes the actions to the end of the row.
    actionRow->insertWidget(1, button);
    return button;
}

void DialogFrame::setConfirmLabel(const QString& text) const
{
    if (isBusy())
        confirm->setProperty(kIdleTextProperty, text);
    else
        WidgetStyle::setText(confirm, text);
}

void DialogFrame::setBusy(bool busy) const
{
    if (busy == isBusy())
        return;
    confirm->setProperty(kBusyProperty, busy);
    auto* ring = confirm->findChild<ProgressSpinner*>();
    if (!ring) {
        // Made on the first request: most dialogs never wait.
        auto* inButton = new QHBoxLayout(confirm);
        inButton->setContentsMargins(0, 0, 0, 0);
        ring = new ProgressSpinner(18, 2, confirm);
        ring->setObjectName(keyPrefix + QStringLiteral("-busy"));
        inButton->addWidget(ring, 0, Qt::AlignCenter);
    }
    if (busy) {
        // The button keeps its width without its text.
        confirm->setMinimumWidth(confirm->width());
        confirm->setProperty(kIdleTextProperty, WidgetStyle::shownText(confirm));
        WidgetStyle::setText(confirm, QString());
    } else {
        confirm->setMinimumWidth(0);
        WidgetStyle::setText(confirm, confirm->property(kIdleTextProperty).toString());
    }
    confirm->setEnabled(!busy);
    ring->setVisible(busy);
    if (cancel)
        cancel->setEnabled(!busy);
}

bool DialogFrame::isBusy() const
{
    return confirm->property(kBusyProperty).toBool();
}

void DialogFrame::addFoot(QWidget* foot) const
{
    FitScrollArea* scroll = nullptr;
    for (QWidget* up = content->parentWidget(); up && !scroll; up = up->parentWidget())
        scroll = dynamic_cast<FitScrollArea*>(up);
    auto* outer = qobject_cast<QVBoxLayout*>(confirm->window()->layout());
    if (!scroll || !outer)
        return;
    scroll->addFoot(foot);
    // Just above the row of actions, the last item of the frame's column.
    outer->insertWidget(outer->count() - 1, foot);
}

void DialogFrame::retitle(QDialog* dialog, const QString& languageCode, const QString& text) const
{
    dialog->setLayoutDirection(AppL10n::of(languageCode).layoutDirection());
    // A title on two lines reads as one in the window's frame.
    dialog->setWindowTitle(QString(text).replace(u'\n', QStringLiteral(" — ")));
    WidgetStyle::keepFont(dialog, languageCode, 14, 400);
    title->setText(text);
    WidgetStyle::keepFont(title, languageCode, 20, 800);
}

QLabel* DialogFrame::caption(const QString& languageCode, const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    WidgetStyle::keepFont(label, languageCode, 13, 700);
    return label;
}

QHBoxLayout* DialogFrame::actions(QDialog* dialog, const QString& cancelText, const char* cancelKey,
                                  const QString& okText, const char* okKey)
{
    const Actions made =
        makeActions(dialog, cancelText, QString::fromLatin1(cancelKey), okText, QString::fromLatin1(okKey), "text");
    QObject::connect(made.confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    return made.row;
}

} // namespace velmora
