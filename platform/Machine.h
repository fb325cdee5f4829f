#ifndef VELL_PLATFORM_MACHINE_H
#define VELL_PLATFORM_MACHINE_H

#include <ostream>

namespace plat {

// Makes the machine the programs run on ready before they do anything
// else. On a host that emulates Windows this reads the machine file that
// VELL_MACHINE names; each call starts afresh (drives, environment, current
// drive and directories). On a fault it writes one line to err and gives
// false; the program then ends with status 2.
bool startMachine(std::ostream& err);

}  // namespace plat

#endif
