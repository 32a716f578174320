/*
 * Keeps, per thread, a pointer to what the running entry declares and compares looked-up types
 * with it. marked() wraps an entry's callbacks so that each call sets the pointer through a scoped
 * FeatureReading, and found() consults it on a lookup.
 */
#include "velmora_foundation/core/app/feature_reading.h"

#include <QDebug>

namespace velmora {

namespace {

thread_local const FeatureReading::Reader* current = nullptr;

} // namespace

// The previous mark is kept for the destructor, so nested calls, such as a shell callback inside a
// feature's call, put it back in turn.
FeatureReading::FeatureReading(const Reader* reader) : m_before(std::exchange(current, reader)) {}

FeatureReading::~FeatureReading()
{
    current = m_before;
}

FeatureEntry FeatureReading::marked(FeatureEntry entry)
{
    auto reader = std::make_shared<Reader>();
    reader->name = QLatin1String(entry.name);
    for (const QList<FeatureObject>* list : {&entry.makes, &entry.reads}) {
        for (const FeatureObject& object : *list)
            reader->declared.append(object.type);
    }
    // The wrapped callbacks share ownership of the reader, so it lives as long as one of them
    // does.
    const std::shared_ptr<const Reader> as = reader;
    markEach(as, entry.makeApis, entry.begin, entry.start);
    for (FeatureTab& tab : entry.tabs)
        markEach(as, tab.fits, tab.shows, tab.badge, tab.page, tab.refresh, tab.watch, tab.relayout);
    for (FeatureBanner& banner : entry.banners)
        markEach(as, banner.make, banner.follow, banner.settled);
    for (FeatureTile& tile : entry.tiles)
        markEach(as, tile.shows, tile.open);
    return entry;
}

QString FeatureReading::complaint(std::type_index type)
{
    if (!current || current->declared.contains(type))
        return {};
    return QStringLiteral("%1 finds %2 without declaring it among what it makes or reads")
        .arg(current->name, objectTypeName(type));
}

void FeatureReading::found(std::type_index type)
{
    const QString problem = complaint(type);
    if (problem.isEmpty())
        return;
    qCritical().noquote() << "[app]" << problem;
    Q_ASSERT_X(false, "FeatureReading", "a feature finds an object it does not declare");
}

} // namespace velmora
