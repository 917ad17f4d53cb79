#pragma once
// The player's stock of collection items: the count of an item is the integer stored under
// its English name (missing is 0). Trips add to it, places and the collector take from it.
#include <string>

namespace pond::CollectionStock {

// A missing or negative stored count reads as 0.
int Count(const std::string& name);
// Adds delta (negative to take) and stores the new count; it never goes below 0.
void Add(const std::string& name, int delta);
void Set(const std::string& name, int count);

}  // namespace pond::CollectionStock
