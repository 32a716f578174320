/*
 * Chooses between a feature's own table and a shared one for each key, then fills the text's
 * placeholders. operator() isolates numbers for the screen, while plain() inserts values untouched
 * and refuses a key that both tables lack.
 */
#include "velmora_foundation/core/text/layered_text_table.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"

#include <stdexcept>

namespace velmora {

namespace {

bool asciiDigitsOnly(const QString& value)
{
    // Without this test an empty value would pass the loop and count as a number.
    if (value.isEmpty())
        return false;
    for (const QChar c : value) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

LayeredTextTable::LayeredTextTable(std::span<const KeyedText> own, std::span<const KeyedText> shared,
                                   const QString& languageCode)
    : m_own{own, languageCode}, m_shared{shared, languageCode}
{
}

QString LayeredTextTable::languageOf(const LocaleController* locale)
{
    return locale ? locale->locale() : QStringLiteral("ar");
}

const LanguageTable& LayeredTextTable::holder(QStringView key) const
{
    // A key in both tables is read from the feature's own; a key in neither also goes there, and
    // the caller handles its absence.
    return m_shared.contains(key) && !m_own.contains(key) ? m_shared : m_own;
}

QString LayeredTextTable::operator()(QStringView key, const Args& args) const
{
    QHash<QString, QString> values;
    QList<QString> numbers;
    for (auto it = args.constBegin(); it != args.constEnd(); ++it) {
        if (asciiDigitsOnly(it.value())) {
            values.insert(it.key(), ltrIsolate(it.value()));
            // Kept without marks for the loop below: with "12", "#{n}" first becomes "#" before
            // the isolated 12, then "#12" inside one isolate.
            numbers.append(it.value());
        } else {
            values.insert(it.key(), it.value());
        }
    }
    QString out = holder(key).text(key, values);
    // A "#" written just before a number goes inside its marks.
    for (const QString& number : numbers)
        out.replace(QLatin1Char('#') + ltrIsolate(number), ltrIsolate(QLatin1Char('#') + number));
    return out;
}

QString LayeredTextTable::plain(QStringView key, const Args& args) const
{
    const LanguageTable& table = holder(key);
    // Tested first because text() would return the key itself.
    if (!table.contains(key))
        throw std::out_of_range("no text for the key " + key.toString().toStdString());
    return table.text(key, args);
}

} // namespace velmora
