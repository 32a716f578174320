#pragma once

#include "velmora_plans/ui/plan_palette.h"

#include <QWidget>

namespace velmora {

// One step of an offer request's progress: a 14-pixel circle with a 2-pixel ring, filled red when
// the step is done, and its label beneath it (also its tooltip).
class OfferStepDot : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OfferStepDot)

public:
    static constexpr int diameter = 14;

    OfferStepDot(bool done, const PlanPalette& palette, const QString& label, QWidget* parent = nullptr);

    bool isDone() const { return m_done; }
    const QString& label() const { return m_label; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_done;
    PlanPalette m_palette;
    QString m_label;
};

} // namespace velmora
