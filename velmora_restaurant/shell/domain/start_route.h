#pragma once

#include <QByteArrayList>
#include <QString>

namespace velmora {

// Where the application was asked to start: the fragment of its start location (the part after
// "#"). On the desktop the start location is the working folder, which has none; a shortcut that
// opens the customer screen passes one as an argument: velmora_restaurant "#/customer-display".
struct StartRoute
{
    QString fragment;

    // The fragment of the first argument that holds a "#"; none without one.
    static StartRoute fromArguments(const QByteArrayList& arguments);

    // Only the customer display is shown, without signing in.
    bool isCustomerDisplay() const { return fragment.startsWith(QLatin1String("/customer-display")); }
};

} // namespace velmora
