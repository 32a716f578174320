/*
 * Keeps three printing switches in memory and mirrors them to an optional preference store.
 * Loading copies the stored values into the fields one after another, while each setter changes
 * its field and leaves notifying and writing to save. Without a store, loading does nothing, but
 * the setters still work and notify.
 */
#include "velmora_restaurant/printing/data/pos_print_prefs.h"

#include "velmora_foundation/core/storage/preferences.h"

#include <optional>

namespace velmora {

namespace {

// The stored switch: false when absent, none when the value is not a boolean.
std::optional<bool> readSwitch(const Preferences& store, const char* name)
{
    const QString key = QString::fromLatin1(name);
    // Checked first, so that a missing key means off instead of ending the load as a mistyped
    // value does.
    if (!store.value(key))
        return false;
    return store.boolean(key);
}

} // namespace

PosPrintPrefs::PosPrintPrefs(Preferences* store, QObject* parent) : QObject{parent}, m_store{store} {}

void PosPrintPrefs::load(Preferences& store)
{
    m_store = &store;
    load();
}

void PosPrintPrefs::load()
{
    if (!m_store || !m_store->isAvailable())
        return;
    const auto kitchen = readSwitch(*m_store, autoKitchenKey);
    if (!kitchen)
        return;
    m_autoKitchen = *kitchen;
    const auto receipt = readSwitch(*m_store, autoReceiptKey);
    if (!receipt)
        return;
    m_autoReceipt = *receipt;
    const auto kds = readSwitch(*m_store, kdsAutoPrintKey);
    if (!kds)
        return;
    m_kdsAutoPrint = *kds;
    Q_EMIT changed();
}

void PosPrintPrefs::setAutoKitchen(bool value)
{
    m_autoKitchen = value;
    save(autoKitchenKey, value);
}

void PosPrintPrefs::setAutoReceipt(bool value)
{
    m_autoReceipt = value;
    save(autoReceiptKey, value);
}

void PosPrintPrefs::setKdsAutoPrint(bool value)
{
    m_kdsAutoPrint = value;
    save(kdsAutoPrintKey, value);
}

void PosPrintPrefs::save(const char* key, bool value)
{
    // Emitted before the write, so listeners should read the getters, not the store.
    Q_EMIT changed();
    if (m_store)
        m_store->setValue(QString::fromLatin1(key), value);
}

} // namespace velmora
