#pragma once

namespace velmora {

class ObjectSet;
struct TableOrderResult;

// What follows a waiter's table order once the platform has it, whoever sent it: a kitchen that
// works from paper gets the kitchen ticket (of the new order, or of only the round added to an
// open tab), and what shows the table's orders fetches them again (the kitchen display, the
// counter's open tabs, the live board). `controllers` are those of the restaurant's session.
void followTableOrder(const ObjectSet& controllers, const TableOrderResult& result);

} // namespace velmora
