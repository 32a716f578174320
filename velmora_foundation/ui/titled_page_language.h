#pragma once

#include <QString>

namespace velmora {

class LocaleController;
class TitledPage;
struct UiText;

// Shows `page` in the interface language of `locale`: its direction, `title` in the bar and the
// back button's text. Returns the language, for the rest of the page's rebuild.
QString showInLanguage(TitledPage& page, const LocaleController& locale, const UiText& title);

} // namespace velmora
