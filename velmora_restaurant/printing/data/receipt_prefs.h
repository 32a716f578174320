#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace velmora {

class Preferences;

// The receipt printing choices of this computer: the printer (none: ask with the print window
// each time), the paper width and whether the receipt of an accepted order prints by itself. The
// same for every restaurant and user of the machine. Starts with the defaults; load() reads the
// stored values. Setters change the value and notify first, then store it; a value that cannot
// be stored still holds for this run.
class ReceiptPrefs final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ReceiptPrefs)

public:
    static constexpr const char* autoPrintKey = "receipt_auto_print";
    static constexpr const char* widthKey = "receipt_width_mm";
    static constexpr const char* printerKey = "receipt_printer";

    static constexpr int wideMm = 80;
    static constexpr int narrowMm = 58;

    // Without a store the values live in memory only until load(store) names one.
    explicit ReceiptPrefs(Preferences* store = nullptr, QObject* parent = nullptr);

    bool autoPrint() const { return m_autoPrint; }
    // Always 80 or 58.
    int widthMm() const { return m_widthMm; }
    // Never the empty text.
    const std::optional<QString>& printer() const { return m_printer; }

    static bool isAcceptedWidth(int mm) { return mm == wideMm || mm == narrowMm; }

    // Reads the stored values in the order auto print, width, printer and notifies once. A store
    // that cannot be read, or a value of an unexpected type, ends the load silently: the values
    // read so far stay, the rest keep their current ones, and nobody is notified.
    void load();
    // Takes `store` for every later read and write, then loads. `store` must outlive the settings.
    void load(Preferences& store);

    void setAutoPrint(bool value);
    // Only 80 or 58; any other width changes nothing, notifies nobody and writes nothing.
    void setWidth(int mm);
    // The empty text counts as none, which removes the stored name.
    void setPrinter(const QString& name);

Q_SIGNALS:
    void changed();

private:
    Preferences* m_store{nullptr};
    bool m_autoPrint{false};
    int m_widthMm{wideMm};
    std::optional<QString> m_printer;
};

} // namespace velmora
