#pragma once

#include <QObject>

#include <memory>

namespace velmora {

// A screen given the controller its caller made keeps it as its child: the controller then goes
// with the screen, after the screen's own destructor, as if the screen had made it.
template <class T> T* adoptChild(std::unique_ptr<T> child, QObject* parent)
{
    child->setParent(parent);
    return child.release();
}

} // namespace velmora
