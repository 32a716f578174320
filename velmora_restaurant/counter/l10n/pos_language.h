#pragma once

#include <QString>

namespace velmora {

// The interface language in force, "ar", "fr" or "en", as the toolkit's default locale follows it:
// for the counter dialogs opened without a language of their own.
QString posInterfaceLanguage();

} // namespace velmora
