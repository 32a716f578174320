#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringView>

namespace velmora {

// A name the platform sends in several languages (menu items, categories, options, restaurants...),
// either as one plain text (taken as the Arabic text) or as an object keyed by language code.
class LocalizedText
{
public:
    LocalizedText() = default;
    explicit LocalizedText(QMap<QString, QString> values);

    // A JSON text becomes the "ar" entry, also the empty text. A JSON object keeps its entries whose
    // value is a non-empty text. Anything else gives the empty value.
    static LocalizedText parse(const QJsonValue& json);
    // The entries as an object keyed by language code, the form the platform is sent; the empty
    // Arabic text alone goes as the empty plain text. What is written reads back as the same value.
    QJsonValue toJson() const;

    // The first entry present among languageCode, "ar", "fr" and "en"; else the empty text. Other
    // codes are shown only when asked for by that exact code.
    QString pick(QStringView languageCode) const;
    // The entry of languageCode when it holds a text, else the Arabic one, else the empty text: where
    // a screen shows the name in the interface language or in Arabic, never in a third language.
    QString inOrArabic(QStringView languageCode) const;

    // Texts by language code, in the order of their keys.
    const QMap<QString, QString>& values() const { return m_values; }
    bool isEmpty() const { return m_values.isEmpty(); }

    friend bool operator==(const LocalizedText&, const LocalizedText&) = default;

private:
    QMap<QString, QString> m_values;
};

} // namespace velmora
