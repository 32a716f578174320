#include "velmora_plans/ui/offer_request_page.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/l10n/offer_strings.h"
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

const QString kTag = QStringLiteral("[offers]");
constexpr int kMaxWidth = 560;

// A failure's error code when it has one (the platform's refusals).
std::optional<QString> codeOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& error) {
        return error.code();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

OfferRequestPage::OfferRequestPage(LoadCatalog loadCatalog, LoadMine loadMine, Send send, LocaleController& locale,
                                   QWidget* parent)
    : TitledPage(nullptr, parent), m_loadCatalog(std::move(loadCatalog)), m_loadMine(std::move(loadMine)),
      m_send(std::move(send)), m_locale(locale)
{
    setObjectName(QStringLiteral("offer-request"));
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(listKey);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBody(m_scroll);
    connect(&m_locale, &LocaleController::changed, this, &OfferRequestPage::rebuild);
    if (VmThemeContext* theme = VmThemeContext::active())
        connect(theme, &VmThemeContext::changed, this, &OfferRequestPage::rebuild);
    m_picking = false;
    rebuild();
    load();
}

OfferRequestPage* OfferRequestPage::forRestaurant(OnboardingApi& api, const QString& restaurantId,
                                                  LocaleController& locale)
{
    OnboardingApi* calls = &api;
    return new OfferRequestPage(
        [calls] { return calls->catalog(); }, [calls, restaurantId] { return calls->mine(restaurantId); },
        [calls, restaurantId](QString offer) { return calls->request(restaurantId, offer); }, locale);
}

void OfferRequestPage::load()
{
    launchTask(doLoad(), kTag, this);
}

QCoro::Task<> OfferRequestPage::doLoad()
{
    const QPointer<OfferRequestPage> self(this);
    m_loadFailed = false;
    rebuild();
    try {
        auto catalogLoad = m_loadCatalog();
        const OfferCatalog catalog = co_await std::move(catalogLoad);
        if (!self)
            co_return;
        auto mineLoad = m_loadMine();
        const MyOfferRequest mine = co_await std::move(mineLoad);
        if (!self)
            co_return;
        m_catalog = catalog;
        m_request = mine.request;
    } catch (...) {
        if (!self)
            co_return;
        m_loadFailed = true;
    }
    rebuild();
}

void OfferRequestPage::choose(const QString& code)
{
    m_sending = true;
    m_error.reset();
    rebuild();
    launchTask(doChoose(code), kTag, this);
}

QCoro::Task<> OfferRequestPage::doChoose(QString code)
{
    const QPointer<OfferRequestPage> self(this);
    try {
        auto sending = m_send(code);
        const OfferRequest request = co_await std::move(sending);
        if (!self)
            co_return;
        m_request = request;
        m_picking = false;
        m_sending = false;
    } catch (...) {
        const std::optional<QString> failure = codeOf(std::current_exception());
        if (!self)
            co_return;
        const OfferStrings strings = OfferStrings::of(m_locale.locale());
        m_sending = false;
        m_error = failure == u"PLANS_DISABLED" ? strings.t(u"disabled") : strings.t(u"sendError");
    }
    rebuild();
}

void OfferRequestPage::rebuild()
{
    const QString lang = m_locale.locale();
    const OfferStrings strings = OfferStrings::of(lang);
    const PlanPalette palette = planPalette(this);
    const QColor error = vm(this).error;
    setTitle(!m_request || m_picking ? strings.t(u"pickTitle") : strings.t(u"requestOffer"));

    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(page);
    column->setMaximumWidth(kMaxWidth);
    auto* list = new QVBoxLayout(column);
    list->setContentsMargins(24, 16, 24, 24);
    list->setSpacing(14);
    row->addStretch();
    row->addWidget(column, 100);
    row->addStretch();

    if (!m_catalog) {
        if (m_loadFailed) {
            list->addWidget(WidgetStyle::bidiText(column, strings.t(u"loadError"), palette.text, lang,
                                                  VmTextRole::bodyLarge, false, QString::fromLatin1(loadErrorKey)));
            auto* retry = new QPushButton(strings.t(u"retry"), column);
            retry->setObjectName(retryKey);
            retry->setProperty("vmKind", QStringLiteral("outlined"));
            connect(retry, &QPushButton::clicked, this, &OfferRequestPage::load);
            list->addWidget(retry, 0, Qt::AlignHCenter);
        } else {
            auto* spinner = new ProgressSpinner(36, 3.5, column);
            spinner->setObjectName(loadingKey);
            list->addWidget(spinner, 0, Qt::AlignHCenter);
        }
    } else if (m_catalog->active()) {
        if (!m_request || m_picking) {
            list->addWidget(WidgetStyle::bidiText(column, strings.t(u"requestOfferHelp"), palette.muted, lang,
                                                  VmTextRole::bodyMedium, false, QString::fromLatin1(helpKey)));
            list->addWidget(new OfferWelcomeView(
                *m_catalog, strings, palette, false, [this](const QString& code) { choose(code); }, column));
            if (m_request) {
                auto* cancel = new QPushButton(strings.t(u"cancel"), column);
                cancel->setObjectName(cancelKey);
                cancel->setProperty("vmKind", QStringLiteral("text"));
                connect(cancel, &QPushButton::clicked, this, [this] {
                    m_picking = false;
                    rebuild();
                });
                list->addWidget(cancel, 0, Qt::AlignHCenter);
            }
        } else {
            list->addWidget(new OfferRequestCard(
                *m_request, strings, palette, error,
                [self = QPointer<OfferRequestPage>(this)] {
                    if (!self)
                        return;
                    self->m_picking = true;
                    self->rebuild();
                },
                column));
        }
    } else {
        list->addWidget(WidgetStyle::bidiText(column, strings.t(u"disabled"), palette.muted, lang,
                                              VmTextRole::bodyLarge, false, QString::fromLatin1(disabledKey)));
    }
    if (m_sending) {
        auto* bar = new QProgressBar(column);
        bar->setObjectName(sendingKey);
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        list->addWidget(bar);
    }
    if (m_error) {
        list->addWidget(WidgetStyle::bidiText(column, *m_error, error, lang, VmTextRole::bodyMedium, false,
                                              QString::fromLatin1(errorKey)));
    }
    list->addStretch();

    // The old content may hold the button whose click brought us here: it goes afterwards.
    QWidget* old = m_scroll->takeWidget();
    if (old) {
        old->hide();
        old->deleteLater();
    }
    m_scroll->setWidget(page);
}

} // namespace velmora
