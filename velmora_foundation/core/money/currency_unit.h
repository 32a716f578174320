#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// The dinar's abbreviation in a language: "دج" for "ar", "DA" for any other code.
QString currencyUnit(QStringView languageCode);

} // namespace velmora
