#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// One of Algeria's 58 wilayas (provinces): its two-digit code, its names and where its capital is.
struct Wilaya
{
    QStringView code;
    QStringView arabicName;
    QStringView latinName;
    double latitude{0};
    double longitude{0};

    // The name shown in an interface language: Arabic for "ar", the Latin name otherwise.
    QString name(QStringView languageCode) const;

    // The 58 wilayas in the order of their codes, "01" to "58".
    static std::span<const Wilaya> all();
    // The wilaya of that code, or null.
    static const Wilaya* byCode(QStringView code);

    // Kilometres from the capital to a place.
    double kmTo(double latitude, double longitude) const;
    // Whether a place seems to lie in another wilaya: more than 30 km from this capital and
    // nearer to another one.
    bool seemsOutside(double latitude, double longitude) const;
};

} // namespace velmora
