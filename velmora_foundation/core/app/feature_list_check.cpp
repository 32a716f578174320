/*
 * Tests whether the makes and reads that entries declare fit the order in which the features are
 * listed. featureListProblems gathers the makes of the shell and the features into one list, looks
 * there for objects made by two entries, then holds each read against it. soundFeatureList ends
 * the run on a problem and otherwise returns the entries wrapped by FeatureReading.
 */
#include "velmora_foundation/core/app/feature_list_check.h"

#include "velmora_foundation/core/app/feature_reading.h"

#include <QDebug>

namespace velmora {

namespace {

QString setName(FeatureObject::Set set)
{
    return set == FeatureObject::Set::services ? QStringLiteral("services") : QStringLiteral("controllers");
}

// The set is part of the identity: one type may be in both the services and the controllers
// without a clash.
bool same(const FeatureObject& a, const FeatureObject& b)
{
    return a.type == b.type && a.set == b.set;
}

struct Maker
{
    // -1: the shell.
    int position;
    const FeatureEntry* entry;
    const FeatureObject* made;
};

} // namespace

QStringList featureListProblems(const FeatureEntry& shell, const QList<FeatureEntry>& features)
{
    // The makers point into shell and features, and entries are told apart by address, so neither
    // may be copied or changed while this list is in use.
    QList<Maker> makers;
    for (const FeatureObject& made : shell.makes)
        makers.append(Maker{-1, &shell, &made});
    for (int position = 0; position < features.size(); ++position) {
        for (const FeatureObject& made : features[position].makes)
            makers.append(Maker{position, &features[position], &made});
    }

    QStringList problems;
    // Each pair is compared once, with j below i, so the earlier maker is named first. One entry
    // declaring the same object twice is not reported.
    for (int i = 0; i < makers.size(); ++i) {
        for (int j = 0; j < i; ++j) {
            if (same(*makers[i].made, *makers[j].made) && makers[i].entry != makers[j].entry)
                problems.append(QStringLiteral("%1 and %2 both make %3 in the %4")
                                    .arg(QLatin1String(makers[j].entry->name), QLatin1String(makers[i].entry->name),
                                         objectTypeName(makers[i].made->type), setName(makers[i].made->set)));
        }
    }

    // A starting reader at position 2 may use a controller made at position 1, unless that is made
    // late, but not one made at 3. No position is below the shell's -1, so its own reads pass by
    // the other conditions only.
    const auto check = [&](int position, const FeatureEntry& reader) {
        for (const FeatureObject& read : reader.reads) {
            const Maker* any = nullptr;
            bool inTime = false;
            for (const Maker& maker : std::as_const(makers)) {
                if (!same(*maker.made, read))
                    continue;
                any = &maker;
                // The services, and what the features make as they begin, are all made before any
                // feature starts; any other controller read while starting must have been made already.
                inTime = inTime || read.late || read.set == FeatureObject::Set::services || maker.made->atBegin ||
                         (maker.position < position && !maker.made->late) || maker.entry == &reader;
            }
            const QString name = QLatin1String(reader.name);
            // absentByDesign excuses only a missing maker; a listed one must still be in time.
            if (!any && !read.absentByDesign)
                problems.append(QStringLiteral("%1 reads %2 in the %3, which nothing makes")
                                    .arg(name, objectTypeName(read.type), setName(read.set)));
            else if (any && !inTime)
                problems.append(QStringLiteral("%1 reads %2 while it starts, but %3 makes it later")
                                    .arg(name, objectTypeName(read.type), QLatin1String(any->entry->name)));
        }
    };
    check(-1, shell);
    for (int position = 0; position < features.size(); ++position)
        check(position, features[position]);
    return problems;
}

QList<FeatureEntry> soundFeatureList(const FeatureEntry& shell, QList<FeatureEntry> features)
{
    const QStringList problems = featureListProblems(shell, features);
    if (!problems.isEmpty()) {
        // Not an assertion: a release build must refuse to start as surely as a test run.
        qFatal("[app] the program cannot start: its features' declarations do not fit their order:\n%s",
               qPrintable(problems.join(u'\n')));
    }
    for (FeatureEntry& feature : features)
        feature = FeatureReading::marked(std::move(feature));
    return features;
}

} // namespace velmora
