/*
 * Puts the kitchen display together and redraws it from the controller's present state. Changes of
 * the controller schedule a rebuild(), while the preferences, the tabs, the grouping chip, the
 * language, the theme and a window crossing the width limit call it directly. rebuild() refreshes
 * the header and the bands, then picks one body: a message, the grouped dishes or the columns.
 * Actions started on the cards run through guard(), which reports a failure on the page, and a
 * ticker renews the waiting times while the page is visible.
 */
#include "velmora_restaurant/kitchen/ui/kitchen_page.h"

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/held_column.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/top_snack.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/kitchen/domain/grouped_item.h"
#include "velmora_restaurant/kitchen/domain/kitchen_log_tag.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/kitchen/ui/kitchen_column_view.h"
#include "velmora_restaurant/kitchen/ui/kitchen_grouped_view.h"
#include "velmora_restaurant/kitchen/ui/kitchen_header.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"
#include "velmora_restaurant/printing/ui/print_failed_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr KitchenColumn kColumns[] = {KitchenColumn::fresh, KitchenColumn::preparing, KitchenColumn::done};
// The titles are found by index. The column views, the tabs and the parts in rebuild() follow the
// same order, so a change here has to be made in all of them.
constexpr const char16_t* kColumnTitles[] = {u"col_new", u"col_preparing", u"col_done"};

QColor kitchenPageFaded(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// The new-ticket band: a tap anywhere on it clears the arrivals.
class TapBand : public QWidget
{
public:
    TapBand(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // The band has no paint code of its own; with this attribute Qt draws its background from
        // the style sheet.
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    // The bell, the text and the cross are plain labels that do not handle the mouse, so a release
    // over them passes up to the band. The cross is only a sign and has no action of its own.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

KitchenPage::KitchenPage(KitchenController& controller, PrintService* printService, PosPrintPrefs& prefs,
                         LocaleController& locale, bool canAct, bool withSettings, QWidget* parent)
    : QWidget(parent), m_controller(&controller), m_prefs(&prefs), m_locale(locale), m_ticker(controller.clock())
{
    setObjectName(QStringLiteral("kitchen-page"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new KitchenHeader(controller, prefs, withSettings, this);
    connect(m_header, &KitchenHeader::settingsRequested, this, &KitchenPage::settingsRequested);
    connect(m_header, &KitchenHeader::groupToggled, this, [this] {
        // The switch lives in the page and not in the controller, so no change signal follows and
        // the page has to redraw itself.
        m_grouped = !m_grouped;
        rebuild();
    });
    column->addWidget(m_header);
    // The print service may be null; the banner is then made without a queue.
    column->addWidget(new PrintFailedBanner(printService ? printService->queue() : nullptr, &locale, this));

    m_offline = new QLabel(this);
    m_offline->setObjectName(QStringLiteral("kds-offline"));
    m_offline->setWordWrap(true);
    m_offline->setContentsMargins(16, 10, 16, 10);
    column->addWidget(m_offline);

    KitchenController* kitchen = &controller;
    // Has no parent yet: adding it to bandColumn below moves it under bandHolder.
    m_newBand = new TapBand([kitchen] { kitchen->clearArrivals(); }, nullptr);
    m_newBand->setObjectName(QStringLiteral("kds-new-banner"));
    auto* band = new QHBoxLayout(m_newBand);
    band->setContentsMargins(16, 10, 16, 10);
    band->setSpacing(10);
    m_bell = new QLabel(m_newBand);
    m_bell->setFixedSize(22, 22);
    m_newText = new QLabel(m_newBand);
    m_newText->setObjectName(QStringLiteral("kds-new-text"));
    m_close = new QLabel(m_newBand);
    m_close->setFixedSize(18, 18);
    band->addWidget(m_bell);
    band->addWidget(m_newText, 1);
    band->addWidget(m_close);
    // The band comes and goes above the columns: while the cook points at the page it keeps the
    // room it has, so the tickets stay under the finger (the new ones ring all the same).
    m_bandHold = new BoardHold(this);
    m_bandHold->watch(this);
    auto* bandHolder = new QWidget;
    auto* bandColumn = new QVBoxLayout(bandHolder);
    bandColumn->setContentsMargins(0, 0, 0, 0);
    bandColumn->addWidget(m_newBand);
    column->addWidget(new HeldColumn(bandHolder, m_bandHold, this, HeldColumn::Closing::whenReleased));

    m_body = new QStackedWidget(this);
    m_message = new QLabel(m_body);
    m_message->setObjectName(QStringLiteral("kds-message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_message);
    m_groupedView = new KitchenGroupedView(m_body);
    m_body->addWidget(m_groupedView);
    m_board = new QWidget(m_body);
    auto* board = new QVBoxLayout(m_board);
    board->setContentsMargins(12, 8, 12, 0);
    board->setSpacing(8);
    m_tabs = new QTabBar(m_board);
    m_tabs->setObjectName(QStringLiteral("kds-tabs"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDrawBase(false);
    // The tabs start without text, as rebuild() writes their titles and counts. They are added
    // before the signal is connected: the first tab added becomes the current one, and the signal
    // would run rebuild() while the columns do not exist yet.
    for (int i = 0; i < 3; ++i)
        m_tabs->addTab(QString());
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { rebuild(); });
    board->addWidget(m_tabs, 0, Qt::AlignLeading);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    // Travels through the columns to the cards, so that a failed action is reported by the page
    // and not by the card that started it.
    const TicketCard::Guard guarded = [this](QCoro::Task<> action) { guard(std::move(action)); };
    const QString keys[] = {QStringLiteral("new"), QStringLiteral("prep"), QStringLiteral("done")};
    for (const QString& key : keys) {
        auto* view = new KitchenColumnView(key, controller, guarded, canAct, m_board);
        m_columns.append(view);
        columns->addWidget(view, 1);
    }
    board->addLayout(columns, 1);
    m_body->addWidget(m_board);
    column->addWidget(m_body, 1);

    // A cook's tap changes the controller from inside the tapped card: the page redraws on the next
    // turn of the event loop, once for however many changes came together.
    connect(&controller, &KitchenController::changed, this, &KitchenPage::scheduleRebuild);
    connect(&prefs, &PosPrintPrefs::changed, this, &KitchenPage::rebuild);
    followLanguageAndTheme(
        this, &locale, [this] { rebuild(); },
        [this] {
            // rebuild() notices a new language by comparing it with the last one, but it has
            // nothing to compare a theme with, so the theme's callback leaves this mark.
            m_restyle = true;
            rebuild();
        });
    // Comes last because it writes to the widgets made above.
    rebuild();
}

KitchenPage::~KitchenPage() = default;

bool KitchenPage::wideLayout() const
{
    // The whole window is measured, not the page, and a window exactly columnsFrom wide already
    // counts as wide.
    return window()->width() >= columnsFrom;
}

void KitchenPage::scheduleRebuild()
{
    m_nextRebuild.schedule();
}

void KitchenPage::rebuild()
{
    // Stands before every return, so a scheduled rebuild is settled even when there is nothing to
    // draw.
    m_nextRebuild.done();
    // Without the controller or the preferences there is nothing to read, and the page stays as it
    // was last drawn.
    if (!m_controller || !m_prefs)
        return;
    KitchenController& controller = *m_controller;
    const KitchenStrings strings = KitchenStrings::of(&m_locale);
    const QString& language = strings.languageCode();
    const VmColors& colors = vm(this);
    const bool restyle = m_restyle || language != m_shownLanguage;
    m_restyle = false;
    m_shownLanguage = language;

    m_header->rebuild(strings, m_grouped);

    WidgetStyle::setVisible(m_offline, !controller.online());
    if (!controller.online()) {
        WidgetStyle::setText(m_offline, strings(u"offline_banner"));
        WidgetStyle::setTextStyle(m_offline, colors.text, language, VmTextRole::bodyMedium, true);
        WidgetStyle::setFill(m_offline, kitchenPageFaded(colors.warning, 0.16), 0);
    }

    const int arrivals = controller.newArrivals();
    WidgetStyle::setVisible(m_newBand, arrivals > 0);
    if (arrivals > 0) {
        WidgetStyle::setFill(m_newBand, colors.brand, 0);
        WidgetStyle::setText(m_newText, strings(u"new_ticket") + QStringLiteral(" (") + QString::number(arrivals) +
                                            QStringLiteral(")"));
        WidgetStyle::setTextStyle(m_newText, colors.navy, language, VmTextRole::titleSmall, true);
        // Both icons are drawn for the screen's present pixel ratio, in the sizes fixed for their
        // labels: 22 for the bell and 18 for the cross.
        m_bell->setPixmap(Icons::pixmap(IconName::bellRinging, colors.navy, 22, devicePixelRatioF()));
        m_close->setPixmap(Icons::pixmap(IconName::close, colors.navy, 18, devicePixelRatioF()));
    }

    // Asks for no more tickets than a column lists, with the count kept apart from them. A column
    // can so have a count of 350 with 200 tickets, and its show() reports the other 150 under the
    // list.
    const KitchenController::ColumnPart parts[] = {
        controller.columnPart(KitchenColumn::fresh, KitchenColumnView::shownAtMost),
        controller.columnPart(KitchenColumn::preparing, KitchenColumnView::shownAtMost),
        controller.columnPart(KitchenColumn::done, KitchenColumnView::shownAtMost)};
    // Loading comes first, whatever the parts hold. The kitchen counts as empty only when all
    // three counts are zero, so finished tickets alone still bring up the board.
    if (controller.loading() || (parts[0].count == 0 && parts[1].count == 0 && parts[2].count == 0)) {
        WidgetStyle::setText(m_message, strings(controller.loading() ? u"loading" : u"kitchen_empty"));
        WidgetStyle::setTextStyle(m_message, controller.loading() ? colors.text : colors.textMuted, language,
                                  VmTextRole::bodyLarge);
        m_body->setCurrentWidget(m_message);
        return;
    }
    // Both are needed: m_grouped stays on when the controller's setting goes off, and the columns
    // then show until the setting returns.
    if (m_grouped && controller.groupSimilar()) {
        // Sums over the whole columns and not over the parts above, whose limit would leave dishes
        // out of the totals. Finished tickets are left out because nothing in them is still to be
        // made.
        m_groupedView->show(
            groupSimilar(controller.column(KitchenColumn::fresh) + controller.column(KitchenColumn::preparing),
                         language),
            strings, restyle);
        m_body->setCurrentWidget(m_groupedView);
        return;
    }
    const bool wide = wideLayout();
    // Kept for resizeEvent(), which compares it with the window's new width. It holds no value
    // until the board has been drawn once, and until then a resize redraws nothing.
    m_wideShown = wide;
    m_tabs->setVisible(!wide);
    for (int i = 0; i < 3; ++i) {
        const QString title = strings(kColumnTitles[i]);
        // All three columns are filled, even those hidden in the narrow layout. There only the
        // current tab's column is visible, and its title row is hidden because the tab already
        // carries the title and the count.
        m_columns[i]->show(parts[i].tickets, parts[i].count, title, strings, restyle);
        m_columns[i]->setTitleShown(wide);
        m_columns[i]->setVisible(wide || m_tabs->currentIndex() == i);
        const QString tab =
            WidgetStyle::literal(title + QStringLiteral(" (") + QString::number(parts[i].count) + QStringLiteral(")"));
        // A title "New" with 3 tickets gives "New (3)". The same text is not set again, which
        // spares the tab bar a new layout at each rebuild.
        if (m_tabs->tabText(i) != tab)
            m_tabs->setTabText(i, tab);
    }
    m_body->setCurrentWidget(m_board);
}

void KitchenPage::repaintWaits()
{
    // The time is noted here and not in onTick(), so the interval also starts anew when the page
    // is shown.
    m_waitsDrawnAt = m_ticker.clock().now();
    for (KitchenColumnView* view : std::as_const(m_columns))
        view->updateWaits();
}

void KitchenPage::onTick()
{
    // The time since the last drawing is measured instead of counting ticks, so a late or missed
    // tick does not lengthen the interval by itself.
    if (m_waitsDrawnAt.msecsTo(m_ticker.clock().now()) >= repaintInterval.count())
        repaintWaits();
}

void KitchenPage::guard(QCoro::Task<> action)
{
    // The task is tied to the page rather than to the card, which may be replaced while its action
    // is still running.
    launchTask(runGuarded(std::move(action)), kKitchenLogTag, this);
}

// Takes the action by value, so the coroutine keeps it alive while it waits.
QCoro::Task<> KitchenPage::runGuarded(QCoro::Task<> action)
{
    // The page may be destroyed during the wait, so this pointer is made before it and tested
    // after it, before any member is used.
    QPointer<KitchenPage> self(this);
    std::optional<ActionFailure> failure;
    bool failed = false;
    try {
        co_await std::move(action);
    } catch (const ActionFailure& error) {
        failed = true;
        // A network failure leaves `failure` empty and so ends in the same general text as any
        // other exception; the other kinds are kept, because they have a text of their own.
        if (error.kind() != ActionFailKind::network)
            failure = error;
    } catch (const std::exception&) {
        failed = true;
    }
    // A success shows nothing, and without the page there is no place left to show a failure.
    if (!failed || !self)
        co_return;
    const KitchenStrings strings = KitchenStrings::of(&m_locale);
    showTopSnack(this, failure ? actionFailText(strings, *failure) : strings(u"err_network"));
}

void KitchenPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Nothing redraws the waits while the page is hidden, so they are brought up to date at once
    // instead of at the next interval.
    repaintWaits();
    // UniqueConnection keeps a repeated show event from connecting twice, which would run onTick()
    // twice for each tick.
    connect(&m_ticker, &SecondTicker::ticked, this, &KitchenPage::onTick, Qt::UniqueConnection);
}

void KitchenPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The ticker sleeps while nothing listens.
    disconnect(&m_ticker, &SecondTicker::ticked, this, &KitchenPage::onTick);
}

void KitchenPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only a change between the wide and the narrow layout needs a rebuild; within either of them
    // the layouts follow the new size by themselves.
    if (m_wideShown && *m_wideShown != wideLayout())
        rebuild();
}

} // namespace velmora
