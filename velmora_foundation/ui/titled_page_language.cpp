/*
 * Gives a page its direction, title and back text from one reading of the locale, and returns the
 * language code it used so that the caller can pick its remaining texts in the same one.
 */
#include "velmora_foundation/ui/titled_page_language.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/titled_page.h"

namespace velmora {

QString showInLanguage(TitledPage& page, const LocaleController& locale, const UiText& title)
{
    const QString language = locale.locale();
    page.setLayoutDirection(locale.l10n().layoutDirection());
    page.setTitle(title.pick(language));
    page.setBackText(words::back.pick(language));
    return language;
}

} // namespace velmora
