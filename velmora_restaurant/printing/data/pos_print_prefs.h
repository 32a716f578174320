#pragma once

#include <QObject>
#include <QString>

namespace velmora {

class Preferences;

// The counter's and kitchen display's automatic printing switches of this computer: the kitchen
// ticket of an order sent from the counter, the receipt after a counter payment, and the kitchen
// ticket of each ticket arriving on the kitchen display. All off until load() reads them.
class PosPrintPrefs final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PosPrintPrefs)

public:
    static constexpr const char* autoKitchenKey = "pos_auto_kitchen";
    static constexpr const char* autoReceiptKey = "pos_auto_receipt";
    static constexpr const char* kdsAutoPrintKey = "kds_auto_print";

    // Without a store the switches live in memory only until load(store) names one.
    explicit PosPrintPrefs(Preferences* store = nullptr, QObject* parent = nullptr);

    bool autoKitchen() const { return m_autoKitchen; }
    bool autoReceipt() const { return m_autoReceipt; }
    bool kdsAutoPrint() const { return m_kdsAutoPrint; }

    // Reads the three switches in order (missing: off) and notifies once. A store that cannot be
    // read, or a value that is no boolean, ends the load silently without notifying.
    void load();
    // Takes `store` for every later read and write, then loads. `store` must outlive the settings.
    void load(Preferences& store);

    // Each sets its switch, notifies, then stores it.
    void setAutoKitchen(bool value);
    void setAutoReceipt(bool value);
    void setKdsAutoPrint(bool value);

Q_SIGNALS:
    void changed();

private:
    void save(const char* key, bool value);

    Preferences* m_store{nullptr};
    bool m_autoKitchen{false};
    bool m_autoReceipt{false};
    bool m_kdsAutoPrint{false};
};

} // namespace velmora
