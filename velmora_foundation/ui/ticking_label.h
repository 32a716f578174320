#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

#include <optional>

namespace velmora {

// A label whose text changes every second, as a countdown does. Its size hint is that of its text
// with every digit at its widest, and it never shrinks while only digits change (rounding could
// make it differ by a pixel from one text to the next), so a tick that changes digits only leaves
// the size alone: the layouts around it place nothing anew, and the tick repaints the label once.
// Given the colour of what lies behind it (its backdrop), it paints that itself and is opaque, so a
// tick repaints the label alone and none of the widgets beneath it.
class TickingLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(TickingLabel)

public:
    explicit TickingLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // `text` with every digit 0-9 replaced by the widest of them in `font`.
    static QString widestDigits(const QString& text, const QFont& font);
    // The advance of the widest of `shapes`, each followed by `suffix` and with the widest digits,
    // in `font`: the room a ticking text of those shapes takes at its longest.
    static int widestAdvance(const QStringList& shapes, const QString& suffix, const QFont& font);

    // The colour behind the label, which must be one plain colour over its whole rectangle; none
    // leaves it transparent, painted over what lies beneath.
    const std::optional<QColor>& backdrop() const { return m_backdrop; }
    void setBackdrop(std::optional<QColor> color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The largest size seen for the text's shape (its text with the widest digits, and its font),
    // and the last question asked: the layouts around the label ask again and again between ticks.
    struct Stable
    {
        QString shape;
        QSize size;
        QString askedText;
        QFont askedFont;
        QSize askedHint;
        int askedFlags{-1};
    };
    QSize stable(QSize hint, Stable& kept) const;

    mutable Stable m_hint;
    mutable Stable m_minimumHint;
    std::optional<QColor> m_backdrop;
};

} // namespace velmora
