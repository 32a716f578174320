/*
 * Turns the stored snapshot into widgets, made afresh on a change instead of updated in place. A
 * snapshot from the channel, a new amount language and a theme change all end in rebuild(), which
 * sets the direction, discards the old content and lets the stage choose idle(), cart() or paid().
 * Those three read m_shown, m_amountLanguage and the theme's colours, and return a widget without
 * a parent that rebuild() hands to the page's layout. Nothing is computed here: totals, discount
 * and change are shown as the snapshot brings them.
 */
#include "velmora_restaurant/counter/ui/customer_display_page.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/display_channel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The new label has no parent yet, so `on` lends its device pixel ratio: the pixmap is drawn for
// the screen the page is on. The label belongs to nobody until the caller puts it in a layout.
QLabel* iconLabel(IconName name, const QColor& color, int size, const QWidget* on)
{
    auto* icon = new QLabel;
    icon->setPixmap(Icons::pixmap(name, color, size, on->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

// Colour and language are fixed into the label as it is made, which is why a theme or language
// change needs new labels. The label has no parent: the layout it joins gives it one, and a row's
// layout does so once it is added to the list's.
QLabel* text(const QString& shown, const QString& key, const QColor& color, const QString& lang, VmTextRole role,
             int weight = 0)
{
    auto* label = new QLabel(shown);
    label->setObjectName(key);
    label->setWordWrap(true);
    WidgetStyle::setTextStyle(label, color, lang, role, weight);
    return label;
}

} // namespace

// The channel is used for the connection alone and not kept. The layout must exist before
// rebuild(), which adds the first content to it.
CustomerDisplayPage::CustomerDisplayPage(DisplayChannel& channel, DisplaySnapshot initial, QWidget* parent)
    : QWidget(parent), m_shown{std::move(initial)}
{
    setObjectName(QString::fromLatin1(testKey));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&channel, &DisplayChannel::received, this, &CustomerDisplayPage::display);
    // Without an active theme context the page still builds, but then follows no theme change.
    if (VmThemeContext* theme = VmThemeContext::active())
        connect(theme, &VmThemeContext::changed, this, &CustomerDisplayPage::rebuild);
    rebuild();
}

// The amounts' language is held apart from the snapshot's, so a new snapshot leaves it as it was.
// The same code again rebuilds nothing.
void CustomerDisplayPage::setAmountLanguage(const QString& languageCode)
{
    if (languageCode == m_amountLanguage)
        return;
    m_amountLanguage = languageCode;
    rebuild();
}

// Paints the background itself, with the colour read at each paint. The update() at the end of
// rebuild() is what brings a new theme's surface here.
void CustomerDisplayPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), vm(this).surface);
}

// The snapshot is copied whole and nothing of the earlier one is merged in, so a field the new one
// leaves empty shows as empty.
void CustomerDisplayPage::display(const DisplaySnapshot& snapshot)
{
    m_shown = snapshot;
    rebuild();
}

void CustomerDisplayPage::rebuild()
{
    // The customer reads the counter's language, whatever the program's own.
    setLayoutDirection(m_shown.lang == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    // m_content is still null on the first call, made by the constructor.
    discardLater(m_content);
    // Each case must set m_content. A further stage without its own case would leave it pointing
    // at the widget just discarded, which would then be added to the layout again.
    switch (m_shown.stage) {
    case DisplayStage::idle:
        m_content = idle();
        break;
    case DisplayStage::cart:
        m_content = cart();
        break;
    case DisplayStage::paid:
        m_content = paid();
        break;
    }
    layout()->addWidget(m_content);
    update();
}

QWidget* CustomerDisplayPage::idle()
{
    const VmColors& colors = vm(this);
    const PosStrings strings(m_shown.lang);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cd-idle"));
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(iconLabel(IconName::store, colors.accent, 96, this));
    QLabel* name = text(m_shown.restaurant, QStringLiteral("cd-restaurant"), colors.text, m_shown.lang,
                        VmTextRole::displayMedium, 800);
    name->setAlignment(Qt::AlignCenter);
    // Without a name (no counter ever published) the welcome stays centred under the icon.
    name->setVisible(!m_shown.restaurant.isEmpty());
    column->addWidget(name);
    QLabel* welcome = text(strings(u"cd_welcome"), QStringLiteral("cd-welcome"), colors.textMuted, m_shown.lang,
                           VmTextRole::headlineSmall);
    welcome->setAlignment(Qt::AlignCenter);
    column->addWidget(welcome);
    column->addStretch(1);
    return page;
}

// Three bands: the header and the totals keep their height, and the list between them takes the
// rest and scrolls. The amounts are written in m_amountLanguage, the words in the snapshot's
// language.
QWidget* CustomerDisplayPage::cart()
{
    const VmColors& colors = vm(this);
    const PosStrings strings(m_shown.lang);
    const QString& lang = m_shown.lang;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cd-cart"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header =
        text(m_shown.restaurant, QStringLiteral("cd-header"), colors.onAccent, lang, VmTextRole::headlineSmall, 800);
    WidgetStyle::setFill(header, colors.accent, 0);
    header->setContentsMargins(24, 18, 24, 18);
    column->addWidget(header);

    auto* scroll = fittedScroll(nullptr, Qt::ScrollBarAsNeeded);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(24, 12, 24, 12);
    rows->setSpacing(10);
    // The row's index goes into the object names, so two lines of the same dish still have names
    // of their own.
    for (qsizetype i = 0; i < m_shown.lines.size(); ++i) {
        const DisplayLine& line = m_shown.lines[i];
        auto* row = new QHBoxLayout;
        row->setSpacing(14);
        // The isolate covers the number alone, which keeps it a left-to-right run of its own on a
        // right-to-left page.
        row->addWidget(text(ltrIsolate(QString::number(line.quantity)) + QStringLiteral("×"),
                            QStringLiteral("cd-qty-%1").arg(i), colors.text, lang, VmTextRole::titleLarge, 800));
        QLabel* name = text(line.name, QStringLiteral("cd-name-%1").arg(i), colors.text, lang, VmTextRole::titleLarge);
        // Caps a long name at two lines and 4 pixels: with a line spacing of 30 the label gets at
        // most 64. The height comes from the label's own font, so it must be measured after text()
        // has styled it.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
        row->addWidget(name, 1);
        row->addWidget(text(money(m_amountLanguage, line.totalMinor), QStringLiteral("cd-amount-%1").arg(i),
                            colors.text, lang, VmTextRole::titleLarge, 600));
        rows->addLayout(row);
    }
    // Takes the spare height, so a short cart stays at the top instead of spreading its rows over
    // the list.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    auto* foot = new QWidget;
    // A plain QWidget does not fill its background unless told to; the palette below gives the
    // colour for it.
    foot->setAutoFillBackground(true);
    QPalette palette = foot->palette();
    palette.setColor(QPalette::Window, colors.surfaceLow);
    foot->setPalette(palette);
    auto* totals = new QVBoxLayout(foot);
    totals->setContentsMargins(24, 16, 24, 16);
    // The discount comes as a positive number and is negated for display: 500 minor units are
    // formatted as -500. At 0 the row is left out. The total below is the snapshot's own, so
    // nothing is subtracted from it here.
    if (m_shown.discountMinor > 0) {
        auto* discount = new QHBoxLayout;
        discount->addWidget(text(strings(u"cd_discount"), QStringLiteral("cd-discount-label"), colors.success, lang,
                                 VmTextRole::titleMedium),
                            1);
        discount->addWidget(text(money(m_amountLanguage, -m_shown.discountMinor), QStringLiteral("cd-discount"),
                                 colors.success, lang, VmTextRole::titleMedium, 700));
        totals->addLayout(discount);
    }
    auto* total = new QHBoxLayout;
    total->addWidget(text(strings(u"cd_total"), QStringLiteral("cd-total-label"), colors.text, lang,
                          VmTextRole::headlineMedium, 800),
                     1);
    total->addWidget(text(money(m_amountLanguage, m_shown.totalMinor), QStringLiteral("cd-total"), colors.text, lang,
                          VmTextRole::headlineMedium, 800));
    totals->addLayout(total);
    column->addWidget(foot);
    return page;
}

QWidget* CustomerDisplayPage::paid()
{
    const VmColors& colors = vm(this);
    const PosStrings strings(m_shown.lang);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cd-paid"));
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(iconLabel(IconName::checkCircle, colors.success, 120, this));
    QLabel* thanks = text(strings(u"cd_thanks"), QStringLiteral("cd-thanks"), colors.text, m_shown.lang,
                          VmTextRole::displayMedium, 800);
    thanks->setAlignment(Qt::AlignCenter);
    column->addWidget(thanks);
    // With no change to give, the screen ends at the thank-you. Otherwise one label holds both
    // languages: the word in the snapshot's, the amount in m_amountLanguage.
    if (m_shown.changeMinor > 0) {
        QLabel* change =
            text(strings(u"cd_change") + QStringLiteral(": ") + money(m_amountLanguage, m_shown.changeMinor),
                 QStringLiteral("cd-change"), colors.text, m_shown.lang, VmTextRole::headlineSmall, 800);
        change->setAlignment(Qt::AlignCenter);
        column->addWidget(change);
    }
    column->addStretch(1);
    return page;
}

} // namespace velmora
