#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace velmora {

// Tells whether the pointer is over a widget (or over one of its children): true when it comes,
// false when it leaves or the widget is hidden.
class HoverWatch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(HoverWatch)

public:
    // Watches `area`, which owns the watch.
    HoverWatch(QWidget* area, std::function<void(bool over)> report);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(bool over)> m_report;
};

} // namespace velmora
