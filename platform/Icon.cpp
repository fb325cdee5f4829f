#include "platform/Icon.h"

// Placeholder until icons are built: every handle is null.
namespace plat {

IconHandle::IconHandle(HICON) {}
IconHandle::IconHandle(const IconHandle&) {}
IconHandle& IconHandle::operator=(const IconHandle&) { return *this; }
IconHandle::~IconHandle() {}
void IconHandle::release() {}

}  // namespace plat
