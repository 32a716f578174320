#include "velmora_foundation/ui/dialog_frame.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/scan_burst.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The frame's margins on each side of the content column.
constexpr int kFrameSides = 48;
// Kept on the confirming button: whether it is busy, and the text it shows again after.
constexpr char kBusyProperty[] = "vmBusy";
constexpr char kIdleTextProperty[] = "vmIdleText";
// The least width the options gave the confirming button, kept through a busy spell.
constexpr char kLeastWidthProperty[] = "vmLeastWidth";

// Asks for the whole height of its wrapping content at the width it gets, so the dialog opens
// without a scroll bar; past the height of the screen, less the rest of the dialog and the system's
// title bar, the content scrolls, and the dialog's buttons stay on the screen. Once the dialog has
// shown, it no longer holds the dialog at the content's height: what is shown or added later
// scrolls in the room the dialog has, and a foot shown takes its room from the content, so the
// dialog's height, and with it the row of actions, stays where the hand found it.
class FitScrollArea : public QScrollArea
{
public:
    FitScrollArea(int contentWidth, bool screenTall, QWidget* parent)
        : QScrollArea{parent}, m_contentWidth{contentWidth}, m_screenTall{screenTall}
    {
        parent->installEventFilter(this);
        verticalScrollBar()->installEventFilter(this);
    }

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int width = qMax(viewport()->width(), m_contentWidth);
        const int asked = widget()->heightForWidth(width);
        const int height = asked >= 0 ? asked : widget()->sizeHint().height();
        if (m_screenTall && screen())
            return {width, qMax(height, screen()->availableGeometry().height() - besides() - kTitleBar)};
        return {width, height};
    }

    QSize minimumSizeHint() const override
    {
        const int room =
            screen() ? screen()->availableGeometry().height() - besides() - kTitleBar : sizeHint().height();
        // The column does not scroll sideways: a line that cannot wrap widens the dialog rather
        // than being cut at its edge.
        int least = QScrollArea::minimumSizeHint().width();
        if (widget()) {
            const int bar = verticalScrollBar()->isVisible() ? verticalScrollBar()->sizeHint().width() : 0;
            least = qMax(least, widget()->minimumSizeHint().width() + 2 * frameWidth() + bar);
        }
        return {least, qMax(0, qMin(sizeHint().height(), room))};
    }

    // A line under the content, outside its scrolling: the content leaves it room on a short screen.
    void addFoot(QWidget* foot)
    {
        m_feet.append(foot);
        foot->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == verticalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            keepBarRoom();
        // Content shown or hidden: the scrolling area asks for the new height (which the dialog
        // takes only until it has its place), and the dialog for the width of a line that cannot
        // wrap (its own least width outweighs what its layout asks for).
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            QWidget* dialog = parentWidget();
            const QMargins margins = dialog->layout() ? dialog->layout()->contentsMargins() : QMargins();
            const int needed =
                qMin(minimumSizeHint().width() + margins.left() + margins.right(), dialog->maximumWidth());
            if (dialog->minimumWidth() < needed)
                dialog->setMinimumWidth(needed);
        }
        // A foot shown, hidden or grown: the content's least height follows (besides() counts it).
        // The dialog shown or grown past the bottom of its screen (a message, a part shown): it
        // moves up, once the layout has placed it.
        if (watched == parentWidget() && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
            QMetaObject::invokeMethod(this, &FitScrollArea::keepWindowOnScreen, Qt::QueuedConnection);
        // The dialog has its place once what its opening laid out has settled.
        if (watched == parentWidget() && event->type() == QEvent::Show && !m_placed)
            QMetaObject::invokeMethod(this, &FitScrollArea::place, Qt::QueuedConnection);
        const bool foot = std::any_of(m_feet.cbegin(), m_feet.cend(),
                                      [watched](const QPointer<QWidget>& one) { return one == watched; });
        if (foot && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                     event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

    void changeEvent(QEvent* event) override
    {
        QScrollArea::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange)
            keepBarRoom();
    }

private:
    // While the scroll bar shows, the content keeps room beside it, on whichever side it is: a
    // figure set at the end of its line would otherwise touch it. The content's own margins are
    // not mirrored, so the side is chosen for the direction.
    void keepBarRoom()
    {
        QWidget* content = widget();
        if (!content)
            return;
        const int room = verticalScrollBar()->isVisible() ? kBarRoom : 0;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        content->setContentsMargins(rtl ? room : 0, 0, rtl ? 0 : room, 0);
    }

    // From now on the dialog's layout no longer sizes the dialog: what is shown or added later
    // shares the height the dialog has, the content scrolling in what the rest leaves it.
    void place()
    {
        QWidget* dialog = parentWidget();
        if (m_placed || !dialog->isVisible() || !dialog->layout())
            return;
        m_placed = true;
        dialog->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        dialog->setMinimumHeight(0);
    }

    void keepWindowOnScreen()
    {
        QWidget* dialog = parentWidget();
        const QScreen* shown = dialog->screen();
        if (!dialog->isVisible() || !shown)
            return;
        const QRect room = shown->availableGeometry();
        const int decoration = dialog->frameGeometry().height() - dialog->height();
        if (dialog->frameGeometry().height() > room.height())
            dialog->resize(dialog->width(), std::max(room.height() - decoration, dialog->minimumHeight()));
        const QRect frame = dialog->frameGeometry();
        if (frame.bottom() > room.bottom())
            dialog->move(frame.left(), std::max(room.top(), room.bottom() + 1 - frame.height()));
    }

    // The height of the dialog's other parts (the title, the actions) with its margins and gaps.
    int besides() const
    {
        const auto* outer = qobject_cast<const QBoxLayout*>(parentWidget()->layout());
        if (!outer)
            return 0;
        const QMargins margins = outer->contentsMargins();
        const int width = parentWidget()->width() - margins.left() - margins.right();
        int height = margins.top() + margins.bottom();
        for (int i = 0; i < outer->count(); ++i) {
            QLayoutItem* item = outer->itemAt(i);
            if (item->widget() == this || item->isEmpty())
                continue;
            height +=
                (item->hasHeightForWidth() && width > 0 ? item->heightForWidth(width) : item->sizeHint().height()) +
                outer->spacing();
        }
        return height;
    }

    // The system's title bar and border around the dialog's window.
    static constexpr int kTitleBar = 40;
    // What the content keeps free beside its scroll bar while the bar shows.
    static constexpr int kBarRoom = 12;
    int m_contentWidth;
    bool m_screenTall;
    bool m_placed{false};
    QList<QPointer<QWidget>> m_feet;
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
    auto* scroll = new FitScrollArea(options.contentWidth, options.screenTall, dialog);
    fitToWidth(scroll);
    frame.content = scrolledColumn(scroll, QMargins(), 10);
    outer->addWidget(scroll, 1);

    const QString confirmKey =
        options.confirmKey.isEmpty() ? keyPrefix + QStringLiteral("-confirm") : options.confirmKey;
    const Actions actions = makeActions(dialog, cancelLabel, keyPrefix + QStringLiteral("-cancel"), confirmLabel,
                                        confirmKey, options.confirmKind);
    // Save is pressed, never defaulted: Enter in a field (a reader's, ending its code) saves nothing.
    ScanBurst::keepEnterOffButtons(dialog);
    if (options.confirmMinWidth > 0) {
        actions.confirm->setMinimumWidth(options.confirmMinWidth);
        actions.confirm->setProperty(kLeastWidthProperty, options.confirmMinWidth);
    }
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

Notice::Placement DialogFrame::noticePlacement() const
{
    Notice::Placement placement;
    // The row is laid out in the dialog itself, the window the bar is placed in.
    placement.bottomMargin = [row = QPointer<QHBoxLayout>(actionRow)](int windowHeight) {
        return row ? windowHeight - row->geometry().top() + 8 : 16;
    };
    return placement;
}

void DialogFrame::setConfirmLabel(const QString& text) const
{
    if (isBusy())
        confirm->setProperty(kIdleTextProperty, text);
    else
        WidgetStyle::setText(confirm, text);
}

void DialogFrame::relabel(const QString& cancelLabel, const QString& confirmLabel) const
{
    if (cancel)
        WidgetStyle::setText(cancel, cancelLabel);
    setConfirmLabel(confirmLabel);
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
        confirm->setMinimumWidth(confirm->property(kLeastWidthProperty).toInt());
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

void DialogFrame::settleContent(QDialog* dialog) const
{
    content->invalidate();
    content->activate();
    for (QWidget* up = content->parentWidget(); up && up != dialog; up = up->parentWidget())
        up->updateGeometry();
    dialog->layout()->invalidate();
    dialog->layout()->activate();
}

void DialogFrame::scrollTo(QDialog* dialog, QWidget* widget) const
{
    settleContent(dialog);
    for (QWidget* up = content->parentWidget(); up; up = up->parentWidget()) {
        if (auto* scroll = dynamic_cast<FitScrollArea*>(up)) {
            if (scroll->widget() && scroll->widget()->isAncestorOf(widget))
                scroll->ensureWidgetVisible(widget, 0, 24);
            return;
        }
    }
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
    // A title may be a name in another script (a material, an item).
    alignToStart(title, languageCode);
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
