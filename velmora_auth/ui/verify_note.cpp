/*
 * Draws a tinted rounded box behind a child text widget and keeps the colours of both in step with
 * the error flag and the theme. The text colour is stored in the child's palette, so applyColours
 * must run again whenever the flag, palette or style changes. The tint is stored nowhere:
 * paintEvent works it out at each paint, so those same changes need only an update() for it.
 */
#include "velmora_auth/ui/verify_note.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/bidi_text.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kRadius = 12;
// Out of 255: 0x24 is 36, about 14% opacity, so the parent's background shows through an error
// note.
constexpr int kErrorTintAlpha = 0x24;

} // namespace

VerifyNote::VerifyNote(QWidget* parent) : QWidget{parent}, m_text{new BidiText(this)}
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(m_text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    applyColours();
}

VerifyNote::~VerifyNote() = default;

QString VerifyNote::text() const
{
    return m_text->text();
}

void VerifyNote::setText(const QString& text)
{
    if (text == m_text->text())
        return;
    m_text->setText(text);
    setAccessibleName(text);
}

void VerifyNote::setError(bool error)
{
    if (error == m_error)
        return;
    m_error = error;
    applyColours();
    update();
}

void VerifyNote::applyColours()
{
    const VmColors& colors = vm(this);
    // Starts from the child's current palette, so its other roles keep their colours.
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, m_error ? colors.error : colors.text);
    palette.setColor(QPalette::Text, m_error ? colors.error : colors.text);
    m_text->setPalette(palette);
}

void VerifyNote::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QColor tint = colors.surfaceLow;
    if (m_error) {
        tint = colors.error;
        tint.setAlpha(kErrorTintAlpha);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

void VerifyNote::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // applyColours changes the child's palette, not this widget's, so it does not bring another
    // PaletteChange back here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        applyColours();
        update();
    }
}

} // namespace velmora
