/*
 * Shows the reviews held by the controller and keeps the widgets in step with it. The constructor
 * builds the widgets once, connects the controller's signals, draws the state already held and
 * then starts a load; later changes go through rebuild(), which rereads the controller. The cards
 * form a prefix of the controller's list: card i shows review i, and rebuildCards(), makeCards()
 * and showReply() must keep that match. LazyRows asks for more cards through makeCards() as places
 * are scrolled near. A card opens the reply dialog through openReply(), and an answered review
 * comes back through showReply(), which touches a single card.
 */
#include "velmora_restaurant/team/ui/reviews_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/plan_page_link.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/titled_page_language.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/team/domain/team_log_tag.h"
#include "velmora_restaurant/team/l10n/reviews_texts.h"
#include "velmora_restaurant/team/state/reviews_controller.h"
#include "velmora_restaurant/team/ui/reply_dialog.h"
#include "velmora_restaurant/team/ui/review_card.h"
#include "velmora_restaurant/team/ui/review_card_column.h"
#include "velmora_restaurant/team/ui/reviews_summary_card.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kCardGap = 12;

// The order here is the order of the chips. rebuild() turns the current filter into a position in
// this list, so labels and selection must both be built from it.
const QList<ReviewFilter> kFilters{ReviewFilter::all, ReviewFilter::unanswered, ReviewFilter::low};

// Only the unanswered chip carries a number: with 12 unanswered its label ends in " (12)". The
// digits are isolated as left-to-right text so that they keep their order inside a right-to-left
// label.
QString chipLabel(ReviewFilter filter, const QString& language, int unanswered)
{
    switch (filter) {
    case ReviewFilter::all:
        return reviews_texts::all.pick(language);
    case ReviewFilter::unanswered:
        return reviews_texts::unanswered.pick(language) + QStringLiteral(" (") +
               ltrIsolate(QString::number(unanswered)) + u')';
    case ReviewFilter::low:
        // Leaves the switch for the return below it, so the function ends in a return whatever the
        // value.
        break;
    }
    return reviews_texts::low.pick(language);
}

} // namespace

ReviewsPage::ReviewsPage(ReviewsController& controller, LocaleController& locale, QWidget* parent)
    : TitledPage(nullptr, parent), m_controller(controller), m_locale(locale)
{
    setObjectName(QString::fromLatin1(key));
    QVBoxLayout* column = setScrollingColumn();
    column->setSpacing(12);
    m_summary = new ReviewsSummaryCard;
    column->addWidget(m_summary);
    // The chips are replaced when the language changes; a holder of their own keeps their position
    // in the column while the old ones go and the new ones come.
    m_chipsHolder = new QWidget;
    (new QVBoxLayout(m_chipsHolder))->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chipsHolder);
    m_error = WidgetStyle::label(nullptr, errorKey);
    column->addWidget(m_error);
    m_plan = PlanPageLink::makeButton(nullptr, planKey);
    column->addWidget(m_plan, 0, Qt::AlignLeading);
    m_spinner = new ProgressSpinner(36, 3);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_empty = WidgetStyle::label(nullptr, emptyKey);
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty);
    // The column must exist before LazyRows, which is built on it, and both before the first
    // rebuild(), which uses them.
    m_cardColumn = new ReviewCardColumn(kCardGap);
    // Ten thousand reviews shown after a few "Show more" would otherwise all be cards, laid out at
    // every change: only those scrolled near are made.
    m_lazy = new LazyRows(m_cardColumn, [this](int index) { makeCards(index + 1); });
    column->addWidget(m_cardColumn);
    m_more = WidgetStyle::button(moreKey, "outlined", nullptr);
    m_more->setMinimumHeight(44);
    column->addWidget(m_more, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(m_more, &QPushButton::clicked, this,
            [this] { launchTask(m_controller.loadMore(), kTeamLogTag, &m_controller); });

    // A reply goes to its one card, while other changes redraw the page.
    connect(&m_controller, &ReviewsController::replied, this, &ReviewsPage::showReply);
    connect(&m_controller, &ReviewsController::changed, this, &ReviewsPage::rebuild);
    followLanguageAndTheme(this, &m_locale, &ReviewsPage::rebuild);
    // Draws what the controller already holds before the load starts, so a reopened page has its
    // labels and earlier reviews while it waits.
    rebuild();
    // The filter chosen last time stays.
    launchTask(m_controller.load(), kTeamLogTag, &m_controller);
}

// The pointer is guarded: it is null once a closed dialog has been deleted, and deleting null does
// nothing.
ReviewsPage::~ReviewsPage()
{
    // The dialog belongs to the window; it must not outlive the page that opened it.
    delete m_dialog;
}

void ReviewsPage::rebuild()
{
    const QString language = showInLanguage(*this, m_locale, reviews_texts::title);
    const VmColors& colors = vm(this);
    m_summary->display(m_controller.summary(), language);

    // Taken from the summary rather than counted from the loaded items, which may be just the
    // first pages.
    const int unanswered = m_controller.summary().unanswered;
    // The chips are made on the first run and again when the language differs from the one they
    // were made in. Otherwise the same chips stay and just take new labels and a new selection,
    // for instance when the unanswered count drops from 12 to 11.
    if (!m_chips || m_chipsIn != language) {
        // A rebuild can be set off from a click inside the chips, so the old ones are not deleted
        // on the spot.
        if (m_chips)
            discardLater(m_chips);
        m_chips = ChoiceChips::of<ReviewFilter>(
            kFilters, m_controller.filter(),
            [language, unanswered](const ReviewFilter& filter) { return chipLabel(filter, language, unanswered); },
            [this](const ReviewFilter& filter) { launchTask(m_controller.load(filter), kTeamLogTag, &m_controller); },
            QStringLiteral("reviews-filter"), [](const ReviewFilter& filter) { return toCode(filter); }, m_chipsHolder);
        m_chipsHolder->layout()->addWidget(m_chips);
        m_chipsIn = language;
    }
    QStringList labels;
    for (ReviewFilter filter : kFilters)
        labels << chipLabel(filter, language, unanswered);
    m_chips->setLabels(labels);
    // The selection is a position in kFilters: the unanswered filter selects chip 1.
    m_chips->setSelected(static_cast<int>(kFilters.indexOf(m_controller.filter())));

    const ReviewsError error = m_controller.error();
    const bool none = m_controller.items().isEmpty();
    WidgetStyle::setVisible(m_error, error != ReviewsError::none);
    setStyledText(m_error, reviewsErrorText(language, error), colors.error, language, VmTextRole::bodyMedium);
    PlanPageLink::follow(m_plan, error == ReviewsError::planLocked, language);
    // The spinner stands for a first load with nothing to show; when more reviews are loading
    // below existing ones, it stays hidden and the "more" button is disabled instead.
    WidgetStyle::setVisible(m_spinner, m_controller.loading() && none);
    // The empty text needs a finished load without an error. After a failed first load the list is
    // empty too, but then the error alone is shown.
    WidgetStyle::setVisible(m_empty, !m_controller.loading() && none && error == ReviewsError::none);
    setStyledText(m_empty, reviews_texts::empty.pick(language), colors.textMuted, language, VmTextRole::bodyLarge);
    rebuildCards(language);
    WidgetStyle::setVisible(m_more, m_controller.hasMore());
    WidgetStyle::setEnabled(m_more, !m_controller.loading());
    WidgetStyle::setText(m_more, reviews_texts::more.pick(language));
}

// Brings the cards in line with the list in three steps: drop the surplus from the end, redisplay
// the rest by position, then make what is missing. With 30 cards and 20 reviews, the last 10 cards
// are discarded and the first 20 redisplayed.
void ReviewsPage::rebuildCards(const QString& language)
{
    const QList<Review>& items = m_controller.items();
    // Set before any card is made, because makeCards() and showReply() read the language from
    // here.
    m_cardsIn = language;
    // The cards held are shown again with what their place holds now; only places scrolled near
    // get new cards.
    while (m_cards.size() > items.size())
        m_cardColumn->discard(m_cards.takeLast());
    // The loop above left no more cards than reviews, so items[i] exists for every card.
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_cards[i]->display(items[i], language);
    // The new count goes in before made() is read below.
    m_lazy->setCount(int(items.size()));
    // A card taken out with its answered review leaves one place fewer made than the list counts.
    makeCards(m_lazy->made());
}

// Safe to call again with the same `end`: it does nothing when enough cards exist. With 30 cards,
// 45 reviews and an `end` of 60 it makes 15 and stops at the list's end.
void ReviewsPage::makeCards(int end)
{
    const QList<Review>& items = m_controller.items();
    while (m_cards.size() < std::min<qsizetype>(end, items.size())) {
        m_cards.append(new ReviewCard([this](const Review& review) { openReply(review); }));
        m_cardColumn->append(m_cards.last());
        // The card is already in the list, so its review is at size - 1: the 31st card shows
        // items[30].
        m_cards.last()->display(items[m_cards.size() - 1], m_cardsIn);
    }
}

// Looks the review up twice by its order id: first among the cards, then among the controller's
// items, since the card still holds the review as it was before the reply.
void ReviewsPage::showReply(const QString& orderId)
{
    const auto card = std::find_if(m_cards.begin(), m_cards.end(),
                                   [&orderId](const ReviewCard* one) { return one->review().orderId == orderId; });
    // Not made yet: the next cards made show it as it is now.
    if (card == m_cards.end())
        return;
    const QList<Review>& items = m_controller.items();
    const auto held = std::find_if(items.begin(), items.end(),
                                   [&orderId](const Review& review) { return review.orderId == orderId; });
    // A review no longer held, as when it leaves the unanswered filter, takes its card with it.
    // Removing the card at its own position moves the later cards up by one, as their reviews did
    // in the list.
    if (held != items.end())
        (*card)->display(*held, m_cardsIn);
    else
        m_cardColumn->discard(m_cards.takeAt(card - m_cards.begin()));
}

void ReviewsPage::openReply(const Review& review)
{
    // One reply dialog at a time: an open one is closed before the pointer is given the new one.
    if (m_dialog)
        m_dialog->close();
    m_dialog = new ReplyDialog(m_controller, review.orderId, review.reply.value_or(QString()), review.answered(),
                               m_locale, this);
    // The dialog deletes itself when closed, and the guarded pointer then becomes null.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->open();
}

} // namespace velmora
