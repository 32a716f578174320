/*
 * Walks all the widgets below a root, compares the room each needs for its text with the room it
 * has, and returns one line for each text that falls short. The root itself is not measured. An
 * empty list means that nothing was found cut.
 */
#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace velmora::test {

// The texts shown in `root` that do not fit where they are: a label narrower or lower than its
// text, a push button whose label overflows, a widget that says it elides (property "elided").
// Each as "key: text".
inline QStringList cutTexts(const QWidget* root)
{
    QStringList cut;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root) || widget->width() <= 0 || widget->height() <= 0)
            continue;
        QString text;
        bool isCut = false;
        // The widget's own word comes first: a valid "elided" property decides even for a label or
        // a button.
        if (const QVariant elided = widget->property("elided"); elided.isValid()) {
            isCut = elided.toBool();
            text = widget->accessibleName();
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
            // A wrapped label is judged by its height at the present width. One pixel of slack is
            // left: with 20 pixels of height, a need of 21 passes and 22 is cut.
            if (label->wordWrap())
                isCut = label->heightForWidth(label->width()) > label->height() + 1;
            else
                isCut = label->minimumSizeHint().width() > label->width() + 1 ||
                        label->minimumSizeHint().height() > label->height() + 1;
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            text = button->text();
            QStyleOptionButton option;
            option.initFrom(button);
            option.rect = button->rect();
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            isCut = QFontMetrics(button->font()).horizontalAdvance(text) + icon > room.width();
        }
        if (isCut && !text.trimmed().isEmpty()) {
            QString key = widget->objectName();
            // A widget without a name borrows that of its nearest named ancestor below `root`, as
            // in "QLabel in panel"; with none, the key stays empty.
            for (const QWidget* up = widget->parentWidget(); key.isEmpty() && up && up != root;
                 up = up->parentWidget()) {
                if (!up->objectName().isEmpty())
                    key = QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" in ") +
                          up->objectName();
            }
            cut << key + QStringLiteral(": \"") + text + QLatin1Char('"');
        }
    }
    return cut;
}

} // namespace velmora::test
