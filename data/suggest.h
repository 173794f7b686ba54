// "Did you mean": the known word nearest to a misspelt one.
#pragma once
#include <string>
#include <vector>

// The candidate with the fewest single-letter edits (insert, delete, change;
// letter case ignored) from `word`, when that is at most a third of the
// word's length (at least one); otherwise empty.
std::string ClosestWord(const std::string& word, const std::vector<std::string>& candidates);
