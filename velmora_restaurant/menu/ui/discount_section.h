#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace velmora {

class ChoiceChips;
class Clock;
class DraftTextField;
class WindowsEditor;
struct ItemDraft;

// The item's discount: none, permanent, or for a period of days, optionally narrowed to time
// windows. The percent, the days and the windows stay in the draft whatever the kind; each kind
// shows what it uses.
class DiscountSection : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DiscountSection)

public:
    static constexpr const char* kindKey = "discount-kind";
    static constexpr const char* percentKey = "discount-percent";
    static constexpr const char* fromKey = "discount-from";
    static constexpr const char* untilKey = "discount-until";
    static constexpr const char* unreadableKey = "discount-unreadable";
    // The longest a period can reach ahead: 730 days.
    static constexpr qint64 horizonSeconds = 63072000;

    // `clock` gives today for the date pickers.
    DiscountSection(ItemDraft& draft, const Clock& clock, QWidget* parent = nullptr);

    // `unreadable`: the item's stored discount could not be read and is dropped.
    void refresh(const QString& languageCode, bool enabled, bool unreadable);

signals:
    void changed();

private:
    QCoro::Task<> pickDate(bool first);

    ItemDraft& m_draft;
    const Clock& m_clock;
    QString m_language;
    QLabel* m_heading{nullptr};
    QLabel* m_unreadable{nullptr};
    ChoiceChips* m_kind{nullptr};
    DraftTextField* m_percent{nullptr};
    QWidget* m_timed{nullptr};
    QPushButton* m_from{nullptr};
    QPushButton* m_until{nullptr};
    QLabel* m_hint{nullptr};
    WindowsEditor* m_windows{nullptr};
};

} // namespace velmora
