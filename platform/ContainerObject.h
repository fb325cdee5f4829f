#ifndef VELL_PLATFORM_CONTAINEROBJECT_H
#define VELL_PLATFORM_CONTAINEROBJECT_H

// The class library's container object: what a container control shows as
// one item, an icon with an icon text under it. There is no control here;
// the object only keeps what it was given.

#include <string>

#include "platform/Icon.h"

namespace plat {

class ContainerObject {
 public:
  ContainerObject() = default;
  virtual ~ContainerObject();

  virtual ContainerObject& setIconText(const std::string& text);
  // Keeps a reference of its own: the icon outlives the caller's handle.
  virtual ContainerObject& setIcon(const IconHandle& icon);

  const std::string& iconText() const { return iconText_; }
  const IconHandle& icon() const { return icon_; }

 private:
  std::string iconText_;
  IconHandle icon_;
};

}  // namespace plat

#endif
