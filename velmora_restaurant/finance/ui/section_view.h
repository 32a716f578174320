#pragma once

#include "velmora_foundation/ui/load_frame.h"
#include "velmora_restaurant/finance/data/report_error.h"
#include "velmora_restaurant/finance/state/finance_section.h"

#include <QString>

#include <functional>

class QGraphicsOpacityEffect;

namespace velmora {

// One part of a finance tab in its states: a spinner while its first answer is awaited, its
// content once it has data (dimmed while it reloads, kept after a failed reload), and the error
// with a Retry when nothing was ever loaded (no Retry when access is refused).
class SectionView : public LoadFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(SectionView)

public:
    // What the view shows of a part.
    struct State
    {
        bool hasData{false};
        bool loading{false};
        ReportError error{ReportError::none};
        QString refusal;
    };
    template <class Data> static State of(const FinanceSection<Data>& section)
    {
        return State{section.data.has_value(), section.loading, section.error, section.refusal};
    }

    // The error text is keyed `keyPrefix` + "-error", the button `keyPrefix` + "-retry".
    SectionView(QString keyPrefix, std::function<void()> onRetry, QWidget* parent = nullptr);

    // The part's content, kept and updated in place by its tab; shown while there is data.
    void setContent(QWidget* content);
    void show(const State& state, const QString& languageCode);

    // Whether the content is drawn dimmed (a reload runs).
    bool dimmed() const;

private:
    std::function<void()> m_onRetry;
    QGraphicsOpacityEffect* m_dim{nullptr};
};

} // namespace velmora
