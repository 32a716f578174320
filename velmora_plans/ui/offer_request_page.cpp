/*
 * Builds the offer request screen from the controller's state, and builds it anew whenever the
 * controller, the language or the theme changes. The constructor sets up a lasting scroll area,
 * subscribes, draws once and then starts the load; from then on rebuild() reads the controller and
 * swaps the scroll area's content as a whole. Content widgets are not updated in place, so state
 * that must survive a change belongs in the controller. Clicks go back to the controller as
 * load(), choose() or setPicking(), and the page follows when it reports a change.
 */
#include "velmora_plans/ui/offer_request_page.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/state/offer_request_controller.h"
#include "velmora_plans/ui/offer_request_card.h"
#include "velmora_plans/ui/offer_welcome_view.h"
#include "velmora_plans/ui/plan_palette.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kOfferRequestPageMaxWidth = 560;

} // namespace

OfferRequestPage::OfferRequestPage(std::unique_ptr<OfferRequestController> controller, LocaleController& locale,
                                   QWidget* parent)
    : TitledPage(nullptr, parent), m_locale(locale), m_controller(adoptChild(std::move(controller), this))
{
    setObjectName(QStringLiteral("offer-request"));
    m_scroll = fittedScroll();
    m_scroll->setObjectName(listKey);
    setBody(m_scroll);
    // Connected before load() below, so that a change reported while load() is still running
    // already reaches the page.
    connect(m_controller, &OfferRequestController::changed, this, &OfferRequestPage::rebuild);
    followLanguageAndTheme(this, &m_locale, &OfferRequestPage::rebuild);
    rebuild();
    m_controller->load();
}

// Draws one of three bodies: no catalog (spinner or load error), an active catalog (picker or
// request card), or the disabled text. The sending bar and the send error come below whichever was
// drawn.
void OfferRequestPage::rebuild()
{
    const QString lang = m_locale.locale();
    const OfferStrings strings = OfferStrings::of(lang);
    const PlanPalette palette = planPalette(this);
    const QColor error = vm(this).error;
    const OfferRequestController& state = *m_controller;
    const std::optional<OfferCatalog>& catalog = state.catalog();
    const std::optional<OfferRequest>& request = state.request();
    // Without a request the picking title also stands while loading and after a failed load, as
    // the catalog is not asked here.
    setTitle(!request || state.picking() ? strings.t(u"pickTitle") : strings.t(u"requestOffer"));

    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(page);
    column->setMaximumWidth(kOfferRequestPageMaxWidth);
    auto* list = new QVBoxLayout(column);
    list->setContentsMargins(24, 16, 24, 24);
    list->setSpacing(14);
    row->addStretch();
    // The side stretches have factor 0, so the column takes the width first and they share only
    // what its maximum leaves over: a 1000-pixel page gives 560 to the column and about 220 to
    // each side.
    row->addWidget(column, 100);
    row->addStretch();

    if (!catalog) {
        // A failed load is looked at only while there is no catalog; once there is one, it stays
        // on screen.
        if (state.loadFailed()) {
            list->addWidget(WidgetStyle::bidiText(column, strings.t(u"loadError"), palette.text, lang,
                                                  VmTextRole::bodyLarge, false, QString::fromLatin1(loadErrorKey)));
            auto* retry = new VmOutlinedButton(WidgetStyle::literal(strings.t(u"retry")), column);
            retry->setObjectName(retryKey);
            connect(retry, &QPushButton::clicked, m_controller, &OfferRequestController::load);
            list->addWidget(retry, 0, Qt::AlignHCenter);
        } else {
            auto* spinner = new ProgressSpinner(36, 3.5, column);
            spinner->setObjectName(loadingKey);
            list->addWidget(spinner, 0, Qt::AlignHCenter);
        }
    } else if (catalog->active()) {
        if (!request || state.picking()) {
            list->addWidget(WidgetStyle::bidiText(column, strings.t(u"requestOfferHelp"), palette.muted, lang,
                                                  VmTextRole::bodyMedium, false, QString::fromLatin1(helpKey)));
            list->addWidget(new OfferWelcomeView(
                *catalog, strings, palette, false,
                [controller = QPointer<OfferRequestController>(m_controller)](const QString& code) {
                    if (controller)
                        controller->choose(code);
                },
                column));
            // Cancel needs a request to go back to, so a first-time choice has no such button.
            if (request) {
                auto* cancel = new VmTextButton(WidgetStyle::literal(strings.t(u"cancel")), column);
                cancel->setObjectName(cancelKey);
                connect(cancel, &QPushButton::clicked, m_controller, [this] { m_controller->setPicking(false); });
                list->addWidget(cancel, 0, Qt::AlignHCenter);
            }
        } else {
            list->addWidget(new OfferRequestCard(
                *request, strings, palette, error,
                [controller = QPointer<OfferRequestController>(m_controller)] {
                    if (controller)
                        controller->setPicking(true);
                },
                column));
        }
    } else {
        list->addWidget(WidgetStyle::bidiText(column, strings.t(u"disabled"), palette.muted, lang,
                                              VmTextRole::bodyLarge, false, QString::fromLatin1(disabledKey)));
    }
    if (state.sending()) {
        auto* bar = new QProgressBar(column);
        bar->setObjectName(sendingKey);
        // An empty range turns the bar into Qt's busy indicator, which shows activity without a
        // percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        list->addWidget(bar);
    }
    if (state.error() != OfferRequestController::SendError::none) {
        const QString text = state.error() == OfferRequestController::SendError::disabled ? strings.t(u"disabled")
                                                                                          : strings.t(u"sendError");
        list->addWidget(WidgetStyle::bidiText(column, text, error, lang, VmTextRole::bodyMedium, false,
                                              QString::fromLatin1(errorKey)));
    }
    // Takes up the spare height, so that short content stays at the top.
    list->addStretch();

    // The old content may hold the button whose click brought us here: it goes afterwards.
    QWidget* old = m_scroll->takeWidget();
    // There is no old content on the first build. Later it must be taken out first, because
    // setWidget() deletes the widget it replaces at once, even in the middle of that widget's
    // click.
    if (old) {
        old->hide();
        old->deleteLater();
    }
    m_scroll->setWidget(page);
}

} // namespace velmora
