#pragma once

namespace velmora {

// Every icon the program draws. Each is drawn with the painter on a 24-unit grid, so it takes any
// colour and stays sharp at any size. Icons marked "directional" point along the line of text and
// are mirrored in right-to-left layouts.
enum class IconName {
    // Outlined icons of the lists, pages and forms.
    search,
    calendar,
    check,        // a check mark
    checkCircle,  // completed
    blocked,      // a circle with a bar across: refused
    crossCircle,  // cancelled
    removeCircle, // a circle with a minus
    addCircle,    // a circle with a plus
    pause,        // a circle with two bars
    speaker,
    speakerOff,
    note,          // a musical note
    report,        // a flag
    deleteForever, // a bin with a cross
    chevron,       // directional: towards the end of the line
    forward,       // directional: an arrow towards the end of the line
    back,          // directional: an arrow towards the start of the line
    warning,
    bell,
    history,
    language, // a globe with one meridian: the language rows
    globe,    // a globe with parallels: the language menu
    logout,
    store,
    sms,         // a speech bubble
    smsText,     // a speech bubble with three dots: a text message
    chat,        // a round speech bubble: a chat application
    phone,       // a handset
    place,       // a filled map pin
    placeOff,    // a map pin struck through: no place set
    printer,     // a receipt printer with its paper
    star,        // a filled five-pointed star
    gift,        // a wrapped gift box
    tag,         // a price tag: an offer
    hourglass,   // waiting
    markRead,    // an open envelope: a message that arrived
    swap,        // two opposed arrows
    privacy,     // a shield with a check mark
    document,    // a page with a folded corner
    openOutside, // a box with an arrow leaving it: opens outside the application
    edit,        // a pencil
    myLocation,  // a target: the device's own place
    refresh,
    receipt,
    person,
    badge,     // a name badge: a guest
    clock,     // scheduled for later
    add,       // a plus: add an entry
    lock,      // a closed padlock: a feature the plan locks
    lockOpen,  // an open padlock: unlocking
    premium,   // a rosette: a paid plan with its features open
    settings,  // a gear: a screen's settings
    eye,       // an open eye: show a secret code
    eyeOff,    // an eye struck through: hide it again
    backspace, // a key with a cross: delete the last digit
    reply,     // directional: an arrow turning back towards the start of the line, answer a message

    // Files and figures.
    attach,    // a paper clip: a file joined to a record
    download,  // an arrow down onto a tray: save a file
    upload,    // an arrow up out of a tray: bring a file in
    folder,    // a folder: choose a file
    arrowUp,   // a rise
    arrowDown, // a fall
    dash,      // a short level line: no change

    // Order kinds and states.
    scooter,   // a delivery
    motorbike, // no driver
    table,     // a table order
    bag,       // a pickup
    qrCode,    // ordered through a table's QR code
    bolt,      // accepted automatically
    barcode,   // bars of a label: a barcode field
    camera,    // a camera: read a code with it

    // Solid and framed icons.
    printerLoaded,     // a receipt printer with a printed sheet in it
    checkCircleFilled, // a filled circle with a check mark cut out of it
    bellRinging,       // a filled bell with ringing strokes: new orders
    info,              // an order event
    update,            // a newer version
    play,              // test the sound
    image,             // a picture that could not be shown
    close,             // a bold cross: remove
    addPhoto,          // a camera with a plus
    mapPin,            // a map pin with a white hole, its tip at the bottom centre
    wifiOff,           // no connection
    flame,             // busy mode
    warningFilled,     // a filled warning sign with the mark cut out of it
    cloche,            // a cloche on its tray: a restaurant without its own logo
};

} // namespace velmora
