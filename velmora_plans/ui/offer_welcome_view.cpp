/*
 * Lays out the offer cards once, at construction, and turns a tap into a reported choice. A tap
 * goes through open() to the coroutine doOpen(), which waits for the details sheet and calls the
 * callback only if the offer was chosen there.
 */
#include "velmora_plans/ui/offer_welcome_view.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_plans/ui/offer_card.h"
#include "velmora_plans/ui/offer_details_sheet.h"

#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

OfferWelcomeView::OfferWelcomeView(OfferCatalog catalog, OfferStrings strings, PlanPalette palette, bool showWelcome,
                                   Choose onChoose, QWidget* parent)
    : QWidget(parent), m_catalog(std::move(catalog)), m_strings(std::move(strings)), m_palette(palette),
      m_onChoose(std::move(onChoose))
{
    setObjectName(viewKey);
    const QString lang = m_strings.languageCode();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (showWelcome) {
        column->addWidget(WidgetStyle::bidiText(this, m_strings.t(u"welcome"), m_palette.text, lang,
                                                VmTextRole::headlineSmall, true, QString::fromLatin1(welcomeKey)));
        column->addSpacing(6);
        column->addWidget(WidgetStyle::bidiText(this, m_strings.k(QStringLiteral("intro")), m_palette.muted, lang,
                                                VmTextRole::bodyMedium));
        column->addSpacing(18);
    }
    for (const OfferTerm& offer : m_catalog.ordered()) {
        auto* card = new OfferCard(offer, m_strings, m_palette, this);
        // The handler runs long after the loop, so it holds its own copy of the offer.
        connect(card, &OfferCard::tapped, this, [this, offer] { open(offer); });
        if (card->look() == OfferCard::Look::free) {
            // The free offer stands apart from the paid ones, smaller and inset.
            auto* inset = new QVBoxLayout;
            inset->setContentsMargins(24, 0, 24, 0);
            inset->addWidget(card);
            column->addLayout(inset);
        } else {
            column->addWidget(card);
        }
        // The wider gap after a basic card, 28 instead of 14, sets off what follows it.
        column->addSpacing(card->look() == OfferCard::Look::basic ? 28 : 14);
    }
}

void OfferWelcomeView::open(const OfferTerm& offer)
{
    launchTask(doOpen(offer), kPlansLogTag, this);
}

// Takes the offer by value: the coroutine's frame then owns it while the sheet is open, whatever
// becomes of the card that was tapped.
QCoro::Task<> OfferWelcomeView::doOpen(OfferTerm offer)
{
    const QPointer<OfferWelcomeView> self(this);
    auto showing = showOfferDetails(this, m_catalog, m_palette, offer, m_strings);
    const bool chosen = co_await std::move(showing);
    // The view may be destroyed during the wait, so `self` is tested before the member is read. An
    // empty callback would throw when called.
    if (!self || !chosen || !m_onChoose)
        co_return;
    m_onChoose(offer.code);
}

} // namespace velmora
