/*
 * Maps each rule that an item draft can break to its message in Arabic, French or English. The
 * enum value itself is the index into a constant table, so the rows must stand in the same order
 * as DraftIssue. A new issue needs its row at the matching position, and removing or moving one
 * means doing the same in the table.
 */
#include "velmora_restaurant/menu/l10n/draft_issue_text.h"

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

namespace {

// In the order of DraftIssue.
constexpr UiText kIssues[] = {
    {u"اكتب اسم الصنف بالعربية؛ الفرنسية والإنجليزية اختياريتان.",
     u"Saisissez le nom du plat en arabe ; le français et l’anglais sont facultatifs.",
     u"Enter the item name in Arabic; French and English are optional."},
    {u"اكتب التصنيف.", u"Saisissez la catégorie.", u"Enter the category."},
    {u"اختر نوع الصنف", u"Choisissez le type d’article", u"Choose the item type"},
    {u"أضف حجماً واحداً على الأقل.", u"Ajoutez au moins une taille.", u"Add at least one size."},
    {u"سعر كل حجم رقم أكبر من 0 (مثل 750 أو 750,50).",
     u"Le prix de chaque taille est un nombre supérieur à 0 (ex. : 750 ou 750,50).",
     u"Each size price is a number above 0 (e.g. 750 or 750,50)."},
    {u"عند وجود أكثر من حجم، اكتب اسماً لكل حجم.", u"S'il y a plusieurs tailles, nommez chacune.",
     u"With more than one size, name each one."},
    {u"اكتب اسماً لكل مجموعة.", u"Nommez chaque groupe.", u"Name each group."},
    {u"كل مجموعة تحتاج خياراً واحداً على الأقل.", u"Chaque groupe a besoin d'au moins une option.",
     u"Each group needs at least one option."},
    {u"اكتب اسماً لكل خيار.", u"Nommez chaque option.", u"Name each option."},
    {u"سعر الخيار رقم صحيح (0 للمجاني).", u"Le prix d'une option est un nombre valide (0 si gratuite).",
     u"An option price is a valid number (0 if free)."},
    {u"حدود المجموعة: الأقل لا يتجاوز الأكثر ولا عدد الخيارات، والأكثر 1 على الأقل.",
     u"Limites du groupe : le minimum ne dépasse ni le maximum ni le nombre d'options, et le maximum vaut 1 au moins.",
     u"Group limits: the minimum cannot exceed the maximum or the number of options, and the maximum is at least 1."},
    {u"نص أطول من المسموح.", u"Texte trop long.", u"Text is too long."},
    {u"تجاوزت العدد المسموح من الأحجام أو المجموعات أو الخيارات.", u"Trop de tailles, de groupes ou d'options.",
     u"Too many sizes, groups or options."},
    {u"الوجبة المركّبة تحتاج مكوّنين على الأقل.", u"Un menu composé demande au moins deux composants.",
     u"A combo needs at least two components."},
    {u"اكتب اسم كل مكوّن.", u"Saisissez le nom de chaque composant.", u"Enter a name for every component."},
    {u"كمية المكوّن من 1 إلى 20.", u"La quantité d'un composant va de 1 à 20.", u"Component quantity is 1 to 20."},
    {u"نسبة التخفيض من 1 إلى 90.", u"La remise va de 1 à 90 %.", u"Discount is 1 to 90 %."},
    {u"حدّد تاريخ بداية ونهاية صحيحين في المستقبل.", u"Indiquez une date de début et de fin valides, dans le futur.",
     u"Set a valid start and end date in the future."},
    {u"كل نافذة تحتاج ساعتين صحيحتين مختلفتين أو أياماً.",
     u"Chaque plage demande deux heures valides et différentes, ou des jours.",
     u"Each window needs two valid, different times, or days."},
};

// Ties the table's length to the enum: with 19 rows, windowTime must have the value 18. It
// compares the length only, so two swapped rows would still compile and each issue would show the
// other's message. It also relies on windowTime being the last value; an issue added after it has
// to take its place in this check.
static_assert(std::size(kIssues) == std::size_t(DraftIssue::windowTime) + 1);

} // namespace

QString issueText(QStringView language, DraftIssue issue)
{
    // The index is not checked at run time, so the value must be a real DraftIssue; one made by
    // casting an arbitrary number could read past the table.
    return kIssues[std::size_t(issue)].pick(language);
}

} // namespace velmora
