#ifndef VELL_PLATFORM_KEYSORTED_H
#define VELL_PLATFORM_KEYSORTED_H

// The class library's key-sorted set and bag of object pointers. The key
// of an element is what a free function key(const Element&) gives, found
// where the element's class is declared. Keys compare byte by byte as
// unsigned values (std::string's order). Neither collection owns what its
// elements point to, and moving a cursor never reads an element, so a
// caller may destroy each element after visiting it.

#include <cstddef>
#include <set>

namespace plat {

template <class Element, class Key>
struct ByKey {
  using is_transparent = void;
  bool operator()(const Element& a, const Element& b) const { return key(a) < key(b); }
  bool operator()(const Element& a, const Key& b) const { return key(a) < b; }
  bool operator()(const Key& a, const Element& b) const { return a < key(b); }
};

template <class Element, class Key, class Tree>
class KeySortedCollection {
 public:
  // The estimate is a sizing hint of the class library; it limits nothing.
  explicit KeySortedCollection(std::size_t /*estimate*/ = 100) {}
  virtual ~KeySortedCollection() = default;
  KeySortedCollection(const KeySortedCollection&) = delete;
  KeySortedCollection& operator=(const KeySortedCollection&) = delete;

  std::size_t numberOfElements() const { return tree_.size(); }
  bool isEmpty() const { return tree_.empty(); }

  // The first element with this key, or null.
  const Element* elementWithKey(const Key& k) const {
    auto it = tree_.find(k);
    return it == tree_.end() ? nullptr : &*it;
  }

  class Cursor {
   public:
    explicit Cursor(const KeySortedCollection& c) : c_(&c), it_(c.tree_.end()) {}
    bool setToFirst() { it_ = c_->tree_.begin(); return isValid(); }
    bool setToNext() { if (isValid()) ++it_; return isValid(); }
    bool isValid() const { return it_ != c_->tree_.end(); }
    const Element& element() const { return *it_; }

   private:
    const KeySortedCollection* c_;
    typename Tree::const_iterator it_;
  };

 protected:
  Tree tree_;
};

// One element per key; adding a present key changes nothing.
template <class Element, class Key>
class KeySortedSet
    : public KeySortedCollection<Element, Key, std::set<Element, ByKey<Element, Key>>> {
 public:
  using KeySortedCollection<Element, Key,
                            std::set<Element, ByKey<Element, Key>>>::KeySortedCollection;
  int add(const Element& e) { return this->tree_.insert(e).second ? 1 : 0; }
};

// Equal keys allowed; a new element goes behind every equal one.
template <class Element, class Key>
class KeySortedBag
    : public KeySortedCollection<Element, Key, std::multiset<Element, ByKey<Element, Key>>> {
 public:
  using KeySortedCollection<Element, Key,
                            std::multiset<Element, ByKey<Element, Key>>>::KeySortedCollection;
  int add(const Element& e) { this->tree_.insert(e); return 1; }
};

}  // namespace plat

#endif
