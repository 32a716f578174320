/*
 * Moves delivery settings between the server and an editable form. A load fills the form and
 * remembers the pricing as read; the setters then change the form, and save() turns it back into
 * settings, stopping at the first check that fails. Both exchanges are coroutines that may outlive
 * the controller, so they look at a guarded pointer before touching members again. One problem is
 * held at a time, and setProblem() replaces it and announces the change.
 */
#include "velmora_restaurant/shop/state/delivery_settings_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"

#include <QDebug>
#include <QPointer>

namespace velmora {

namespace {

QString amountText(qint64 minor)
{
    return dinarInputText(minor);
}

} // namespace

DeliverySettingsController::DeliverySettingsController(ShopApi& api, QString restaurantId, QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}
{
}

void DeliverySettingsController::setProblem(Problem problem)
{
    m_problem = problem;
    emit changed();
}

void DeliverySettingsController::load()
{
    m_loading = true;
    m_problem = Problem::none;
    emit changed();
    // Each load takes a new number. If load 2 starts while load 1 is waiting, the answer to 1
    // finds m_generation at 2 and is dropped, whichever arrives first.
    launchTask(doLoad(++m_generation), kShopLogTag, this);
}

QCoro::Task<> DeliverySettingsController::doLoad(quint64 generation)
{
    const QPointer<DeliverySettingsController> self(this);
    std::optional<DeliverySettings> settings;
    try {
        auto reading = m_api.deliverySettings(m_restaurantId);
        settings = co_await std::move(reading);
    } catch (const std::exception& e) {
        qDebug().noquote() << kShopLogTag << QStringLiteral("delivery settings: ") + QString::fromUtf8(e.what());
    }
    // The pointer is tested first because reading m_generation needs a living object. A stale
    // answer leaves m_loading alone, since the newer load still runs.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (!settings) {
        setProblem(Problem::load);
        co_return;
    }
    m_form.mode = settings->mode;
    m_form.handover = settings->handoverMode;
    m_form.pricingType = settings->ownPricing ? std::optional(settings->ownPricing->type) : std::nullopt;
    m_form.maxKm = settings->maxDistanceKm ? maxDistanceText(*settings->maxDistanceKm) : QString();
    if (const std::optional<OwnPricing>& pricing = settings->ownPricing) {
        // Only the amounts that belong to the loaded type are shown; with a fixed fee, base and
        // perKm become empty.
        const bool fixed = pricing->type == OwnPricingType::fixed;
        const bool distance = pricing->type == OwnPricingType::distance;
        m_form.fee = fixed ? amountText(pricing->feeMinor) : QString();
        m_form.base = distance ? amountText(pricing->baseMinor) : QString();
        m_form.perKm = distance ? amountText(pricing->perKmMinor) : QString();
        m_loadedPricing = pricing;
    }
    emit formLoaded();
    emit changed();
}

void DeliverySettingsController::setMode(DeliveryMode mode)
{
    m_form.mode = mode;
    setProblem(Problem::none);
}

void DeliverySettingsController::setPricingType(OwnPricingType type)
{
    m_form.pricingType = type;
    setProblem(Problem::none);
}

void DeliverySettingsController::setHandover(HandoverMode handover)
{
    m_form.handover = handover;
    emit changed();
}

void DeliverySettingsController::locationSet()
{
    if (m_problem == Problem::location)
        setProblem(Problem::none);
}

// The comparison uses the text exactly as shown, before trimming, so even an added space sends the
// field through parsing. Without a loaded pricing the text is parsed in every case.
std::optional<qint64> DeliverySettingsController::amount(const QString& text, qint64 loadedMinor) const
{
    // A field left as it was shown sends what was read, even an amount no field could be typed as.
    if (m_loadedPricing && text == amountText(loadedMinor))
        return loadedMinor;
    return parseDinarToMinor(text.trimmed());
}

// Writes `problem` only on failure, so the caller passes in Problem::none and tests it afterwards.
std::optional<OwnPricing> DeliverySettingsController::pricing(Problem& problem) const
{
    if (!m_form.pricingType) {
        problem = Problem::pricing;
        return std::nullopt;
    }
    const OwnPricing loaded = m_loadedPricing.value_or(OwnPricing{});
    switch (*m_form.pricingType) {
    case OwnPricingType::free:
        return OwnPricing::freePricing();
    case OwnPricingType::fixed:
        if (const auto fee = amount(m_form.fee, loaded.feeMinor))
            return OwnPricing::fixedFee(*fee);
        break;
    // Both amounts must be usable; one bad field is enough to leave the switch and report
    // Problem::amount.
    case OwnPricingType::distance: {
        const auto base = amount(m_form.base, loaded.baseMinor);
        const auto perKm = amount(m_form.perKm, loaded.perKmMinor);
        if (base && perKm)
            return OwnPricing::byDistance(*base, *perKm);
        break;
    }
    }
    problem = Problem::amount;
    return std::nullopt;
}

void DeliverySettingsController::save()
{
    // m_loading starts out true, so nothing can be saved before a first load has ended.
    if (m_saving || m_loading)
        return;
    DeliverySettings settings;
    settings.mode = m_form.mode;
    settings.handoverMode = m_form.handover;
    if (m_form.mode == DeliveryMode::own) {
        Problem problem = Problem::none;
        settings.ownPricing = pricing(problem);
        if (problem != Problem::none) {
            setProblem(problem);
            return;
        }
    }
    const MaxDistance distance = parseMaxDistanceKm(m_form.maxKm);
    // Without delivery the distance text cannot block the save, and includeDistance is false
    // below.
    if (m_form.mode != DeliveryMode::none && !distance.valid) {
        setProblem(Problem::maxDistance);
        return;
    }
    settings.maxDistanceKm = distance.km;
    settings.includeDistance = m_form.mode != DeliveryMode::none;
    m_saving = true;
    // Comes after m_saving is set, so a single changed() shows both the running save and the
    // cleared problem.
    setProblem(Problem::none);
    launchTask(doSave(settings), kShopLogTag, this);
}

QCoro::Task<> DeliverySettingsController::doSave(DeliverySettings settings)
{
    const QPointer<DeliverySettingsController> self(this);
    Problem problem = Problem::none;
    try {
        auto writing = m_api.setDeliverySettings(m_restaurantId, settings);
        co_await std::move(writing);
    } catch (const ApiException& e) {
        // Only this code leads to Problem::location, which locationSet() can clear later; other
        // refusals become a plain save problem.
        problem = e.code() == u"LOCATION_REQUIRED" ? Problem::location : Problem::save;
    } catch (const std::exception& e) {
        qDebug().noquote() << kShopLogTag << QStringLiteral("delivery settings: ") + QString::fromUtf8(e.what());
        problem = Problem::save;
    }
    if (!self)
        co_return;
    if (problem == Problem::none) {
        // The page closes; it stays marked as saving until then.
        emit saved();
        co_return;
    }
    // Reset only on failure, and before setProblem() emits, so listeners see that saving is
    // possible again.
    m_saving = false;
    setProblem(problem);
}

} // namespace velmora
