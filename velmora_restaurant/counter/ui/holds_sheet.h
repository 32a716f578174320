#pragma once

#include "velmora_foundation/ui/bottom_sheet.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;

namespace velmora {

class PosController;

// The held carts, each with its label, its number of lines and "Resume", which takes it back into
// the cart. It follows the controller's list of held carts.
class HoldsSheet : public BottomSheet
{
    Q_OBJECT
    Q_DISABLE_COPY(HoldsSheet)

public:
    HoldsSheet(QWidget* context, PosController& controller, const QString& languageCode);

    void rebuild();

private:
    void resume(const QString& id);

    QPointer<PosController> m_controller;
    QLabel* m_empty{nullptr};
    QVBoxLayout* m_rows{nullptr};
};

// Reloads the held carts, then opens the holds sheet over `context` (nothing opens when `context`
// went away meanwhile); completes when it closes.
QCoro::Task<> showHoldsSheet(QWidget* context, PosController& controller, QString languageCode);

} // namespace velmora
