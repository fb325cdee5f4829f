/*
 * Tests plat::KeySortedSet and plat::KeySortedBag holding Item pointers, with each Item keyed by
 * its string through the key function beside it. The walk helper drives a Cursor through
 * setToFirst, isValid and setToNext to list the ids in collection order. The set refuses equal
 * keys, while the bag keeps them in the order they were added.
 */
#include "platform/KeySorted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// k is the key; id exists only to read back the walk order.
struct Item {
  std::string k;
  int id;
};

// Found beside Item, as the collections expect.
const std::string& key(Item* const& item) { return item->k; }

using Set = plat::KeySortedSet<Item*, std::string>;
using Bag = plat::KeySortedBag<Item*, std::string>;

template <class C>
std::vector<int> walk(const C& c) {
  std::vector<int> ids;
  typename C::Cursor cursor(c);
  for (cursor.setToFirst(); cursor.isValid(); cursor.setToNext())
    ids.push_back(cursor.element()->id);
  return ids;
}

// The expected walk is VELL (3), VELL. (5), VELL.DLL (4), [A] (2), then 0x80 (1). 'V' is 0x56 and
// '[' is 0x5B, and a signed byte compare would put 0x80 first.
TEST(KeySortedTest, SetOrdersKeysAsUnsignedBytesAndRefusesPresentKeys) {
  Item high{"\x80", 1}, bracket{"[A]", 2}, prefix{"VELL", 3}, longer{"VELL.DLL", 4},
      dot{"VELL.", 5}, again{"VELL", 6};
  Set set;
  EXPECT_EQ(set.add(&high), 1);
  EXPECT_EQ(set.add(&bracket), 1);
  EXPECT_EQ(set.add(&longer), 1);
  EXPECT_EQ(set.add(&prefix), 1);
  EXPECT_EQ(set.add(&dot), 1);
  // add returns 1 on insert and 0 when the key is present, whether from another item or the same
  // pointer.
  EXPECT_EQ(set.add(&again), 0);
  EXPECT_EQ(set.add(&prefix), 0);
  EXPECT_EQ(set.numberOfElements(), 5u);
  // A prefix comes first; 0x80 sorts after every ASCII byte.
  EXPECT_EQ(walk(set), (std::vector<int>{3, 5, 4, 2, 1}));
}

TEST(KeySortedTest, SetFindsOnlyTheExactKey) {
  Item a{"VELL.DLL", 1};
  Set set;
  set.add(&a);
  ASSERT_NE(set.elementWithKey("VELL.DLL"), nullptr);
  EXPECT_EQ(*set.elementWithKey("VELL.DLL"), &a);
  EXPECT_EQ(set.elementWithKey("vell.dll"), nullptr);
  // A different case or a shorter prefix of the key both miss.
  EXPECT_EQ(set.elementWithKey("VELL.DL"), nullptr);
}

TEST(KeySortedTest, BagKeepsEqualKeysInTheOrderAdded) {
  Item a{"K", 1}, b{"K", 2}, c{"K", 3}, before{"A", 4}, after{"Z", 5};
  Bag bag;
  for (Item* i : {&a, &after, &b, &before, &c}) EXPECT_EQ(bag.add(i), 1);
  EXPECT_EQ(bag.numberOfElements(), 5u);
  // The three K items keep the order 1, 2, 3 between A and Z, although Z was added in the middle
  // of them.
  EXPECT_EQ(walk(bag), (std::vector<int>{4, 1, 2, 3, 5}));
}

TEST(KeySortedTest, CursorNeverReadsAnElementSoVisitedOnesMayBeDestroyed) {
  Set set;
  for (int i = 0; i < 5; ++i) set.add(new Item{std::string(1, char('a' + i)), i});
  Set::Cursor cursor(set);
  int seen = 0;
  // Each element is deleted before setToNext, so moving on must not dereference it. The set is
  // left with dangling pointers and is not used again.
  for (cursor.setToFirst(); cursor.isValid(); cursor.setToNext()) {
    delete cursor.element();
    ++seen;
  }
  EXPECT_EQ(seen, 5);
}

TEST(KeySortedTest, EmptyCollectionsWalkNothing) {
  Set set;
  Bag bag;
  EXPECT_TRUE(set.isEmpty());
  EXPECT_TRUE(walk(set).empty());
  EXPECT_TRUE(walk(bag).empty());
  Set::Cursor cursor(set);
  EXPECT_FALSE(cursor.isValid());
  // On an empty collection setToNext reports false, just as isValid does.
  EXPECT_FALSE(cursor.setToNext());
}

}  // namespace
