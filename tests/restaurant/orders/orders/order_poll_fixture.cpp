/*
 * Builds repeatable restaurant test data as JSON: a fixed menu, and a poll of random orders for
 * dishes on that menu. demoMenuJson writes the constant dish tables out in full while
 * demoOrderPoll draws from the same tables, so the item, size and option ids in a poll can be
 * looked up in the menu. For each order, makeOrder settles type and status first, then derives
 * times, money, customer, driver and progress fields from them. One seeded Dice is passed by
 * reference through all the order helpers, so adding, removing or moving a single draw changes
 * everything generated after it. The same time, count and seed give the same poll.
 */
#include "tests/restaurant/orders/orders/order_poll_fixture.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace velmora::test {

namespace {

// The pointers must lead to zero-terminated UTF-16 literals, because text() reads up to the
// terminator and no length is stored.
struct Names
{
    const char16_t* ar;
    const char16_t* fr;
    const char16_t* en;
};

struct Choice
{
    // Unique only within its own size list or within the option groups of one dish. "sz-portion",
    // "opt-harissa" and "opt-kesra" recur across dishes, so a lookup has to start from the dish.
    const char* id;
    Names name;
    qint64 priceMinor; // a size's price, or an option's surcharge
};

struct Group
{
    const char* id;
    Names name;
    // The lower and upper limits on how many options may be chosen. A minimum of 1 makes the group
    // compulsory, and 1 with 1 is a single forced choice such as the spice level.
    int min;
    int max;
    std::span<const Choice> options;
};

// Sizes and groups are non-owning views, so they must point at arrays that live as long as the
// program, like the constexpr ones below.
struct Dish
{
    const char* id;
    const char16_t* category;
    Names name;
    // Must hold at least one entry, because makeLines and makeOrder call front() on it. The
    // cheapest size comes first, and makeLines favours that position.
    std::span<const Choice> sizes;
    // May be empty. Such a dish gets no options in an order and an empty optionGroups array in the
    // menu.
    std::span<const Group> groups;
};

// ---- the menu ----

constexpr std::array<Choice, 2> kPortionFamily{{
    {"sz-portion", {u"حصة", u"Portion", u"Portion"}, 120000},
    {"sz-family", {u"عائلي (4 أشخاص)", u"Familial (4 pers.)", u"Family (serves 4)"}, 420000},
}};
constexpr std::array<Choice, 2> kChakhchoukhaSizes{{
    {"sz-portion", {u"حصة", u"Portion", u"Portion"}, 110000},
    {"sz-family", {u"عائلي (4 أشخاص)", u"Familial (4 pers.)", u"Family (serves 4)"}, 380000},
}};
constexpr std::array<Choice, 1> kRechtaSizes{{{"sz-portion", {u"حصة", u"Portion", u"Portion"}, 100000}}};
constexpr std::array<Choice, 2> kSoupSizes{{
    {"sz-bowl", {u"صحن", u"Bol", u"Bowl"}, 35000},
    {"sz-large-bowl", {u"صحن كبير", u"Grand bol", u"Large bowl"}, 50000},
}};
constexpr std::array<Choice, 2> kBourekSizes{{
    {"sz-4", {u"4 قطع", u"4 pièces", u"4 pieces"}, 40000},
    {"sz-8", {u"8 قطع", u"8 pièces", u"8 pieces"}, 75000},
}};
constexpr std::array<Choice, 2> kMhadjebSizes{{
    {"sz-1", {u"قطعة", u"1 pièce", u"1 piece"}, 12000},
    {"sz-3", {u"3 قطع", u"3 pièces", u"3 pieces"}, 33000},
}};
constexpr std::array<Choice, 2> kGarantitaSizes{{
    {"sz-part", {u"حصة", u"Part", u"Slice"}, 8000},
    {"sz-sandwich", {u"سندويتش", u"Sandwich", u"Sandwich"}, 15000},
}};
constexpr std::array<Choice, 1> kTajineSizes{{{"sz-portion", {u"حصة", u"Portion", u"Portion"}, 130000}}};
constexpr std::array<Choice, 1> kDolmaSizes{{{"sz-portion", {u"حصة", u"Portion", u"Portion"}, 115000}}};
constexpr std::array<Choice, 1> kLoubiaSizes{{{"sz-portion", {u"حصة", u"Portion", u"Portion"}, 60000}}};
constexpr std::array<Choice, 1> kBerkoukesSizes{{{"sz-portion", {u"حصة", u"Portion", u"Portion"}, 90000}}};
constexpr std::array<Choice, 3> kSodaSizes{{
    {"sz-33cl", {u"33 سل", u"33 cl", u"33 cl"}, 8000},
    {"sz-1l", {u"1 ل", u"1 L", u"1 L"}, 18000},
    {"sz-2l", {u"2 ل", u"2 L", u"2 L"}, 25000},
}};
constexpr std::array<Choice, 2> kTeaSizes{{
    {"sz-glass", {u"كأس", u"Verre", u"Glass"}, 6000},
    {"sz-pot", {u"إبريق", u"Théière", u"Teapot"}, 25000},
}};
constexpr std::array<Choice, 2> kMakroudSizes{{
    {"sz-3", {u"3 قطع", u"3 pièces", u"3 pieces"}, 15000},
    {"sz-box-12", {u"علبة 12 قطعة", u"Boîte de 12", u"Box of 12"}, 55000},
}};
constexpr std::array<Choice, 2> kKalbSizes{{
    {"sz-part", {u"حصة", u"Part", u"Slice"}, 12000},
    {"sz-tray", {u"صينية", u"Plateau", u"Tray"}, 90000},
}};
constexpr std::array<Choice, 1> kLbenSizes{{{"sz-1l", {u"قارورة 1 ل", u"Bouteille 1 L", u"1 L bottle"}, 15000}}};

constexpr std::array<Choice, 4> kCouscousExtras{{
    {"opt-lben", {u"لبن", u"Lben", u"Buttermilk"}, 15000},
    {"opt-raisins", {u"زبيب", u"Raisins secs", u"Raisins"}, 5000},
    {"opt-pois-chiches", {u"حمص", u"Pois chiches", u"Chickpeas"}, 5000},
    {"opt-extra-viande", {u"لحم إضافي", u"Supplément viande", u"Extra meat"}, 40000},
}};
// Shared by the couscous and chakhchoukha groups. All three options cost nothing, so this
// compulsory choice leaves the unit price as it was.
constexpr std::array<Choice, 3> kSpice{{
    {"opt-doux", {u"غير حار", u"Doux", u"Mild"}, 0},
    {"opt-releve", {u"حار", u"Relevé", u"Spicy"}, 0},
    {"opt-tres-piquant", {u"حار جداً", u"Très piquant", u"Very spicy"}, 0},
}};
constexpr std::array<Choice, 2> kRechtaExtras{{
    {"opt-cuisse", {u"فخذ دجاج", u"Cuisse de poulet", u"Chicken leg"}, 30000},
    {"opt-sauce", {u"مرق إضافي", u"Sauce supplémentaire", u"Extra sauce"}, 5000},
}};
constexpr std::array<Choice, 2> kSoupSides{{
    {"opt-citron", {u"ليمون", u"Citron", u"Lemon"}, 0},
    {"opt-kesra", {u"كسرة", u"Kesra", u"Kesra flatbread"}, 5000},
}};
constexpr std::array<Choice, 3> kFillings{{
    {"opt-oignon-tomate", {u"بصل وطماطم", u"Oignon-tomate", u"Onion and tomato"}, 0},
    {"opt-harissa", {u"هريسة", u"Harissa", u"Harissa"}, 0},
    {"opt-fromage", {u"جبن", u"Fromage", u"Cheese"}, 5000},
}};
constexpr std::array<Choice, 3> kSeasoning{{
    {"opt-cumin", {u"كمون", u"Cumin", u"Cumin"}, 0},
    {"opt-harissa", {u"هريسة", u"Harissa", u"Harissa"}, 0},
    {"opt-piment-doux", {u"فلفل حلو", u"Piment doux", u"Sweet pepper"}, 0},
}};
constexpr std::array<Choice, 2> kBreads{{
    {"opt-kesra", {u"كسرة", u"Kesra", u"Kesra flatbread"}, 5000},
    {"opt-matloua", {u"خبز المطلوع", u"Matlouâ", u"Matloua bread"}, 6000},
}};
constexpr std::array<Choice, 1> kIce{{{"opt-glacons", {u"ثلج", u"Glaçons", u"Ice"}, 0}}};
constexpr std::array<Choice, 3> kSugar{{
    {"opt-sans-sucre", {u"بدون سكر", u"Sans sucre", u"No sugar"}, 0},
    {"opt-peu-sucre", {u"سكر قليل", u"Peu sucré", u"Little sugar"}, 0},
    {"opt-sucre", {u"بالسكر", u"Sucré", u"Sweet"}, 0},
}};

constexpr std::array<Group, 2> kCouscousGroups{{
    {"grp-accompagnement", {u"مرافقات", u"Accompagnements", u"Sides"}, 0, 3, kCouscousExtras},
    {"grp-piquant", {u"درجة الحرارة", u"Piquant", u"Spice level"}, 1, 1, kSpice},
}};
constexpr std::array<Group, 1> kChakhchoukhaGroups{{
    {"grp-piquant", {u"درجة الحرارة", u"Piquant", u"Spice level"}, 1, 1, kSpice},
}};
constexpr std::array<Group, 1> kRechtaGroups{{
    {"grp-supplements", {u"إضافات", u"Suppléments", u"Extras"}, 0, 2, kRechtaExtras},
}};
constexpr std::array<Group, 1> kSoupGroups{{
    {"grp-accompagnement", {u"مرافقات", u"Accompagnements", u"Sides"}, 0, 2, kSoupSides},
}};
constexpr std::array<Group, 1> kMhadjebGroups{{
    {"grp-garniture", {u"الحشو", u"Garniture", u"Filling"}, 1, 2, kFillings},
}};
constexpr std::array<Group, 1> kGarantitaGroups{{
    {"grp-assaisonnement", {u"التتبيل", u"Assaisonnement", u"Seasoning"}, 0, 2, kSeasoning},
}};
constexpr std::array<Group, 1> kLoubiaGroups{{
    {"grp-pain", {u"الخبز", u"Pain", u"Bread"}, 0, 1, kBreads},
}};
constexpr std::array<Group, 1> kSodaGroups{{
    {"grp-service", {u"التقديم", u"Service", u"Serving"}, 0, 1, kIce},
}};
constexpr std::array<Group, 1> kTeaGroups{{
    {"grp-sucre", {u"السكر", u"Sucre", u"Sugar"}, 1, 1, kSugar},
}};

// The order here sets each item's position in the menu. Keep the declared count equal to the
// number of entries: a missing one would be filled with an empty dish that has no sizes, and
// front() on it is undefined.
constexpr std::array<Dish, 16> kDishes{{
    {"itm-couscous-agneau",
     u"Plats",
     {u"كسكس باللحم", u"Couscous à l'agneau", u"Lamb couscous"},
     kPortionFamily,
     kCouscousGroups},
    {"itm-chakhchoukha",
     u"Plats",
     {u"شخشوخة", u"Chakhchoukha de Biskra", u"Chakhchoukha"},
     kChakhchoukhaSizes,
     kChakhchoukhaGroups},
    {"itm-rechta", u"Plats", {u"رشتة بالدجاج", u"Rechta au poulet", u"Chicken rechta"}, kRechtaSizes, kRechtaGroups},
    {"itm-chorba-frik", u"Soupes", {u"شوربة فريك", u"Chorba frik", u"Frik soup"}, kSoupSizes, kSoupGroups},
    {"itm-bourek",
     u"Entrées",
     {u"بوراك باللحم", u"Bourek à la viande hachée", u"Minced meat bourek"},
     kBourekSizes,
     {}},
    {"itm-mhadjeb", u"Entrées", {u"محاجب", u"M'hadjeb", u"Mhadjeb flatbread"}, kMhadjebSizes, kMhadjebGroups},
    {"itm-garantita", u"Entrées", {u"قرنطيطة", u"Karantika", u"Garantita"}, kGarantitaSizes, kGarantitaGroups},
    {"itm-tajine-zitoune",
     u"Plats",
     {u"طاجين الزيتون", u"Tajine zitoune", u"Chicken and olive tagine"},
     kTajineSizes,
     {}},
    {"itm-dolma", u"Plats", {u"دولمة", u"Dolma", u"Stuffed vegetables"}, kDolmaSizes, {}},
    {"itm-loubia", u"Plats", {u"لوبيا", u"Loubia", u"White bean stew"}, kLoubiaSizes, kLoubiaGroups},
    {"itm-berkoukes", u"Plats", {u"بركوكس", u"Berkoukes", u"Berkoukes"}, kBerkoukesSizes, {}},
    {"itm-hamoud",
     u"Boissons",
     {u"حمود بوعلام", u"Hamoud Boualem", u"Hamoud Boualem lemonade"},
     kSodaSizes,
     kSodaGroups},
    {"itm-the-menthe", u"Boissons", {u"شاي بالنعناع", u"Thé à la menthe", u"Mint tea"}, kTeaSizes, kTeaGroups},
    {"itm-lben", u"Boissons", {u"لبن", u"Lben", u"Buttermilk"}, kLbenSizes, {}},
    {"itm-makroud", u"Desserts", {u"مقروط", u"Makroud aux dattes", u"Date makroud"}, kMakroudSizes, {}},
    {"itm-kalb-el-louz", u"Desserts", {u"قلب اللوز", u"Kalb el louz", u"Almond semolina cake"}, kKalbSizes, {}},
}};

// ---- the people and places ----

constexpr std::array<const char16_t*, 18> kCustomers{
    u"Amina Benali",     u"Yacine Haddad",  u"Nour El Houda Mansouri",
    u"Karim Belkacem",   u"Sarah Zerrouki", u"Mohamed Amine Saidi",
    u"Lina Cherif",      u"Riad Hamidi",    u"Imane Boukhalfa",
    u"Walid Mebarki",    u"Meriem Touati",  u"Sofiane Kaci",
    u"أمينة بن علي",     u"ياسين حداد",     u"نور الهدى منصوري",
    u"Khadidja Rahmani", u"Anis Bouzid",    u"Islem Ferhat",
};
// Latin and Arabic script are mixed, so a poll can carry both text directions. If the declared
// size exceeds the entries, the rest become null pointers that pick() can still return.
constexpr std::array<const char16_t*, 12> kAddresses{
    u"Cité 1200 Logements, Bt 14, Bab Ezzouar",
    u"12 Rue Didouche Mourad, Alger Centre",
    u"Lotissement Ben Haddadi, Chéraga",
    u"Rue des Frères Oughlis, El Mouradia",
    u"Cité Diar Es Saada, El Madania",
    u"Villa 23, Chemin Sfindja, Hydra",
    u"Boulevard Krim Belkacem, Télemly",
    u"Cité AADL, Bt C3, Ouled Fayet",
    u"Rue Hassiba Ben Bouali, Sidi M'hamed",
    u"Résidence Les Pins, Dely Ibrahim",
    u"حي 500 مسكن، الكاليتوس",
    u"شارع العربي بن مهيدي، الجزائر الوسطى",
};
constexpr std::array<const char16_t*, 6> kDrivers{u"Nassim B.",     u"Hichem K.", u"Bilal M.",
                                                  u"Abdelkader S.", u"Rafik T.",  u"Zakaria L."};
constexpr std::array<const char16_t*, 2> kOwnDrivers{u"Mourad", u"Samir"};
constexpr std::array<const char16_t*, 5> kOrderNotes{u"Sonnez à l'interphone, 3e étage", u"الرجاء الاتصال عند الوصول",
                                                     u"Pas trop salé svp", u"Please bring change for 2000 DA",
                                                     u"بدون بصل من فضلكم"};
constexpr std::array<const char16_t*, 4> kLineNotes{u"Sans oignons", u"بدون هريسة", u"Sauce à part", u"Bien chaud"};
// Paired by index with kRejectTexts. makeOrder uses one draw for both arrays, so they need the
// same length and the same order.
constexpr std::array<const char*, 4> kRejectCodes{"CLOSED", "OUT_OF_STOCK", "BUSY", "OTHER"};
constexpr std::array<const char16_t*, 4> kRejectTexts{u"Fermé en ce moment", u"Article épuisé", u"Forte affluence",
                                                      u"Autre motif"};
constexpr std::array<int, 5> kPrepChoices{10, 15, 20, 30, 45};

QString text(const char16_t* value)
{
    return QString::fromUtf16(value);
}

QJsonObject names(const Names& n)
{
    return QJsonObject{{"ar", text(n.ar)}, {"fr", text(n.fr)}, {"en", text(n.en)}};
}

QJsonObject choiceJson(const Choice& choice)
{
    return QJsonObject{{"id", choice.id}, {"name", names(choice.name)}, {"priceMinor", choice.priceMinor}};
}

// Converting to UTC first and always writing milliseconds gives every timestamp the same width and
// zone. demoOrderPoll relies on this when it sorts orders by comparing these strings.
QString iso(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// A small random toolbox over one seeded generator.
class Dice
{
public:
    explicit Dice(quint32 seed) : m_rng{seed} {}
    // Gives 0 to n - 1, so n must be positive. The other methods of the class all draw through
    // here.
    int below(int n) { return static_cast<int>(m_rng.bounded(n)); }
    // Both ends are included: between(5, 7) is 5 + below(3), which gives 5, 6 or 7.
    int between(int low, int high) { return low + below(high - low + 1); }
    // below(100) gives 0 to 99, so chance(0) never holds and chance(100) always does. Each call
    // uses up one draw, whatever the outcome.
    bool chance(int percent) { return below(100) < percent; }
    // Returns a reference into the caller's array, not a copy, so the array must outlive its use.
    // The same holds for the span overload, and neither accepts an empty list.
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& values) { return values[below(int(N))]; }
    template <class T> const T& pick(std::span<const T> values) { return values[below(int(values.size()))]; }
    // An index chosen by weights.
    int weighted(std::initializer_list<int> weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        // The roll walks down the weights, losing each one it passes. With {35, 35, 20, 10} a roll
        // of 72 becomes 37, then 2, which is below 20, so the result is index 2. The weights need
        // a positive sum, but it does not have to be 100.
        int roll = below(total);
        int index = 0;
        for (int w : weights) {
            if (roll < w)
                return index;
            roll -= w;
            ++index;
        }
        // Not reached when the weights are non-negative with a positive sum, as the roll is then
        // below the total. It gives the function a result on every path.
        return index - 1;
    }
    // Returns text rather than a number so that leading zeros survive, as in a handover code of
    // "0042".
    QString digits(int count)
    {
        QString out;
        for (int i = 0; i < count; ++i)
            out += QChar(u'0' + below(10));
        return out;
    }
    QString base36(int count)
    {
        static constexpr char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        QString out;
        for (int i = 0; i < count; ++i)
            out += QLatin1Char(alphabet[below(36)]);
        return out;
    }

private:
    // Copying a Dice would copy this state, and both copies would then repeat the same sequence.
    // That is why the helpers take it by reference.
    QRandomGenerator m_rng;
};

// What makeLines hands back: the finished JSON lines together with the sum of their totals, which
// makeOrder needs for the money fields.
struct Lines
{
    QJsonArray json;
    qint64 subtotalMinor{0};
};

// One to four lines of dishes with a size and options each; line ids are unique in the poll.
Lines makeLines(Dice& dice, int orderIndex)
{
    Lines lines;
    // The weighted index runs from 0 to 3, so adding one gives one to four lines, with one and two
    // equally likely.
    const int count = dice.weighted({35, 35, 20, 10}) + 1;
    for (int k = 0; k < count; ++k) {
        // Each line draws its dish afresh, so the same dish can appear twice in one order, perhaps
        // with another size or other options.
        const Dish& dish = dice.pick(kDishes);
        // Mostly the first (smallest) size.
        const Choice& size = dice.chance(70) ? dish.sizes.front() : dice.pick(dish.sizes);
        // Starts at the size's price and gathers the surcharges of the chosen options. A 120000
        // portion with raisins at 5000 and extra meat at 40000 ends at 165000.
        qint64 unitPriceMinor = size.priceMinor;
        QJsonArray optionIds;
        for (const Group& group : dish.groups) {
            // Draws from 0 to the group's maximum, then lifts the result to the minimum. For a 1
            // to 2 group the draw is 0, 1 or 2, and 0 becomes 1, so one option is twice as likely
            // to be wanted as two.
            const int wanted = std::max(group.min, dice.below(group.max + 1));
            // One flag for each option of the group, indexed by its position. The 8 slots cap the
            // size of a group; the largest one in the tables has 4 options.
            std::array<bool, 8> taken{};
            for (int n = 0; n < wanted; ++n) {
                const int at = dice.below(int(group.options.size()));
                // A repeated draw is dropped, not retried, so fewer options than wanted may
                // result. The first draw always lands, which is enough for the groups here because
                // none has a minimum above 1.
                if (taken[at])
                    continue;
                taken[at] = true;
                optionIds.append(QLatin1String(group.options[at].id));
                unitPriceMinor += group.options[at].priceMinor;
            }
        }
        const int quantity = dice.weighted({70, 20, 10}) + 1;
        // Now and then the platform's own promotion on a line.
        const int discountPercent = dice.chance(8) ? 10 : 0;
        // Multiplying before dividing keeps the integer arithmetic exact for as long as possible.
        // Two at 110000 with 10 percent off give 220000 * 90 / 100 = 198000. The unitPriceMinor
        // field keeps the price before the discount.
        const qint64 totalMinor = unitPriceMinor * quantity * (100 - discountPercent) / 100;
        // The line id leaves ten numbers to each order: order 3 uses 31 to 34 at most. More than
        // ten lines in an order would run into the next order's range.
        QJsonObject line{
            {"lineId", orderIndex * 10 + k + 1},
            {"itemId", dish.id},
            {"name", names(dish.name)},
            {"sizeId", size.id},
            {"optionIds", optionIds},
            {"quantity", quantity},
            {"unitPriceMinor", unitPriceMinor},
            {"totalMinor", totalMinor},
        };
        // The key is left out when there is no discount, so its absence means zero.
        if (discountPercent > 0)
            line.insert("discountPercent", discountPercent);
        if (dice.chance(12))
            line.insert("note", text(dice.pick(kLineNotes)));
        lines.json.append(line);
        // Adds the discounted total, so the order's subtotal always equals the sum of its lines'
        // totalMinor.
        lines.subtotalMinor += totalMinor;
    }
    return lines;
}

QString phone(Dice& dice)
{
    // One customer in ten keeps the number to the platform, which then sends a placeholder.
    if (dice.chance(10))
        return QStringLiteral("+999") + dice.digits(9);
    // A leading 5, 6 or 7 plus eight digits makes nine after the prefix, so real-looking numbers
    // and placeholders have the same length.
    return QStringLiteral("+213") + QString::number(dice.between(5, 7)) + dice.digits(8);
}

// The order of the values matters: makeOrder casts a weighted index straight to this type, so a
// value added or moved here needs the same change in the weights there.
enum class Status { placed, accepted, ready, pickedUp, completed, rejected, cancelled };

const char* statusCode(Status status)
{
    switch (status) {
    case Status::placed:
        return "PLACED";
    case Status::accepted:
        return "ACCEPTED";
    case Status::ready:
        return "READY";
    case Status::pickedUp:
        return "PICKED_UP";
    case Status::completed:
        return "COMPLETED";
    case Status::rejected:
        return "REJECTED";
    case Status::cancelled:
        return "CANCELLED";
    }
    return "PLACED";
}

// The driver block of a delivery in the given state; none while nobody looks for a driver yet.
std::optional<QJsonObject> driverFor(Dice& dice, Status status, bool ownDriver)
{
    if (status == Status::placed || status == Status::rejected)
        return std::nullopt;
    // An own driver always has a name, even while the status is still SEARCHING, which covers
    // accepted, ready and cancelled orders.
    if (ownDriver) {
        QJsonObject driver{{"kind", "OWN"}, {"name", text(dice.pick(kOwnDrivers))}};
        driver.insert("status", status == Status::pickedUp    ? "PICKED_UP"
                                : status == Status::completed ? "DELIVERED"
                                                              : "SEARCHING");
        return driver;
    }
    QJsonObject driver{{"kind", "VELMORA"}};
    switch (status) {
    case Status::accepted:
    case Status::ready: {
        // Three situations before pickup: still searching, a driver found, or nobody available.
        // Only the second has a name, and ARRIVED is possible only once the order is ready.
        const int situation = dice.weighted({40, 40, 20});
        if (situation == 0) {
            driver.insert("status", "SEARCHING");
            driver.insert("onlineDrivers", dice.between(0, 12));
        } else if (situation == 1) {
            driver.insert("status", status == Status::ready && dice.chance(50) ? "ARRIVED" : "ASSIGNED");
            driver.insert("name", text(dice.pick(kDrivers)));
        } else {
            driver.insert("status", "NO_DRIVER");
            // The count of online drivers is sometimes missing here, so a reader must tell an
            // absent value from zero.
            if (dice.chance(70))
                driver.insert("onlineDrivers", dice.between(0, 4));
        }
        break;
    }
    case Status::pickedUp:
        driver.insert("status", "PICKED_UP");
        driver.insert("name", text(dice.pick(kDrivers)));
        break;
    case Status::completed:
        driver.insert("status", "DELIVERED");
        driver.insert("name", text(dice.pick(kDrivers)));
        break;
    case Status::cancelled:
        driver.insert("status", "SEARCHING");
        break;
    // Already handled by the early return above; the cases are listed so that the switch covers
    // every status.
    case Status::placed:
    case Status::rejected:
        break;
    }
    return driver;
}

QJsonObject makeOrder(Dice& dice, int index, const QDateTime& now)
{
    // Index 0 is a delivery, 2 a table order, and 1 leaves both flags false, which stands for
    // pickup.
    const int typeRoll = dice.weighted({55, 30, 15});
    const bool delivery = typeRoll == 0;
    const bool table = typeRoll == 2;
    // The weights follow the declaration order of Status. A roll of 50 loses 14 and then 30, and
    // the 6 left is below 18, so the order is ready.
    Status status = static_cast<Status>(dice.weighted({14, 30, 18, 14, 12, 6, 6}));
    // Only a driver picks an order up; for the others it is still waiting at the counter.
    if (status == Status::pickedUp && !delivery)
        status = Status::ready;

    const QString id = QStringLiteral("ord_") + dice.base36(12);
    QJsonObject order{
        {"id", id},
        {"number", 4100 + index},
        {"type", delivery ? "DELIVERY"
                 : table  ? "TABLE"
                          : "PICKUP"},
        {"status", statusCode(status)},
    };

    // When it was placed, by state: placed orders inside their answer window, past ones hours ago.
    qint64 ageSeconds = 0;
    // Ages are chosen to leave room for the later events: a picked up order is at least 25 minutes
    // old and a completed one at least 60.
    switch (status) {
    case Status::placed:
        ageSeconds = dice.between(5, 110);
        break;
    case Status::accepted:
        ageSeconds = dice.between(3, 35) * 60;
        break;
    case Status::ready:
        ageSeconds = dice.between(15, 60) * 60;
        break;
    case Status::pickedUp:
        ageSeconds = dice.between(25, 70) * 60;
        break;
    case Status::completed:
    case Status::rejected:
    case Status::cancelled:
        ageSeconds = dice.between(60, 300) * 60;
        break;
    }
    const QDateTime placedAt = now.addSecs(-ageSeconds);
    order.insert("placedAt", iso(placedAt));
    // A placed order is at most 110 seconds old, so at least 70 seconds of the 180 are still left
    // at the poll's time.
    order.insert("respondBy", iso(placedAt.addSecs(180)));
    if (status == Status::placed && ageSeconds > 60)
        order.insert("respondReminded", true);

    // Lines and money.
    const Lines lines = makeLines(dice, index);
    order.insert("lines", lines.json);
    qint64 removedMinor = 0;
    if ((status == Status::accepted || status == Status::ready) && dice.chance(6))
        removedMinor = dice.pick(kDishes).sizes.front().priceMinor;
    // A multiple of 5000 from 10000 to 40000, and zero for pickup and table orders.
    const qint64 deliveryFeeMinor = delivery ? dice.between(2, 8) * 5000 : 0;
    const qint64 totalMinor = lines.subtotalMinor + deliveryFeeMinor;
    // Table orders never pay by wallet, and the deposit credit is given only to cash deliveries.
    const bool wallet = !table && dice.chance(30);
    const qint64 depositCreditMinor = !wallet && delivery && dice.chance(10) ? 20000 : 0;
    order.insert("paymentMethod", wallet ? "WALLET" : "CASH");
    order.insert("removedMinor", removedMinor);
    order.insert("subtotalMinor", lines.subtotalMinor);
    order.insert("deliveryFeeMinor", deliveryFeeMinor);
    order.insert("totalMinor", totalMinor);
    order.insert("depositCreditMinor", depositCreditMinor);
    // A wallet order leaves nothing to collect. For a cash delivery with a subtotal of 120000, a
    // fee of 25000 and a credit of 20000, it is 145000 - 20000 = 125000.
    order.insert("payableMinor", wallet ? 0 : totalMinor - depositCreditMinor);

    // Who ordered and from where.
    if (table) {
        order.insert("tableLabel", dice.chance(80) ? QStringLiteral("T%1").arg(dice.between(1, 14))
                                                   : QStringLiteral("Terrasse %1").arg(dice.between(1, 4)));
        // Only orders from the QR source can carry a guest name. It is the first word of a
        // customer name with spaces put around it, so code that shows it meets untrimmed input.
        const bool qr = dice.chance(70);
        order.insert("source", qr ? "QR" : "POS");
        if (qr && dice.chance(60))
            order.insert("guestName", QStringLiteral("  %1 ").arg(text(dice.pick(kCustomers)).section(u' ', 0, 0)));
    } else {
        order.insert("source", "APP");
        order.insert("customer", QJsonObject{{"name", text(dice.pick(kCustomers))}, {"phone", phone(dice)}});
    }
    if (delivery) {
        const QString address = text(dice.pick(kAddresses));
        const double km = dice.between(5, 95) / 10.0;
        // The platform sends the address as an object; older orders carry the bare text.
        order.insert("delivery", QJsonObject{{"address", dice.chance(80) ? QJsonValue(QJsonObject{{"text", address}})
                                                                         : QJsonValue(address)},
                                             {"distanceKm", km},
                                             {"lat", 36.7 + dice.below(1000) / 10000.0},
                                             {"lng", 3.0 + dice.below(1000) / 10000.0}});
        const bool ownDriver = dice.chance(15);
        // Placed and rejected deliveries get no driver key at all, rather than an empty object.
        if (const std::optional<QJsonObject> driver = driverFor(dice, status, ownDriver)) {
            order.insert("driver", *driver);
            if (driver->value("status") == QJsonValue("NO_DRIVER") && dice.chance(50))
                order.insert("ownDeliveryAsk", true);
        }
    } else if (!table) {
        order.insert("pickupMethod", dice.chance(30) ? "NUMBER" : "CODE");
    }
    if (dice.chance(15))
        order.insert("note", text(dice.pick(kOrderNotes)));

    // What happened since.
    const bool cooking = status == Status::accepted || status == Status::ready || status == Status::pickedUp ||
                         status == Status::completed;
    if (cooking) {
        const int prep = dice.pick(kPrepChoices);
        const int extra = status != Status::completed && dice.chance(10) ? 10 : 0;
        order.insert("prepMinutes", prep);
        order.insert("extraPrepMinutes", extra);
        // Counts two minutes on top of the preparation time. With prep 20 and extra 10, the order
        // is due 32 minutes after it was placed.
        const QDateTime readyAt = placedAt.addSecs(60L * (2 + prep + extra));
        order.insert("estimatedReadyAt", iso(readyAt));
        // Accepted orders are at most 35 minutes old, so one with prep 45, due after 47 minutes,
        // is never late, while one with prep 10 and no extra is late from 13 minutes on.
        if (status == Status::accepted && readyAt < now)
            order.insert("prepLateNotified", true);
        if (status != Status::placed && dice.chance(15))
            order.insert("autoAccepted", true);
        if (status != Status::completed) {
            // The same code goes into the plain field and the QR text, together with the order id,
            // so the two must be built from one draw. Completed orders carry neither.
            const QString code = dice.digits(4);
            order.insert("handoverCode", code);
            order.insert("handoverQr", QStringLiteral("VLM-HO:%1:%2").arg(id, code));
        }
    }
    if (status == Status::pickedUp) {
        // At most 20 minutes ago, while the order is at least 25 minutes old, so pickup always
        // follows placing. The return below, one minute later, is still in the past.
        const QDateTime pickedUpAt = now.addSecs(-60L * dice.between(2, 20));
        order.insert("pickedUpAt", iso(pickedUpAt));
        if (dice.chance(10))
            order.insert("absentReturn",
                         QJsonObject{{"returnTo", "RESTAURANT"}, {"resolvedAt", iso(pickedUpAt.addSecs(60))}});
    }
    // At most 60 minutes after placing, which is also the least age of a completed order, so the
    // time never lies after the poll's own.
    if (status == Status::completed)
        order.insert("completedAt", iso(placedAt.addSecs(60L * dice.between(30, 60))));
    if (status == Status::rejected) {
        const int reason = dice.below(int(kRejectCodes.size()));
        order.insert("rejectReasonCode", kRejectCodes[reason]);
        order.insert("rejectReason", text(kRejectTexts[reason]));
        if (dice.chance(40))
            order.insert("rejectNote", QStringLiteral("Plus de semoule ce soir, désolé"));
    }
    // Cancelled orders reuse the reject reason key, but with codes of their own and no reason
    // text.
    if (status == Status::cancelled)
        order.insert("rejectReasonCode", dice.chance(70) ? "NO_RESPONSE" : "CUSTOMER_CANCELLED");
    if ((status == Status::placed || status == Status::accepted) && dice.chance(5))
        order.insert("scheduledFor", iso(now.addSecs(60L * dice.between(60, 180))));
    return order;
}

} // namespace

// Uses no randomness, so each call returns the same menu. Every item is active, available and
// without a discount, even though order lines may carry one.
QJsonObject demoMenuJson()
{
    QJsonArray items;
    int position = 0;
    for (const Dish& dish : kDishes) {
        QJsonArray sizes;
        for (const Choice& size : dish.sizes)
            sizes.append(choiceJson(size));
        QJsonArray groups;
        for (const Group& group : dish.groups) {
            QJsonArray options;
            for (const Choice& option : group.options)
                options.append(choiceJson(option));
            groups.append(QJsonObject{{"id", group.id},
                                      {"name", names(group.name)},
                                      {"min", group.min},
                                      {"max", group.max},
                                      {"options", options}});
        }
        items.append(QJsonObject{
            {"id", dish.id},
            {"category", text(dish.category)},
            {"name", names(dish.name)},
            {"description", QJsonObject{}},
            {"images", QJsonArray{QStringLiteral("/media/menu/%1.webp").arg(QLatin1String(dish.id))}},
            {"position", position++},
            {"kind", "ITEM"},
            {"sizes", sizes},
            {"optionGroups", groups},
            {"active", true},
            {"soldOut", false},
            {"availableNow", true},
            {"discountPercentNow", 0},
        });
    }
    return QJsonObject{{"restaurantId", "rest-dar-el-bahdja"}, {"currency", "DZD"}, {"items", items}};
}

QJsonArray demoOrderPoll(const QDateTime& now, int count, quint32 seed)
{
    Dice dice(seed);
    QList<QJsonObject> orders;
    orders.reserve(count);
    // Orders are drawn one after another from the same generator, so with an equal seed and time a
    // larger count only adds orders and leaves the earlier ones as they were.
    for (int i = 0; i < count; ++i)
        orders.append(makeOrder(dice, i, now));
    // The platform lists the newest first.
    std::stable_sort(orders.begin(), orders.end(), [](const QJsonObject& a, const QJsonObject& b) {
        // Comparing text is enough because iso() writes fixed-width UTC times, in which
        // alphabetical order is time order. Equal times keep their creation order through the
        // stable sort. Order numbers come from creation, so they do not follow the sorted list.
        return a.value("placedAt").toString() > b.value("placedAt").toString();
    });
    QJsonArray poll;
    for (const QJsonObject& order : orders)
        poll.append(order);
    return poll;
}

} // namespace velmora::test
