/*
 * Keeps an item's icon text and icon; each setter returns the object so calls can chain.
 */
#include "platform/ContainerObject.h"

namespace plat {

ContainerObject::~ContainerObject() = default;

ContainerObject& ContainerObject::setIconText(const std::string& text) {
  iconText_ = text;
  return *this;
}

ContainerObject& ContainerObject::setIcon(const IconHandle& icon) {
  icon_ = icon;
  return *this;
}

}  // namespace plat
