#ifndef VELL_PLATFORM_FILEHANDLE_H
#define VELL_PLATFORM_FILEHANDLE_H

// The host's side of a file written for SyncedFile: the few calls that
// differ between systems. A handle is -1 when nothing is open.

#include <cstdint>
#include <string>

namespace plat {
namespace filehandle {

// Opens a file for writing by its host name, created or emptied; -1 when
// it cannot be opened.
std::intptr_t openEmptied(const std::string& hostName);

bool writeAll(std::intptr_t handle, const std::string& bytes);

// Hands what was written to the disk. A device that cannot be flushed (a
// pipe, a console) counts as flushed: what it took is all it will hold.
bool flushToDisk(std::intptr_t handle);

// Cuts the file to length bytes and writes on from there.
bool cutTo(std::intptr_t handle, std::uint64_t length);

bool close(std::intptr_t handle);

}  // namespace filehandle
}  // namespace plat

#endif
