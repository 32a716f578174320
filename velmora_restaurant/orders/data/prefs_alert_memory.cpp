/*
 * Remembers which orders have already raised an alert and which are muted, in a list kept in
 * recording order with a hash from order id to list position beside it. open() decodes the stored
 * text into that list and hands it to the constructor, which builds the hash. markNotified() and
 * mute() change the list at once and start a zero-length timer, whose timeout writes the whole
 * list. The timer needs a running event loop; the destructor covers a change still waiting.
 */
#include "velmora_restaurant/orders/data/prefs_alert_memory.h"

#include "velmora_foundation/core/storage/preferences.h"
#include "velmora_foundation/core/tasks/clock.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace velmora {

namespace {

const QString kPrefsAlertMemoryKey = QString::fromLatin1(PrefsAlertMemory::preferenceKey);

// The entries of the stored text, with those recorded before `cutOffMs` left out. Throws
// std::runtime_error with the reason when the text is not of the expected shape.
QList<PrefsAlertMemory::Entry> decode(const QString& text, qint64 cutOffMs)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(error.errorString().toStdString());
    if (!document.isObject())
        throw std::runtime_error("not a JSON object");

    QList<PrefsAlertMemory::Entry> entries;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QJsonValue at = it.value().toObject().value(QLatin1String("at"));
        // For a value that is not an object, toObject() above gives an empty one, so the lookup
        // itself cannot fail. One bad entry rejects the whole text, not just itself.
        if (!it.value().isObject() || !at.isDouble())
            throw std::runtime_error("entry " + it.key().toStdString() + " has no numeric \"at\"");
        const double atValue = std::trunc(at.toDouble());
        // Beyond the range of a 64-bit integer no clock could have written it.
        if (!(atValue >= -9.2e18 && atValue <= 9.2e18))
            throw std::runtime_error("entry " + it.key().toStdString() + " has an \"at\" out of range");
        // The range check has to come first: converting a double that does not fit a qint64 is
        // undefined behaviour. The bound 9.2e18 stays just below the type's limit of about
        // 9.223e18.
        const auto atMs = static_cast<qint64>(atValue);
        // With a cut-off of 13,600,000 an entry at exactly that time stays and one at 13,599,999
        // goes.
        if (atMs < cutOffMs)
            continue;
        // Only a JSON true mutes; a missing member or another type reads as not muted instead of
        // rejecting the text.
        const bool muted = it.value().toObject().value(QLatin1String("muted")) == QJsonValue(true);
        entries.append({it.key(), atMs, muted});
    }
    // A JSON object keeps no order once parsed: the recording time gives it back.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.atMs < b.atMs; });
    return entries;
}

} // namespace

QCoro::Task<std::unique_ptr<PrefsAlertMemory>> PrefsAlertMemory::open(Preferences& preferences, const Clock& clock)
{
    QList<Entry> entries;
    if (const std::optional<QString> text = preferences.string(kPrefsAlertMemoryKey)) {
        try {
            entries = decode(*text, clock.nowMs() - keepMs);
        } catch (const std::exception& e) {
            qDebug().noquote() << "[alert]"
                               << QStringLiteral("ذاكرة التنبيهات تالفة وستُعاد: ") + QString::fromStdString(e.what());
        }
    }
    // Nothing is written here: dropped entries stay in the preferences until the next change saves
    // the list.
    co_return std::make_unique<PrefsAlertMemory>(preferences, clock, std::move(entries));
}

PrefsAlertMemory::PrefsAlertMemory(Preferences& preferences, const Clock& clock, QList<Entry> entries)
    : m_preferences{preferences}, m_clock{clock}, m_entries{std::move(entries)}
{
    // Positions stay valid because entries are only appended, never removed or reordered; code
    // that does either must rebuild the index.
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_index.insert(m_entries.at(i).orderId, i);
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(0);
    m_saveTimer.callOnTimeout([this] { save(); });
}

PrefsAlertMemory::~PrefsAlertMemory()
{
    // An active timer marks a change not yet written. This last write is why the preferences must
    // outlive the object.
    if (m_saveTimer.isActive())
        save();
}

qsizetype PrefsAlertMemory::indexOf(const QString& orderId) const
{
    return m_index.value(orderId, -1);
}

void PrefsAlertMemory::append(Entry entry)
{
    // This has to run before the append: the current size is the position the new entry is about
    // to take.
    m_index.insert(entry.orderId, m_entries.size());
    m_entries.append(std::move(entry));
}

bool PrefsAlertMemory::contains(const QString& orderId) const
{
    return indexOf(orderId) >= 0;
}

bool PrefsAlertMemory::isMuted(const QString& orderId) const
{
    const qsizetype index = indexOf(orderId);
    return index >= 0 && m_entries.at(index).muted;
}

void PrefsAlertMemory::markNotified(const QString& orderId)
{
    if (contains(orderId))
        return;
    append({orderId, m_clock.nowMs(), false});
    saveSoon();
}

void PrefsAlertMemory::mute(const QString& orderId)
{
    const qsizetype index = indexOf(orderId);
    // For a known order only the flag changes, so its age still counts from the first recording.
    // An unknown one is recorded already muted, and a later markNotified() leaves it so.
    if (index >= 0)
        m_entries[index].muted = true;
    else
        append({orderId, m_clock.nowMs(), true});
    saveSoon();
}

QString PrefsAlertMemory::toJsonText(const QList<Entry>& entries)
{
    // QJsonObject sorts its members, so the object is written member by member to keep the order.
    QString text = QStringLiteral("{");
    for (const Entry& entry : entries) {
        if (text.size() > 1)
            text += QLatin1Char(',');
        // Wrapping the id in an array lets Qt do the quoting and escaping: the id A7 gives ["A7"],
        // and cutting the first and last byte leaves "A7" with its quotes.
        const QByteArray quotedId = QJsonDocument(QJsonArray{entry.orderId}).toJson(QJsonDocument::Compact);
        text += QString::fromUtf8(quotedId.mid(1, quotedId.size() - 2));
        text += QStringLiteral(":{\"at\":%1,\"muted\":%2}")
                    .arg(entry.atMs)
                    .arg(entry.muted ? QStringLiteral("true") : QStringLiteral("false"));
    }
    text += QLatin1Char('}');
    return text;
}

void PrefsAlertMemory::saveSoon()
{
    if (!m_saveTimer.isActive())
        m_saveTimer.start();
}

void PrefsAlertMemory::save()
{
    m_saveTimer.stop();
    // Not reported: the memory keeps working for this run, and the next change tries again.
    m_preferences.setValue(kPrefsAlertMemoryKey, toJsonText(m_entries));
}

} // namespace velmora
