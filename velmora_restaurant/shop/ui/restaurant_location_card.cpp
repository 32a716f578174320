#include "velmora_restaurant/shop/ui/restaurant_location_card.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/l10n/location_texts.h"
#include "velmora_restaurant/shop/ui/pick_restaurant_place.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QString kTag = QStringLiteral("[location]");
const QColor kAccent = QColor::fromRgba(0xFFD93A2B);

void setColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QFont boldOf(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

RestaurantLocationCard::RestaurantLocationCard(LocationApi& api, QString organizationId, LocaleController& locale,
                                               Changed onChanged, QWidget* parent)
    : QWidget(parent), m_api(api), m_organizationId(std::move(organizationId)), m_locale(locale),
      m_onChanged(std::move(onChanged))
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    m_icon = new QLabel(content);
    m_title = new QLabel(content);
    m_title->setFont(boldOf(m_title->font()));
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title, 1);
    column->addLayout(titleRow);

    m_progress = new QProgressBar(content);
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    column->addWidget(m_progress);

    m_errorText = new QLabel(content);
    m_errorText->setObjectName(errorKey);
    m_errorText->setWordWrap(true);
    m_retry = new QPushButton(content);
    m_retry->setObjectName(retryKey);
    m_retry->setProperty("vmKind", QStringLiteral("outlined"));
    connect(m_retry, &QPushButton::clicked, this, &RestaurantLocationCard::load);
    m_missing = new QLabel(content);
    m_missing->setObjectName(missingKey);
    m_missing->setWordWrap(true);
    m_address = new QLabel(content);
    m_address->setObjectName(addressKey);
    m_address->setWordWrap(true);
    m_address->setFont(boldOf(m_address->font()));
    m_edit = new QPushButton(content);
    m_edit->setObjectName(editKey);
    m_edit->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; }"
                                         "QPushButton:hover { background-color: %2; }")
                              .arg(kAccent.name(), kAccent.darker(110).name()));
    connect(m_edit, &QPushButton::clicked, this, &RestaurantLocationCard::edit);
    column->addWidget(m_errorText);
    column->addWidget(m_retry, 0, Qt::AlignLeading);
    column->addWidget(m_missing);
    column->addWidget(m_address);
    column->addWidget(m_edit, 0, Qt::AlignLeading);

    m_card = new VmCard(content, QMargins{16, 16, 16, 16}, std::nullopt, 1, this);
    m_card->setObjectName(cardKey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    connect(&m_locale, &LocaleController::changed, this, &RestaurantLocationCard::rebuild);
    if (VmThemeContext* theme = VmThemeContext::active())
        connect(theme, &VmThemeContext::changed, this, &RestaurantLocationCard::rebuild);
    rebuild();
}

void RestaurantLocationCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        load();
    }
}

void RestaurantLocationCard::rebuild()
{
    const QString lang = m_locale.locale();
    const VmColors& c = vm(this);
    const bool known = m_location.has_value();
    const bool missing = !m_loading && !m_error && !known;

    m_icon->setPixmap(Icons::icon(IconName::store, known ? kAccent : c.textMuted).pixmap(22, 22));
    m_title->setText(LocationTexts::title.pick(lang));
    setColor(m_title, c.text);
    m_progress->setVisible(m_loading);

    m_errorText->setVisible(!m_loading && m_error);
    m_errorText->setText(LocationTexts::readFailed.pick(lang));
    setColor(m_errorText, c.error);
    QFont small = m_errorText->font();
    small.setPixelSize(12);
    m_errorText->setFont(small);
    m_retry->setVisible(!m_loading && m_error);
    m_retry->setText(LocationTexts::retry.pick(lang));

    m_missing->setVisible(missing);
    m_missing->setText(LocationTexts::missing.pick(lang));
    setColor(m_missing, c.text);
    m_address->setVisible(!m_loading && !m_error && known);
    m_address->setText(known ? m_location->address : QString());
    // An address is often written in Latin letters: it still starts where the screen's lines start.
    m_address->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (lang == u"ar" ? Qt::AlignRight : Qt::AlignLeft));
    setColor(m_address, c.text);

    m_edit->setVisible(!m_loading && !m_error);
    m_edit->setText(known ? LocationTexts::edit.pick(lang) : LocationTexts::set.pick(lang));
    m_edit->setIcon(Icons::icon(IconName::place, Qt::white));
    m_card->setBorderColor(missing ? std::optional<QColor>(c.warning) : std::nullopt);
}

void RestaurantLocationCard::load()
{
    launchTask(doLoad(), kTag, this);
}

QCoro::Task<> RestaurantLocationCard::doLoad()
{
    const QPointer<RestaurantLocationCard> self(this);
    const int generation = ++m_generation;
    try {
        auto reading = m_api.get(m_organizationId);
        const std::optional<RestaurantLocation> location = co_await std::move(reading);
        if (!self || generation != m_generation)
            co_return;
        m_location = location;
        m_loading = false;
        m_error = false;
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        m_loading = false;
        m_error = true;
    }
    rebuild();
}

void RestaurantLocationCard::edit()
{
    launchTask(doEdit(m_location), kTag, this);
}

QCoro::Task<> RestaurantLocationCard::doEdit(std::optional<RestaurantLocation> current)
{
    const QPointer<RestaurantLocationCard> self(this);
    auto editing = editRestaurantLocation(this, m_api, m_organizationId, std::move(current), m_locale.locale());
    const std::optional<RestaurantLocation> saved = co_await std::move(editing);
    if (!self || !saved)
        co_return;
    // A read still on its way must not bring back the place from before the save.
    ++m_generation;
    m_location = saved;
    m_loading = false;
    m_error = false;
    rebuild();
    if (m_onChanged)
        m_onChanged(*saved);
}

} // namespace velmora
