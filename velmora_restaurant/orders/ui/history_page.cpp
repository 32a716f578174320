/*
 * Shows past orders with their search, status and day filters, all of them read from and written
 * to the HistoryController. A user action only calls the controller; its changed signal then leads
 * to rebuild(), which refreshes the filter widgets in place and makes the list anew. The widgets
 * therefore follow the controller's state instead of keeping their own. Picking a day runs as a
 * coroutine that waits for a dialog, during which the page or the controller may go away.
 */
#include "velmora_restaurant/orders/ui/history_page.h"

#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"
#include "velmora_restaurant/orders/l10n/history_texts.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/state/history_controller.h"
#include "velmora_restaurant/orders/ui/history_tile.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

// One chip is made for each entry, in this order, and rebuild() finds a chip's status by its index
// here.
constexpr std::array<OrderStatus, 3> kFinalStatuses{OrderStatus::completed, OrderStatus::rejected,
                                                    OrderStatus::cancelled};

QFont fontOf(const QString& code, VmTextRole role)
{
    const VmScript script = scriptOf(code);
    return VmFonts::font(VmTextSpec::of(script, role), script);
}

QLabel* centred(const QString& text, const char* key, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(key));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// m_clock is a reference, so a clock passed in must outlive the page. The controller and the
// locale are held by QPointer and read as null once destroyed.
HistoryPage::HistoryPage(HistoryController& history, OpenOrder openOrder, LocaleController* locale,
                         std::chrono::milliseconds searchDelay, const Clock* clock, QWidget* parent)
    : QWidget{parent}, m_history{&history},
      m_openOrder{std::move(openOrder)}, m_locale{locale}, m_clock{clock ? *clock : Clock::system()}
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 0);
    layout->setSpacing(10);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QString::fromLatin1(searchKey));
    // Order numbers read left to right, so the field keeps that direction even when rebuild()
    // turns the page right to left.
    m_search->setLayoutDirection(Qt::LeftToRight);
    m_search->setInputMethodHints(Qt::ImhDigitsOnly);
    m_search->setClearButtonEnabled(true);
    m_searchIcon = m_search->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_searchWait = new QTimer(this);
    m_searchWait->setSingleShot(true);
    m_searchWait->setInterval(searchDelay);
    // Each edit starts the single-shot timer over, so typing three digits in quick succession
    // sends one search, with the text as it stands when the timer fires. textEdited is not emitted
    // for changes made with clear() or setText().
    connect(m_search, &QLineEdit::textEdited, m_searchWait, qOverload<>(&QTimer::start));
    connect(m_searchWait, &QTimer::timeout, this, [this] {
        if (m_history)
            m_history->search(m_search->text());
    });
    layout->addWidget(m_search);

    auto* filterRow = new QWidget(this);
    auto* filters = new FlowLayout(filterRow, 8, 8);
    filters->setRowAlignment(Qt::AlignTop);
    for (const OrderStatus status : kFinalStatuses) {
        auto* chip = new VmChipButton(this);
        chip->setObjectName(QString::fromLatin1(statusKeyPrefix) + toCode(status));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        // The click has already flipped the chip's own check mark; rebuild() sets it again from
        // the controller's statuses. It listens to clicked, which setChecked() does not emit, so
        // that refresh cannot toggle the filter back.
        connect(chip, &QPushButton::clicked, this, [this, status] {
            if (m_history)
                m_history->toggleStatus(status);
        });
        filters->addWidget(chip);
        m_statusChips.append(chip);
    }
    const auto dateButton = [this](const char* key) {
        auto* button = new VmTextButton(this);
        button->setObjectName(QString::fromLatin1(key));
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(18, 18));
        return button;
    };
    m_from = dateButton(fromKey);
    m_to = dateButton(toKey);
    connect(m_from, &QPushButton::clicked, this, [this] { pick(End::from); });
    connect(m_to, &QPushButton::clicked, this, [this] { pick(End::to); });
    m_clear = dateButton(clearKey);
    connect(m_clear, &QPushButton::clicked, this, &HistoryPage::clearFilters);
    filters->addWidget(m_from);
    filters->addWidget(m_to);
    filters->addWidget(m_clear);
    layout->addWidget(filterRow);

    m_count = new QLabel(this);
    m_count->setObjectName(QString::fromLatin1(countKey));
    layout->addWidget(m_count);

    auto* scroll = fittedScroll(this, Qt::ScrollBarAsNeeded);
    m_listLayout = scrolledColumn(scroll, QMargins(0, 0, 0, 16), 8);
    m_list = m_listLayout->parentWidget();
    layout->addWidget(scroll, 1);

    // Connected before load(), so that no change signalled while loading starts is missed. The
    // rebuild() in between fills in the texts and icons, which the constructor leaves empty.
    connect(&history, &HistoryController::changed, this, &HistoryPage::rebuild);
    if (locale)
        connect(locale, &LocaleController::changed, this, &HistoryPage::rebuild);
    rebuild();
    history.load();
}

HistoryPage::~HistoryPage() = default;

QString HistoryPage::title(const QString& languageCode)
{
    return history_texts::title.pick(languageCode);
}

QString HistoryPage::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

// Brings every text, icon and filter widget in line with the controller and the language. The
// search text is left alone, so a rebuild in the middle of typing loses nothing.
void HistoryPage::rebuild()
{
    if (!m_history)
        return;
    const QString code = language();
    const VmColors& colors = vm(this);
    const AppL10n& l10n = AppL10n::of(code);
    setLayoutDirection(l10n.layoutDirection());

    m_search->setPlaceholderText(history_texts::searchHint.pick(code));
    m_searchIcon->setIcon(Icons::icon(IconName::search, colors.textMuted));

    for (qsizetype i = 0; i < m_statusChips.size(); ++i) {
        const OrderStatus status = kFinalStatuses[size_t(i)];
        WidgetStyle::setText(m_statusChips[i], statusLabel(l10n, toCode(status)));
        m_statusChips[i]->setChecked(m_history->statuses().contains(status));
    }
    const QIcon calendar = Icons::icon(IconName::calendar, colors.link);
    m_from->setIcon(calendar);
    m_to->setIcon(calendar);
    // A chosen day replaces the button's caption; without one the button shows its prompt.
    WidgetStyle::setText(m_from, m_history->from() ? dayText(*m_history->from()) : history_texts::fromDate.pick(code));
    WidgetStyle::setText(m_to, m_history->to() ? dayText(*m_history->to()) : history_texts::toDate.pick(code));
    WidgetStyle::setText(m_clear, history_texts::clearFilters.pick(code));
    m_clear->setVisible(m_history->hasFilters());

    // The total means nothing while a load is running or after one failed, so the label is hidden
    // then.
    const bool showCount = !m_history->loading() && m_history->error() == ShopError::none;
    m_count->setVisible(showCount);
    m_count->setText(words::orders.fill(code, m_history->total()));
    m_count->setFont(fontOf(code, VmTextRole::bodySmall));
    QPalette muted = m_count->palette();
    muted.setColor(QPalette::WindowText, colors.textMuted);
    m_count->setPalette(muted);

    rebuildList();
}

// Expects m_history to be set, which rebuild() checks before calling. Empties the column and fills
// it with one of four states: loading, error, no orders, or the tiles.
void HistoryPage::rebuildList()
{
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        // Later, since the list may be rebuilt from a click on one of its own buttons.
        if (QWidget* widget = item->widget()) {
            // deleteLater() waits for the event loop; hidden at once, the old widget does not show
            // over the new rows until then.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QString code = language();
    const HistoryController& history = *m_history;

    // The order of the tests matters: an empty list during loading or after a failure must not be
    // shown as "no orders".
    if (history.loading()) {
        auto* spinner = new ProgressSpinner(36, 3, m_list);
        spinner->setObjectName(QString::fromLatin1(loadingKey));
        m_listLayout->addSpacing(24);
        m_listLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    } else if (history.error() != ShopError::none) {
        m_listLayout->addSpacing(24);
        m_listLayout->addWidget(centred(words::errorActionFailed.pick(code), errorKey, m_list));
    } else if (history.orders().isEmpty()) {
        m_listLayout->addSpacing(24);
        m_listLayout->addWidget(centred(history_texts::empty.pick(code), emptyKey, m_list));
    } else {
        for (const Order& order : history.orders()) {
            // The order is captured by value, so the tile opens the order it shows even if the
            // controller's list has changed since.
            const auto open = [this, order] {
                if (m_openOrder)
                    m_openOrder(this, order);
            };
            m_listLayout->addWidget(new HistoryTile(order, code, open, m_list));
        }
        // The last row is a spinner while the next page is on its way, otherwise the button asking
        // for it; with no further page there is neither.
        if (history.hasMore()) {
            if (history.loadingMore()) {
                auto* spinner = new ProgressSpinner(28, 3, m_list);
                spinner->setObjectName(QString::fromLatin1(moreLoadingKey));
                m_listLayout->addWidget(spinner, 0, Qt::AlignHCenter);
            } else {
                auto* more = new VmOutlinedButton(WidgetStyle::literal(history_texts::more.pick(code)), m_list);
                more->setObjectName(QString::fromLatin1(moreKey));
                more->setCursor(Qt::PointingHandCursor);
                connect(more, &QPushButton::clicked, this, [this] {
                    if (m_history)
                        m_history->more();
                });
                m_listLayout->addWidget(more);
            }
        }
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    m_listLayout->addStretch();
}

// Stops the timer first: a search still waiting would otherwise fire after the filters were
// cleared. Emptying the field by code does not start it again, so the controller hears of this
// once, through clearFilters().
void HistoryPage::clearFilters()
{
    m_searchWait->stop();
    m_search->clear();
    if (m_history)
        m_history->clearFilters();
}

void HistoryPage::pick(End end)
{
    launchTask(runPick(this, end), kOrdersLogTag, this);
}

// Static, with the page behind a QPointer, because the page can be destroyed while the dialog is
// open and a coroutine using `this` could not tell. Up to the co_await the page is taken to exist;
// after it, self and its controller are checked again.
QCoro::Task<> HistoryPage::runPick(QPointer<HistoryPage> self, End end)
{
    if (!self->m_history)
        co_return;
    const QString code = self->language();
    const QDate today = self->m_clock.now().toLocalTime().date();
    // The range opens on 1 January three years back and ends today: on 20 May 2025 it is 1 January
    // 2022 to 20 May 2025.
    const QDate first(today.year() - 3, 1, 1);
    const std::optional<QString>& current = end == End::from ? self->m_history->from() : self->m_history->to();
    // No day set, or one that does not parse, gives an invalid date, and the picker then opens on
    // today.
    QDate initial = current ? QDate::fromString(*current, QStringLiteral("yyyy-MM-dd")) : QDate();
    if (!initial.isValid())
        initial = today;
    auto* dialog = new DatePickerDialog(initial, first, today, words::ok.pick(code), words::cancel.pick(code), self);
    QPointer<DatePickerDialog> picker(dialog);
    auto shown = runDialog(dialog);
    const int result = co_await std::move(shown);
    // The dialog is a child of the page, so it goes with it; there is nothing left to read or
    // delete then.
    if (!picker)
        co_return;
    const QDate chosen = picker->date();
    // Released before the result is looked at, so a cancelled dialog is cleaned up as well.
    picker->deleteLater();
    if (!self || !self->m_history || result != QDialog::Accepted || !chosen.isValid())
        co_return;
    // Stored in the same form that is parsed above when the picker is next opened.
    const QString day = chosen.toString(QStringLiteral("yyyy-MM-dd"));
    HistoryController& history = *self->m_history;
    // setRange() takes both ends, so the one not picked is passed back as it stands.
    if (end == End::from)
        history.setRange(day, history.to());
    else
        history.setRange(history.from(), day);
}

} // namespace velmora
