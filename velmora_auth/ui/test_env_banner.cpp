/*
 * Lays out a content widget and, above it, a strip that appears once an asynchronous probe answers
 * true. The constructor prepares strip and content first and then starts ask(), which leads to
 * showStrip() on a positive answer. The shown flag is the state the rest depends on:
 * placeChildren() and both size hints read it, and nothing sets it back. There is no QLayout, so
 * changes of size, content or hints have to reach placeChildren() explicitly.
 */
#include "velmora_auth/ui/test_env_banner.h"

#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

namespace velmora {

namespace {

// The strip's text: 12 pixels, bold, line height 1.2.
const VmTextSpec kStripText{12, 1.2, 700, std::nullopt};
// Applied on both sides, in the elision and in the text box alike: a strip 324 pixels wide leaves
// 300 for the text. The two uses must agree, or the text is cut too early or too late.
constexpr int kTestEnvBannerSidePadding = 12;

QString languageOf(const LocaleController* locale)
{
    return locale ? locale->locale() : QStringLiteral("ar");
}

} // namespace

// The coloured band: one line of centred text, cut with an ellipsis when the window is too narrow.
// For assistive technology it is one element named by its text, announced when it appears.
class TestEnvBanner::Strip : public QWidget
{
public:
    Strip(QColor background, QColor foreground, QWidget* parent)
        : QWidget{parent}, m_background{std::move(background)}, m_foreground{std::move(foreground)}
    {
        setObjectName(QString::fromLatin1(TestEnvBanner::stripKey));
        // Tells Qt not to clear the background before painting, so paintEvent() has to cover the
        // whole rectangle, which its fillRect() does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QString text() const { return m_text; }
    void setText(const QString& text, const QFont& font)
    {
        m_text = text;
        setFont(font);
        // Screen readers get the full text even when the drawn one is cut.
        setAccessibleName(text);
        update();
    }
    // The text as drawn at the current width.
    QString shownText() const
    {
        // The lower bound matters for very narrow strips: a width of 20 would give 20 - 24 = -4,
        // which becomes 0.
        return QFontMetrics{font()}.elidedText(m_text, Qt::ElideRight,
                                               qMax(0, width() - 2 * kTestEnvBannerSidePadding));
    }
    void announce()
    {
        QAccessibleEvent event{this, QAccessible::Alert};
        QAccessible::updateAccessibility(&event);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter{this};
        painter.fillRect(rect(), m_background);
        painter.setPen(m_foreground);
        painter.setFont(font());
        const QRect textBox = rect().adjusted(kTestEnvBannerSidePadding, 0, -kTestEnvBannerSidePadding, 0);
        painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, shownText());
    }

private:
    QColor m_background;
    QColor m_foreground;
    QString m_text;
};

TestEnvBanner::TestEnvBanner(Probe probe, QColor background, QColor foreground, QWidget* content,
                             LocaleController* locale, QWidget* parent)
    : QWidget{parent}, m_locale{locale}, m_strip{new Strip{std::move(background), std::move(foreground), this}},
      m_content{nullptr}
{
    m_strip->hide();
    setContent(content);
    if (locale)
        connect(locale, &LocaleController::changed, this, &TestEnvBanner::rebuild);
    rebuild();
    placeChildren();
    // Started last because a QCoro task runs at once up to its first suspension. A probe that
    // answers without waiting reaches showStrip() inside this constructor, when strip and content
    // must already be in place.
    if (probe)
        launchTask(ask(std::move(probe)), kAuthLogTag, this);
}

TestEnvBanner::~TestEnvBanner() = default;

void TestEnvBanner::setContent(QWidget* content)
{
    // Existing content is not replaced: a second widget is ignored and its ownership stays with
    // the caller. If the first content has been destroyed, the QPointer is null and new content is
    // accepted.
    if (!content || m_content)
        return;
    m_content = content;
    if (m_content->parentWidget() != this)
        m_content->setParent(this);
    // setParent() hides a widget, so content that was moved here has to be shown again.
    m_content->show();
    placeChildren();
    updateGeometry();
}

QString TestEnvBanner::stripText() const
{
    return m_strip->text();
}

QWidget* TestEnvBanner::strip() const
{
    return m_strip;
}

// Takes the larger of the content's hint and its minimum size in each direction. A hint of 400x300
// with a minimum size of 500x0 gives 500x300, or 500x324 with the strip. The strip's text adds no
// width, as it is elided instead.
QSize TestEnvBanner::sizeHint() const
{
    QSize hint = m_content ? m_content->sizeHint().expandedTo(m_content->minimumSize()) : QSize(0, 0);
    if (m_shown)
        hint.rheight() += stripHeight;
    return hint;
}

// Same sum as sizeHint() but from the content's minimum hint; both must count the strip, or the
// content would lose 24 pixels of its minimum height.
QSize TestEnvBanner::minimumSizeHint() const
{
    QSize hint = m_content ? m_content->minimumSizeHint().expandedTo(m_content->minimumSize()) : QSize(0, 0);
    if (m_shown)
        hint.rheight() += stripHeight;
    return hint;
}

bool TestEnvBanner::event(QEvent* event)
{
    // The content's size hints changed: pass it on to whoever lays the banner out.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeChildren();
    }
    return QWidget::event(event);
}

void TestEnvBanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

// The probe is taken by value and so lives in the coroutine's frame for the whole wait, not just
// for the constructor call that passed it.
QCoro::Task<> TestEnvBanner::ask(Probe probe)
{
    // The banner can be destroyed while the answer is awaited. This guarded pointer is a local of
    // the coroutine and is tested before any member is touched again.
    QPointer<TestEnvBanner> self{this};
    bool isTest = false;
    try {
        QCoro::Task<bool> asking = probe();
        isTest = co_await std::move(asking);
    } catch (...) {
        // An unreachable or failing server simply means no strip.
        co_return;
    }
    if (!self || !isTest)
        co_return;
    showStrip();
}

// The flag is set first because placeChildren() reads it to move the content down. The strip is
// announced after it is visible, and updateGeometry() comes last to report the 24 extra pixels to
// the parent's layout.
void TestEnvBanner::showStrip()
{
    if (m_shown)
        return;
    m_shown = true;
    placeChildren();
    m_strip->show();
    m_strip->announce();
    updateGeometry();
}

// Runs whether or not the strip is visible, so the text is already right when the strip appears.
void TestEnvBanner::rebuild()
{
    const QString language = languageOf(m_locale);
    m_strip->setText(AuthV2Strings::of(language).testEnvBanner(), VmFonts::font(kStripText, scriptOf(language)));
}

void TestEnvBanner::placeChildren()
{
    // The desktop has no top safe-area inset: the strip starts at the very top.
    const int top = m_shown ? stripHeight : 0;
    // The strip is placed even while hidden, which costs no space because the content is
    // positioned by the flag alone. In a banner 100 pixels high with the strip shown, the content
    // starts at 24 and gets 76; at a height of 20 it gets 0 rather than -4.
    m_strip->setGeometry(0, 0, width(), stripHeight);
    if (m_content)
        m_content->setGeometry(0, top, width(), qMax(0, height() - top));
}

} // namespace velmora
