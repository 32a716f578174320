/*
 * Keeps one dialog frame whose middle is a stack of pages: a spinner, a sentence, and a scroll
 * made anew for each content. A derived dialog calls startContent(), fills the column it gets,
 * adds its actions and then calls showContent(), which swaps the new scroll in. showSentence()
 * puts a text there instead and drops the scroll.
 */
#include "velmora_restaurant/stock/ui/ledger_dialog.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/ui/visible_scroll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora {

LedgerDialog::LedgerDialog(QString language, const QString& key, const QString& closeKey, QWidget* parent, int width)
    : QDialog(parent), m_language(std::move(language))
{
    setObjectName(key);
    setLayoutDirection(AppL10n::of(m_language).layoutDirection());
    WidgetStyle::keepFont(this, m_language, 14, 400);
    const InvStrings strings(m_language);
    const VmColors& colors = vm(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 16);
    outer->setSpacing(12);
    m_title = new QLabel(this);
    m_title->setObjectName(key + QStringLiteral("-title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    WidgetStyle::keepFont(m_title, m_language, 20, 800);
    WidgetStyle::keepTextColor(m_title, colors.text);
    outer->addWidget(m_title);

    m_states = new QStackedWidget(this);
    auto* waiting = new QWidget(m_states);
    auto* waitingColumn = new QVBoxLayout(waiting);
    m_spinner = new ProgressSpinner(36, 3.5, waiting);
    waitingColumn->addStretch();
    waitingColumn->addWidget(m_spinner, 0, Qt::AlignCenter);
    waitingColumn->addStretch();
    // The first page added to a stack is its current one, so the spinner shows until a sentence or
    // a content is set.
    m_states->addWidget(waiting);
    // One label serves for every sentence; showSentence() gives it a new key, text and colour each
    // time.
    m_sentence = WidgetStyle::label(m_states, "ledger-failure");
    m_sentence->setAlignment(Qt::AlignCenter);
    m_sentence->setText(strings(u"err_generic"));
    WidgetStyle::setTextStyle(m_sentence, colors.error, m_language, VmTextRole::bodyLarge);
    m_states->addWidget(m_sentence);
    outer->addWidget(m_states, 1);

    m_actions = new QHBoxLayout;
    // The stretch pushes the buttons to the end of the row, where Close comes first and the added
    // actions follow it.
    m_actions->addStretch();
    QPushButton* close = WidgetStyle::button(qPrintable(closeKey), "text", this);
    WidgetStyle::setText(close, strings(u"close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_actions->addWidget(close);
    outer->addLayout(m_actions);

    // 48 is the two side margins of 24, so the content itself gets `width`: 480 makes a dialog of
    // 528.
    setMinimumWidth(width + 48);
    // Most of the screen's height: a statement is read, not glanced at.
    const int height = screen() ? qMin(screen()->availableGeometry().height() * 4 / 5, 720) : 600;
    resize(width + 48, height);
}

void LedgerDialog::setTitle(const QString& text)
{
    m_title->setText(text);
    setWindowTitle(text);
}

void LedgerDialog::showFailure()
{
    showSentence(InvStrings(m_language)(u"err_generic"), QStringLiteral("ledger-failure"), true);
}

void LedgerDialog::showSentence(const QString& text, const QString& key, bool failure)
{
    const VmColors& colors = vm(this);
    m_failed = failure;
    m_sentence->setObjectName(key);
    m_sentence->setText(text);
    WidgetStyle::setTextStyle(m_sentence, failure ? colors.error : colors.textMuted, m_language, VmTextRole::bodyLarge);
    clearActions();
    if (m_scroll) {
        // Taken out of the stack at once, though the scroll itself is discarded later, as the call
        // may come from a button inside it.
        m_states->removeWidget(m_scroll);
        discardLater(m_scroll);
    }
    m_states->setCurrentWidget(m_sentence);
}

// The old content stays on screen while the new one is filled, but its actions go now, so
// addAction() must be called after this. A content begun and never shown is deleted here.
QVBoxLayout* LedgerDialog::startContent()
{
    clearActions();
    delete m_pending;
    m_pending = new QWidget;
    QVBoxLayout* column = flushColumn(m_pending, 8);
    return column;
}

void LedgerDialog::showContent()
{
    // Nothing was begun, or it has been shown already: the page stays as it is.
    if (!m_pending)
        return;
    // Filled while out of sight, the content shows whole at once.
    auto* scroll = new VisibleScroll(m_pending.data(), m_states);
    // The widget now belongs to the scroll; left set, the pointer would make the next
    // startContent() delete what is on screen.
    m_pending = nullptr;
    m_failed = false;
    if (m_scroll) {
        m_states->removeWidget(m_scroll);
        // A click inside the old content may have led here.
        discardLater(m_scroll);
    }
    m_scroll = scroll;
    m_states->addWidget(scroll);
    m_states->setCurrentWidget(scroll);
    scroll->show();
}

QPushButton* LedgerDialog::addAction(const QString& text, const QString& key)
{
    QPushButton* button = WidgetStyle::button(qPrintable(key), nullptr, this);
    WidgetStyle::setText(button, text);
    m_actions->addWidget(button);
    // Added to a dialog already shown: shown now, not on the layout's next turn.
    button->show();
    // Remembered so that clearActions() can remove it; Close is not in this list and therefore
    // stays.
    m_extra.append(button);
    return button;
}

void LedgerDialog::clearActions()
{
    for (const QPointer<QPushButton>& button : std::as_const(m_extra)) {
        // Null when the button has been destroyed in the meantime.
        if (button)
            discardLater(button);
    }
    m_extra.clear();
}

void LedgerDialog::launch(QCoro::Task<> task)
{
    // A QCoro task can only be moved, not copied, so the caller gives it up here.
    launchTask(std::move(task), kStockLogTag, this);
}

} // namespace velmora
