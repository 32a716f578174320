/*
 * Shows one alert strip at a time out of several, with a chip that counts the others. Strips show
 * and hide themselves inside slots; eventFilter() turns that into a raise number, and arrange()
 * works out from these numbers, the newest strip and the hold which slot is visible. A strip that
 * comes or goes, a click on the chip and the end of the hold all lead to arrange(). The features'
 * strips join later through addStrips(), which also stores the context that their callbacks need.
 */
#include "velmora_restaurant/shell/ui/home_banners.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/offline_banner.h"
#include "velmora_restaurant/shell/ui/update_banner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Whether a strip is up: it shows itself, or has never said either way (it then shows with its
// column, as any child does).
bool isUp(const QWidget* strip)
{
    // isVisible() would not do: it is false for a strip in a hidden slot, though the strip itself
    // is up. A fresh child counts as hidden without having been told so, hence the second test.
    return !strip->isHidden() || !strip->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace

HomeBanners::HomeBanners(ConnectionController& connection, UpdateController* updates, LocaleController& locale,
                         BoardHold* hold, QWidget* parent)
    : QWidget(parent), m_locale(locale), m_hold(hold)
{
    setObjectName(QStringLiteral("home-banners"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_slots = new QVBoxLayout;
    m_slots->setContentsMargins(0, 0, 0, 0);
    m_slots->setSpacing(0);
    row->addLayout(m_slots, 1);
    // The chip keeps a little room on both sides, whichever side the language puts it on.
    m_nextHolder = new QWidget(this);
    auto* holder = new QHBoxLayout(m_nextHolder);
    holder->setContentsMargins(8, 4, 8, 4);
    m_next = WidgetStyle::button("banners-next", "chip", m_nextHolder);
    holder->addWidget(m_next);
    row->addWidget(m_nextHolder, 0, Qt::AlignVCenter);
    m_nextHolder->hide();
    connect(m_next, &QPushButton::clicked, this, &HomeBanners::showNext);
    if (hold)
        connect(hold, &BoardHold::released, this, &HomeBanners::arrange);

    QWidget* slot = newSlot();
    addStrip(nullptr, new OfflineBanner(&connection, &locale, slot), slot, true);
    if (updates) {
        slot = newSlot();
        addStrip(nullptr, new UpdateBanner(updates, &locale, slot), slot, false);
    }
    followLanguageAndTheme(this, &locale, &HomeBanners::retext);
    arrange();
}

QWidget* HomeBanners::newSlot()
{
    auto* slot = new QWidget(this);
    auto* column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Hidden explicitly, so that the slot does not appear along with the column; arrange() shows
    // it when its strip is in front.
    slot->hide();
    m_slots->addWidget(slot);
    return slot;
}

void HomeBanners::addStrip(const FeatureBanner* banner, QWidget* widget, QWidget* slot, bool atOnce)
{
    slot->layout()->addWidget(widget);
    const bool up = isUp(widget);
    // A strip already up is numbered here, as the event filter is installed only afterwards and
    // would miss it. With two strips up at construction they get 1 and 2, and the second is the
    // newest; one that is down gets 0.
    m_strips.append(Strip{banner, widget, slot, up ? ++m_raises : 0, atOnce});
    if (up)
        m_newest = widget;
    widget->installEventFilter(this);
}

void HomeBanners::addStrips(HomeContext& context)
{
    // Kept for follow() and settled(), which dereference it only for strips with a banner; those
    // are added below, after it is set.
    m_context = &context;
    QList<std::pair<const FeatureBanner*, int>> byRank;
    for (const FeatureEntry& feature : homeFeatures()) {
        for (const FeatureBanner& banner : feature.banners)
            byRank.append({&banner, banner.rank});
    }
    // Stable, so equal ranks keep the features' order: ranks 20, 10, 10 put the second banner
    // first, the third next and the first last.
    std::stable_sort(byRank.begin(), byRank.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [banner, rank] : std::as_const(byRank)) {
        QWidget* slot = newSlot();
        // A maker may return null for a strip that does not apply; deleting the slot takes it out
        // of the layout too.
        if (QWidget* made = banner->make(context, slot))
            addStrip(banner, made, slot, banner->atOnce);
        else
            delete slot;
    }
    arrange();
}

void HomeBanners::follow(HomeTab current)
{
    for (const Strip& strip : std::as_const(m_strips)) {
        if (strip.banner && strip.banner->follow)
            strip.banner->follow(*m_context, strip.widget, current);
    }
}

bool HomeBanners::settled() const
{
    return std::all_of(m_strips.begin(), m_strips.end(), [this](const Strip& strip) {
        return !strip.banner || !strip.banner->settled || strip.banner->settled(*m_context);
    });
}

QWidget* HomeBanners::front() const
{
    return m_front;
}

int HomeBanners::behind() const
{
    const qsizetype up = upStrips().size();
    return static_cast<int>(m_front ? up - 1 : up);
}

void HomeBanners::showNext()
{
    const QList<const Strip*> up = upStrips();
    if (up.size() < 2)
        return;
    qsizetype at = 0;
    while (at < up.size() && up[at]->widget != m_front)
        ++at;
    // The list runs from the newest to the oldest and wraps: with raise numbers 5, 3, 1 and 3 in
    // front, 1 comes next, then 5.
    m_front = up[(at + 1) % up.size()]->widget;
    // Forgets a waiting strip, or arrange() could put it in front of the one the user just chose.
    m_newest = nullptr;
    arrange();
    emit frontChosen();
}

bool HomeBanners::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Plain Show and Hide also come when a slot or the window changes. These two tell of the
    // strip's own state, so hiding a slot does not count as its strip going down.
    if (type != QEvent::ShowToParent && type != QEvent::HideToParent)
        return false;
    for (Strip& strip : m_strips) {
        if (strip.widget != watched)
            continue;
        const bool up = isUp(strip.widget);
        // A strip shown again while up keeps its number and does not jump the order; one that went
        // down starts anew with a higher number.
        if (up && strip.raised == 0) {
            strip.raised = ++m_raises;
            m_newest = strip.widget;
        } else if (!up) {
            strip.raised = 0;
        }
        arrange();
        break;
    }
    return false;
}

QList<const HomeBanners::Strip*> HomeBanners::upStrips() const
{
    // The pointers lead into m_strips and hold only until a strip is added.
    QList<const Strip*> up;
    for (const Strip& strip : m_strips) {
        if (strip.raised > 0)
            up.append(&strip);
    }
    std::sort(up.begin(), up.end(), [](const Strip* a, const Strip* b) { return a->raised > b->raised; });
    return up;
}

void HomeBanners::arrange()
{
    // Showing a slot may make a strip tell of itself again.
    if (m_arranging)
        return;
    m_arranging = true;
    const bool held = m_hold && m_hold->isPointed();
    const QList<const Strip*> up = upStrips();
    const auto isUpNow = [&up](const QWidget* widget) {
        return widget &&
               std::any_of(up.begin(), up.end(), [widget](const Strip* strip) { return strip->widget == widget; });
    };
    if (!isUpNow(m_newest))
        m_newest = nullptr;
    // A strip that went gives its place to the newest of the others at once; one that came takes
    // the front only while nobody points at the home.
    if (!isUpNow(m_front))
        m_front = nullptr;
    // What says the restaurant cannot receive orders is not held.
    const bool atOnce = m_newest && std::any_of(up.begin(), up.end(), [this](const Strip* strip) {
                            return strip->widget == m_newest && strip->atOnce;
                        });
    bool whole = false;
    // With A in front under the pointer, a new B stays in m_newest and is merely counted; when the
    // hold ends, arrange() runs again and B takes the front. An empty front or an at-once strip
    // does not wait.
    if (m_newest && (!held || !m_front || atOnce)) {
        whole = held && atOnce;
        m_front = m_newest;
        m_newest = nullptr;
    }
    if (held && m_newest && m_hold)
        m_hold->noteWaiting();
    if (!m_front && !up.isEmpty())
        m_front = up.first()->widget;
    // Slots are switched, not strips: hiding a strip would overwrite its own word on whether it is
    // up.
    for (const Strip& strip : std::as_const(m_strips))
        strip.slot->setVisible(strip.widget == m_front);
    // The chip narrows the strip in front when it appears: not under a pointer.
    const qsizetype others = up.size() - (m_front ? 1 : 0);
    // Under a hold a chip already there stays while others remain, but a hidden one waits for the
    // release. With no others left it goes at once.
    m_nextHolder->setVisible(others > 0 && (!held || !m_nextHolder->isHidden()));
    retext();
    m_arranging = false;
    // Sent after m_arranging is cleared, so a listener whose reaction leads back to arrange() is
    // not turned away.
    if (whole)
        emit wholeNeeded();
}

void HomeBanners::retext()
{
    const QString language = m_locale.locale();
    const int others = behind();
    // Isolated so that the digits keep their direction inside a right-to-left sentence.
    const QString count = ltrIsolate(QString::number(others));
    WidgetStyle::setText(m_next, signedFigure(others, QString::number(others)));
    const QString told = shell_texts::otherAlerts.fill(language, {{QStringLiteral("n"), count}});
    WidgetStyle::setToolTip(m_next, told);
    m_next->setAccessibleName(told);
}

} // namespace velmora
