#include "velmora_foundation/ui/settle_layouts.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace velmora {

namespace {

// Deeper than any screen's nesting of laid-out widgets and scrolling views: a bound against a
// layout that keeps asking for another round.
constexpr int maxRounds = 32;

// Counts the layout requests handled while it watches.
class LayoutRequestCount : public QObject
{
public:
    LayoutRequestCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~LayoutRequestCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    Q_DISABLE_COPY(LayoutRequestCount)

    int take() { return std::exchange(m_count, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++m_count;
        return false;
    }

private:
    int m_count{0};
};

} // namespace

void settleLayouts()
{
    // One pass handles only the requests made before it started: those that its layouts make are
    // left for the next.
    LayoutRequestCount handled;
    for (int round = 0; round < maxRounds; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (handled.take() == 0)
            return;
    }
}

} // namespace velmora
