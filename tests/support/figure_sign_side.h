#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QString>

#include <optional>

namespace velmora::test {

// Where a label draws one character of its text: the columns from its left edge on that change in
// the label's picture when that character alone is swapped for another of the same kind ("-" for
// "+" and back, "×" for "÷", a digit for the next one), drawn as the screen draws it. A wider or
// narrower character moves what follows it on the line, so the label is put to the left for the
// measure: where the text starts does not change the order it is drawn in, and the left edge of the
// change is the character's. The label keeps its own text and alignment afterwards.
inline std::optional<int> drawnLeftEdge(QLabel* label, qsizetype index)
{
    const auto other = [](QChar c) {
        switch (c.unicode()) {
        case u'-':
            return QChar(u'+');
        case u'+':
            return QChar(u'-');
        case u'\u00D7':
            return QChar(u'\u00F7');
        case u'9':
            return QChar(u'0');
        default:
            return QChar(c.unicode() + 1);
        }
    };
    const QString text = label->text();
    const Qt::Alignment alignment = label->alignment();
    label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | (alignment & Qt::AlignVertical_Mask));
    QString swapped = text;
    swapped[index] = other(text.at(index));
    const QImage before = label->grab().toImage();
    label->setText(swapped);
    const QImage after = label->grab().toImage();
    label->setText(text);
    label->setAlignment(alignment);
    for (int x = 0; x < before.width(); ++x) {
        for (int y = 0; y < before.height(); ++y) {
            if (before.pixel(x, y) != after.pixel(x, y))
                return x;
        }
    }
    return std::nullopt;
}

// Whether the signed figure that starts at `signIndex` of the label's text ("-25 550", "+3", "×31")
// is drawn as a number reads: the sign left of its first digit, the first digit left of the last
// one, whatever the direction of the sentence around it.
inline bool signDrawnBeforeDigits(QLabel* label, qsizetype signIndex)
{
    const QString text = label->text();
    // The figure's digits, past any direction mark between them and the sign.
    qsizetype first = signIndex + 1;
    while (first < text.size() && text[first].category() == QChar::Other_Format)
        ++first;
    qsizetype last = first;
    for (qsizetype i = first; i < text.size() && (text[i].isDigit() || text[i] == u',' || text[i] == QChar(0x202F));
         ++i) {
        if (text[i].isDigit())
            last = i;
    }
    if (first >= text.size() || !text[first].isDigit())
        return false;
    const std::optional<int> sign = drawnLeftEdge(label, signIndex);
    const std::optional<int> start = drawnLeftEdge(label, first);
    const std::optional<int> end = drawnLeftEdge(label, last);
    return sign && start && end && *sign < *start && (last == first || *start < *end);
}

// The same for the first signed figure of a button's text ("+5 min", "Egg +30 DA"), drawn in the
// button's font and reading direction.
inline bool signDrawnBeforeDigits(const QAbstractButton* button)
{
    QLabel drawn(button->text());
    drawn.setFont(button->font());
    drawn.setLayoutDirection(button->layoutDirection());
    drawn.ensurePolished();
    drawn.resize(drawn.sizeHint());
    const qsizetype sign = drawn.text().indexOf(QRegularExpression(QStringLiteral("[-+\u2212]")));
    return sign >= 0 && signDrawnBeforeDigits(&drawn, sign);
}

} // namespace velmora::test
