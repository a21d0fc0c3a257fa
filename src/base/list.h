#pragma once

#include <list>

namespace velloro {

// The program's one list: doubly linked around a head, so that a node stays where it is while others come and go, and
// moves to another list (splice) without being copied.
template <class T>
using List = std::list<T>;

}  // namespace velloro
