#include "velmora_auth/ui/legal_links_tiles.h"

#include "plugins/url_launcher_service.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/core/platform/plugins.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr UiText kPrivacy{u"سياسة الخصوصية", u"Politique de confidentialité", u"Privacy policy"};
constexpr UiText kTerms{u"شروط الاستخدام", u"Conditions d'utilisation", u"Terms of use"};

constexpr int kRowHeight = 56;
constexpr int kSidePadding = 16;
constexpr int kIconSize = 24;
constexpr int kEndIconSize = 18;
constexpr int kGap = 16;

enum class RowIcon { privacy, document };

// Line icons drawn in a 24-unit box, so they take any colour and stay sharp at any scale.
void paintIcon(QPainter& painter, const QRectF& box, const QColor& color, const QPainterPath& path)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    QPen pen{color, 1.8};
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// A shield with a check mark: privacy.
QPainterPath shieldPath()
{
    QPainterPath path;
    path.moveTo(12, 2.5);
    path.lineTo(19.5, 5.5);
    path.lineTo(19.5, 11);
    path.cubicTo(19.5, 16, 16.2, 20, 12, 21.5);
    path.cubicTo(7.8, 20, 4.5, 16, 4.5, 11);
    path.lineTo(4.5, 5.5);
    path.closeSubpath();
    path.moveTo(8.5, 12);
    path.lineTo(11, 14.5);
    path.lineTo(15.5, 9.5);
    return path;
}

// A page with a folded corner and lines of text: a document.
QPainterPath documentPath()
{
    QPainterPath path;
    path.moveTo(6, 2.5);
    path.lineTo(14, 2.5);
    path.lineTo(18.5, 7);
    path.lineTo(18.5, 21.5);
    path.lineTo(6, 21.5);
    path.closeSubpath();
    path.moveTo(14, 2.5);
    path.lineTo(14, 7);
    path.lineTo(18.5, 7);
    for (qreal y : {12.0, 15.0, 18.0}) {
        path.moveTo(8.5, y);
        path.lineTo(16, y);
    }
    return path;
}

// A box with an arrow leaving it through its top corner: opens outside the application.
QPainterPath openOutsidePath()
{
    QPainterPath path;
    path.moveTo(11, 5);
    path.lineTo(5, 5);
    path.lineTo(5, 19);
    path.lineTo(19, 19);
    path.lineTo(19, 13);
    path.moveTo(11, 13);
    path.lineTo(19.5, 4.5);
    path.moveTo(14, 4.5);
    path.lineTo(19.5, 4.5);
    path.lineTo(19.5, 10);
    return path;
}

} // namespace

// One list row: the leading icon, the title and the small "opens outside" icon at the end,
// mirrored in right-to-left languages.
class LegalLinksTiles::Row : public QAbstractButton
{
public:
    Row(RowIcon icon, QWidget* parent) : QAbstractButton{parent}, m_icon{icon}
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const int textWidth = QFontMetrics{font()}.horizontalAdvance(text());
        return {2 * kSidePadding + kIconSize + 2 * kGap + textWidth + kEndIconSize, kRowHeight};
    }
    QSize minimumSizeHint() const override
    {
        return {2 * kSidePadding + kIconSize + 2 * kGap + kEndIconSize, kRowHeight};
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
            painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }

        const QRect lead{kSidePadding, (height() - kIconSize) / 2, kIconSize, kIconSize};
        const QRect end{width() - kSidePadding - kEndIconSize, (height() - kEndIconSize) / 2, kEndIconSize,
                        kEndIconSize};
        const int textLeft = lead.right() + 1 + kGap;
        const QRect textBox{textLeft, 0, qMax(0, end.left() - kGap - textLeft), height()};
        const auto visual = [this](const QRect& box) { return QStyle::visualRect(layoutDirection(), rect(), box); };

        paintIcon(painter, visual(lead), colors.textMuted, m_icon == RowIcon::privacy ? shieldPath() : documentPath());
        paintIcon(painter, visual(end), colors.textMuted, openOutsidePath());
        painter.setPen(colors.text);
        painter.setFont(font());
        const QString shown = QFontMetrics{font()}.elidedText(text(), Qt::ElideRight, textBox.width());
        painter.drawText(visual(textBox), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, shown);
    }

    // The focus ring shows where the keyboard is, not where the window put the focus on opening.
    void focusInEvent(QFocusEvent* event) override
    {
        QAbstractButton::focusInEvent(event);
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

    if (locale)
        connect(locale, &LocaleController::changed, this, &LegalLinksTiles::rebuild);
    rebuild();
}

LegalLinksTiles::~LegalLinksTiles() = default;

QString LegalLinksTiles::legalUrl(QStringView siteBase, QStringView page, QStringView languageCode)
{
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
    m_privacy->setText(kPrivacy.pick(code));
    m_terms->setText(kTerms.pick(code));
    for (Row* row : {m_privacy, m_terms}) {
        row->setFont(font);
        row->updateGeometry();
    }
}

void LegalLinksTiles::open(QStringView page)
{
    launch(legalUrl(page, language()));
}

} // namespace velmora
