/*
 * Holds the receipt printer, paper width and automatic printing choice in memory, backed by an
 * optional preference store. Loading fills the fields key by key and emits changed only after the
 * last one. The width can take just the two accepted values, whether it comes from the store or
 * from a setter.
 */
#include "velmora_restaurant/printing/data/receipt_prefs.h"

#include "velmora_foundation/core/storage/preferences.h"

namespace velmora {

namespace {

QString receiptPrefsKey(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

ReceiptPrefs::ReceiptPrefs(Preferences* store, QObject* parent) : QObject{parent}, m_store{store} {}

void ReceiptPrefs::load(Preferences& store)
{
    m_store = &store;
    load();
}

void ReceiptPrefs::load()
{
    if (!m_store || !m_store->isAvailable())
        return;

    // A value that is present but of another type stops the load where it stands.
    const QString autoPrint = receiptPrefsKey(autoPrintKey);
    if (m_store->value(autoPrint)) {
        const auto on = m_store->boolean(autoPrint);
        if (!on)
            return;
        m_autoPrint = *on;
    } else {
        // A missing key means off, so a choice read from an earlier store does not linger.
        m_autoPrint = false;
    }

    const QString width = receiptPrefsKey(widthKey);
    if (m_store->value(width)) {
        const auto mm = m_store->integer(width);
        if (!mm)
            return;
        // Another integer, such as 70, is skipped without ending the load; the current width
        // stays, as it does when the key is missing.
        if (*mm == wideMm || *mm == narrowMm)
            m_widthMm = int(*mm);
    }

    const QString printer = receiptPrefsKey(printerKey);
    if (m_store->value(printer)) {
        const auto name = m_store->string(printer);
        if (!name)
            return;
        // A stored empty name becomes none, which keeps printer() from ever holding the empty
        // text.
        m_printer = name->isEmpty() ? std::nullopt : name;
    } else {
        m_printer.reset();
    }

    Q_EMIT changed();
}

void ReceiptPrefs::setAutoPrint(bool value)
{
    m_autoPrint = value;
    Q_EMIT changed();
    if (m_store)
        m_store->setValue(receiptPrefsKey(autoPrintKey), value);
}

void ReceiptPrefs::setWidth(int mm)
{
    if (!isAcceptedWidth(mm))
        return;
    m_widthMm = mm;
    Q_EMIT changed();
    if (m_store)
        m_store->setValue(receiptPrefsKey(widthKey), mm);
}

void ReceiptPrefs::setPrinter(const QString& name)
{
    m_printer = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    Q_EMIT changed();
    if (!m_store)
        return;
    if (m_printer)
        m_store->setValue(receiptPrefsKey(printerKey), *m_printer);
    else
        m_store->remove(receiptPrefsKey(printerKey));
}

} // namespace velmora
