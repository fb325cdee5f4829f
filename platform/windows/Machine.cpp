#include "platform/Machine.h"

// The real machine needs no description.
namespace plat {

bool startMachine(std::ostream&) { return true; }

}  // namespace plat
