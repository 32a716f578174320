#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// One of Algeria's 58 wilayas (provinces): its two-digit code and its names.
struct Wilaya
{
    QStringView code;
    QStringView arabicName;
    QStringView latinName;

    // The name shown in an interface language: Arabic for "ar", the Latin name otherwise.
    QString name(QStringView languageCode) const;

    // The 58 wilayas in the order of their codes, "01" to "58".
    static std::span<const Wilaya> all();
};

} // namespace velmora
