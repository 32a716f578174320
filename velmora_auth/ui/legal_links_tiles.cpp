/*
 * Shows two clickable rows that open legal pages outside the application. A click joins the site
 * base, the page name and the current language into an address and hands it to the platform's
 * launcher. The rows are created once; rebuild() fills in their texts and fonts, from the
 * constructor and again on each language change. Each row paints itself: it works out its boxes
 * from left to right and mirrors them for the actual direction.
 */
#include "velmora_auth/ui/legal_links_tiles.h"

#include "plugins/url_launcher_service.h"
#include "velmora_auth/l10n/legal_texts.h"
#include "velmora_foundation/core/platform/plugins.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kRowHeight = 56;
constexpr int kLegalLinksTilesSidePadding = 16;
constexpr int kIconSize = 24;
constexpr int kEndIconSize = 18;
constexpr int kLegalLinksTilesGap = 16;

enum class RowIcon { privacy, document };

} // namespace

// One list row: the leading icon, the title and the small "opens outside" icon at the end,
// mirrored in right-to-left languages.
class LegalLinksTiles::Row : public QAbstractButton
{
public:
    // Hover tracking makes the row repaint when the pointer enters or leaves, which paintEvent()
    // needs for its highlight.
    Row(RowIcon icon, QWidget* parent) : QAbstractButton{parent}, m_icon{icon}
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // Adds up the same parts that paintEvent() lays out: 2 * 16 + 24 + 2 * 16 + 18 = 106
        // around the text, so a title 200 wide asks for 306 by 56. The two must be changed
        // together.
        const int textWidth = QFontMetrics{font()}.horizontalAdvance(WidgetStyle::shownText(this));
        return {2 * kLegalLinksTilesSidePadding + kIconSize + 2 * kLegalLinksTilesGap + textWidth + kEndIconSize,
                kRowHeight};
    }
    QSize minimumSizeHint() const override
    {
        // Leaves the text out, so a narrow window can squeeze the row down to 106; the title is
        // then elided.
        return {2 * kLegalLinksTilesSidePadding + kIconSize + 2 * kLegalLinksTilesGap + kEndIconSize, kRowHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VmColors& colors = vm(this);
        QPainter painter{this};
        if (isDown() || underMouse())
            painter.fillRect(rect(), colors.surfaceLow);
        if (m_keyboardFocus && hasFocus()) {
            painter.setPen(QPen{colors.focus, 2});
            // The pen is 2 wide and centred on its line, so the rectangle moves in by 1 to keep
            // the whole ring inside the row.
            painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }

        const QRect lead{kLegalLinksTilesSidePadding, (height() - kIconSize) / 2, kIconSize, kIconSize};
        const QRect end{width() - kLegalLinksTilesSidePadding - kEndIconSize, (height() - kEndIconSize) / 2,
                        kEndIconSize, kEndIconSize};
        // QRect::right() is the last column inside the box, hence the + 1: 39 + 1 + 16 = 56. In a
        // row 360 wide the end icon starts at 326, which leaves 326 - 16 - 56 = 254 for the text;
        // qMax keeps the width from going negative in a very narrow row.
        const int textLeft = lead.right() + 1 + kLegalLinksTilesGap;
        const QRect textBox{textLeft, 0, qMax(0, end.left() - kLegalLinksTilesGap - textLeft), height()};
        // Mirrors a box within the row for right-to-left layouts: in a row 360 wide the leading
        // icon moves from x 16 to x 320. Left-to-right boxes come back unchanged.
        const auto visual = [this](const QRect& box) { return QStyle::visualRect(layoutDirection(), rect(), box); };

        Icons::paint(painter, m_icon == RowIcon::privacy ? IconName::privacy : IconName::document, visual(lead),
                     colors.textMuted);
        Icons::paint(painter, IconName::openOutside, visual(end), colors.textMuted);
        painter.setPen(colors.text);
        painter.setFont(font());
        const QString shown =
            QFontMetrics{font()}.elidedText(WidgetStyle::shownText(this), Qt::ElideRight, textBox.width());
        painter.drawText(visual(textBox), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, shown);
    }

    // The focus ring shows where the keyboard is, not where the window put the focus on opening.
    void focusInEvent(QFocusEvent* event) override
    {
        QAbstractButton::focusInEvent(event);
        // Only Tab and Shift+Tab count as the keyboard; focus from a click or from code leaves the
        // ring off.
        m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QAbstractButton::focusOutEvent(event);
        m_keyboardFocus = false;
        update();
    }

    void changeEvent(QEvent* event) override
    {
        QAbstractButton::changeEvent(event);
        // The colours and the mirroring are worked out at paint time, so a repaint is all that a
        // change needs.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
            update();
    }

private:
    RowIcon m_icon;
    bool m_keyboardFocus{false};
};

LegalLinksTiles::LegalLinksTiles(LocaleController* locale, QWidget* parent)
    : LegalLinksTiles{locale, QString::fromLatin1(defaultSiteBase), parent}
{
}

LegalLinksTiles::LegalLinksTiles(LocaleController* locale, QString siteBase, QWidget* parent)
    : QWidget{parent}, m_locale{locale}, m_siteBase{std::move(siteBase)}
{
    m_privacy = new Row{RowIcon::privacy, this};
    m_privacy->setObjectName(QString::fromLatin1(privacyKey));
    m_terms = new Row{RowIcon::document, this};
    m_terms->setObjectName(QString::fromLatin1(termsKey));
    connect(m_privacy, &QAbstractButton::clicked, this, [this] { open(u"privacy"); });
    connect(m_terms, &QAbstractButton::clicked, this, [this] { open(u"terms"); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_privacy);
    layout->addWidget(m_terms);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Without a locale there is nothing to follow, and the single rebuild() below settles the
    // texts for good.
    if (locale)
        connect(locale, &LocaleController::changed, this, &LegalLinksTiles::rebuild);
    // The rows have no text until this call.
    rebuild();
}

LegalLinksTiles::~LegalLinksTiles() = default;

QString LegalLinksTiles::legalUrl(QStringView siteBase, QStringView page, QStringView languageCode)
{
    // Trimming works on a view and leaves the caller's string alone. For example "site//", "terms"
    // and "fr" give "site/terms?lang=fr", with a single slash however many the base ended in.
    QStringView base = siteBase;
    while (base.endsWith(u'/'))
        base.chop(1);
    QString url = base.toString();
    url.append(u'/').append(page).append(u"?lang=").append(languageCode);
    return url;
}

QString LegalLinksTiles::legalUrl(QStringView page, QStringView languageCode) const
{
    return legalUrl(m_siteBase, page, languageCode);
}

void LegalLinksTiles::launch(const QString& url)
{
    if (UrlLauncherService* launcher = Plugins::urlLauncher())
        launcher->launch(QUrl{url});
}

QString LegalLinksTiles::language() const
{
    // The interface language is always one of "ar", "fr" and "en"; without one the rows read Arabic.
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

void LegalLinksTiles::rebuild()
{
    const QString code = language();
    const VmScript script = scriptOf(code);
    const QFont font = VmFonts::font(VmTextSpec::of(script, VmTextRole::bodyLarge), script);
    WidgetStyle::setText(m_privacy, legal_texts::privacy.pick(code));
    WidgetStyle::setText(m_terms, legal_texts::terms.pick(code));
    for (Row* row : {m_privacy, m_terms}) {
        row->setFont(font);
        // The size hint depends on the text and the font, so the layout is told to ask for it
        // again.
        row->updateGeometry();
    }
}

void LegalLinksTiles::open(QStringView page)
{
    // The language is read at the click, so the page matches the interface as it is then.
    launch(legalUrl(page, language()));
}

} // namespace velmora
