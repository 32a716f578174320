#pragma once

#include "velmora_foundation/ui/icons/icon_name.h"

#include <QColor>
#include <QWidget>

class QLabel;

namespace velmora {

// The change of a figure against the previous period: an arrow for its direction and the percent
// without its sign, green when the change is good news, red when it is bad, muted when there is
// none. Whether a rise is good depends on the figure (sales: yes; commission, expenses: no).
class ChangeBadge : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ChangeBadge)

public:
    ChangeBadge(qint64 changeBp, bool upIsGood, const QString& languageCode, QWidget* parent = nullptr);

    // Shows another change in place.
    void set(qint64 changeBp, bool upIsGood, const QString& languageCode);

    IconName icon() const { return m_icon; }
    QColor color() const { return m_color; }
    // The percent as shown, isolated left to right.
    QString text() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void paint();

    qint64 m_change{0};
    bool m_upIsGood{true};
    IconName m_icon{IconName::dash};
    QColor m_color;
    QLabel* m_arrow{nullptr};
    QLabel* m_text{nullptr};
};

} // namespace velmora
