#pragma once

#include <QFont>
#include <QString>

namespace velmora {

// One line of text cut to a room with an ellipsis, its measures kept until the text or the font
// changes: a layout tries a widget at several widths and every rebuild of a screen sets the same
// text again, while measuring a text shapes it anew each time.
class TextFit
{
public:
    // Whether `text` fits `room` pixels whole in `font`.
    bool fits(const QString& text, const QFont& font, int room);
    // `text` whole when it fits `room` pixels in `font`, else cut with an ellipsis at its end.
    const QString& fit(const QString& text, const QFont& font, int room);

private:
    void measure(const QString& text, const QFont& font);

    QString m_text;
    QFont m_font;
    int m_advance{-1};
    // The room last fitted, and the text shown there.
    int m_room{-1};
    QString m_fitted;
};

} // namespace velmora
