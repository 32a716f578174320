#pragma once

#include <QWidget>

class QLabel;

namespace velmora {

class WindowsEditor;
struct ItemDraft;

// The hours and weekdays at which the item can be ordered; no window means always.
class AvailabilitySection : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(AvailabilitySection)

public:
    explicit AvailabilitySection(ItemDraft& draft, QWidget* parent = nullptr);

    void refresh(const QString& languageCode, bool enabled);

signals:
    void changed();

private:
    QLabel* m_heading{nullptr};
    QLabel* m_hint{nullptr};
    WindowsEditor* m_windows{nullptr};
};

} // namespace velmora
