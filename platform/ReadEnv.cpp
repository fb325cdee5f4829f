/*
 * Answers one question, KESTRELPATH in section COMMON, compared without case, from the
 * environment; null otherwise.
 */
#include "platform/ReadEnv.h"

#include "platform/Crt.h"

const char* readenv(const char* name, const char* section) {
  if (name == nullptr || section == nullptr) return nullptr;
  if (plat::stricmp(name, "KESTRELPATH") != 0 || plat::stricmp(section, "COMMON") != 0)
    return nullptr;
  return plat::getenv("KESTRELPATH");
}
