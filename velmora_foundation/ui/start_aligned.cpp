#include "velmora_foundation/ui/start_aligned.h"

#include "velmora_foundation/core/text/app_l10n.h"

#include <QEvent>
#include <QLabel>

namespace velmora {

namespace {

// Qt lays a wrapping label's text out in the text's own direction, unless told a side absolutely.
Qt::Alignment absoluteSide(bool right, Qt::Alignment vertical)
{
    return Qt::AlignAbsolute | (right ? Qt::AlignRight : Qt::AlignLeft) | vertical;
}

// Watches a label's direction and keeps its text on the side it asks for.
class ReadingSide : public QObject
{
public:
    ReadingSide(QLabel* label, bool toEnd) : QObject{label}, m_label{label}, m_toEnd{toEnd}
    {
        label->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::LayoutDirectionChange)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        m_label->setAlignment(
            absoluteSide(m_label->isRightToLeft() != m_toEnd, m_label->alignment() & Qt::AlignVertical_Mask));
    }

    QLabel* m_label;
    bool m_toEnd;
};

} // namespace

void alignToStart(QLabel* label, const QString& language)
{
    alignToStart(label, AppL10n::of(language).layoutDirection());
}

void alignToStart(QLabel* label, Qt::LayoutDirection direction)
{
    label->setAlignment(absoluteSide(direction == Qt::RightToLeft, Qt::AlignVCenter));
}

void alignToReadingSide(QLabel* label)
{
    const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return;
    new ReadingSide(label, (horizontal & Qt::AlignAbsolute) ? false : bool(horizontal & Qt::AlignTrailing));
}

} // namespace velmora
