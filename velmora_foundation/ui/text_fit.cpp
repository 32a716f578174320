/*
 * Keeps one text's width and its last cut, so repeated questions about it are answered without
 * measuring again.
 */
#include "velmora_foundation/ui/text_fit.h"

#include <QFontMetrics>

namespace velmora {

void TextFit::measure(const QString& text, const QFont& font)
{
    if (m_advance >= 0 && text == m_text && font == m_font)
        return;
    m_text = text;
    m_font = font;
    m_advance = QFontMetrics(font).horizontalAdvance(text);
    // The kept cut belonged to the old text or font, so the next fit() has to redo it.
    m_room = -1;
}

bool TextFit::fits(const QString& text, const QFont& font, int room)
{
    measure(text, font);
    return m_advance <= room;
}

const QString& TextFit::fit(const QString& text, const QFont& font, int room)
{
    measure(text, font);
    if (room != m_room) {
        m_fitted = m_advance <= room ? m_text : QFontMetrics(m_font).elidedText(m_text, Qt::ElideRight, room);
        m_room = room;
    }
    return m_fitted;
}

} // namespace velmora
