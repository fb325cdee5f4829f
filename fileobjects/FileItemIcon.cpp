#include <cstring>
#include <vector>

#include "fileobjects/FileItem.h"

namespace {

// The shell may write the path of the program that gives the icon back into
// the text, so it gets room of its own, terminating zero included.
const std::size_t iconPathBuffer = 1000;

}  // namespace

plat::IconHandle FileItem::getIcon() {
  const std::string complete = asCompletePath();
  // A path that does not fit would be cut short and might name something
  // else; no icon is better than the wrong one.
  if (complete.size() >= iconPathBuffer) return plat::IconHandle();

  std::vector<char> buffer(iconPathBuffer, '\0');
  std::memcpy(buffer.data(), complete.data(), complete.size());
  plat::WORD index = 0;
  return plat::IconHandle(plat::ExtractAssociatedIconA(nullptr, buffer.data(), &index));
}
