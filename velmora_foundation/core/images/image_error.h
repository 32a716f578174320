#pragma once

#include <QMetaType>

namespace velmora {

// Why an image call failed, as the screens explain it to the user.
enum class ImageError {
    none,        // no error: the screens' initial value
    network,     // no answer from the server
    unsupported, // the server does not accept this file type
    tooLarge,    // the file is over the server's size limit
    tooMany,     // the item or restaurant already has as many images as allowed
    unreadable,  // the chosen file is no file to read, or did not come off its disk in time
    forbidden,   // not allowed, or the restaurant is not there
    generic,     // anything else
};

} // namespace velmora

Q_DECLARE_METATYPE(velmora::ImageError)
