#include "platform/Icon.h"

#include <map>

namespace plat {

namespace {

// Never destroyed: a handle in a static object may still let go of its
// icon after every other static is gone.
std::map<HICON, long>& referenceCounts() {
  static std::map<HICON, long>* counts = new std::map<HICON, long>;
  return *counts;
}

void addReference(HICON icon) {
  if (icon != nullptr) ++referenceCounts()[icon];
}

}  // namespace

IconHandle::IconHandle(HICON icon) : icon_(icon) { addReference(icon_); }

IconHandle::IconHandle(const IconHandle& other) : icon_(other.icon_) {
  addReference(icon_);
}

IconHandle& IconHandle::operator=(const IconHandle& other) {
  // Take the new reference first: on self-assignment, or when both wrap the
  // same icon, the count never reaches zero on the way.
  HICON icon = other.icon_;
  addReference(icon);
  release();
  icon_ = icon;
  return *this;
}

IconHandle::~IconHandle() { release(); }

long IconHandle::references(HICON icon) {
  if (icon == nullptr) return 0;
  auto& counts = referenceCounts();
  auto found = counts.find(icon);
  return found == counts.end() ? 0 : found->second;
}

void IconHandle::release() {
  if (icon_ == nullptr) return;
  auto& counts = referenceCounts();
  auto found = counts.find(icon_);
  HICON gone = icon_;
  icon_ = nullptr;
  if (found == counts.end()) return;
  if (--found->second > 0) return;
  counts.erase(found);
  DestroyIcon(gone);
}

}  // namespace plat
