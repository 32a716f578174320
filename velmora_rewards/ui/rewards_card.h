#pragma once

#include "velmora_foundation/ui/vm_card.h"

class QLabel;
class QVBoxLayout;

namespace velmora {

struct VmColors;

// A card of the rewards page: the page's card frame, keyed `key`, holding a column of parts under
// its bold title.
class RewardsCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(RewardsCard)

protected:
    RewardsCard(const char* key, QWidget* parent);

    // The column under the title, where the card adds its parts.
    QVBoxLayout* column() const { return m_column; }
    void showTitle(const QString& text, const QString& language, const VmColors& colors);

private:
    QVBoxLayout* m_column{nullptr};
    QLabel* m_title{nullptr};
};

} // namespace velmora
