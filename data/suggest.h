// "Did you mean": how far a typing slip takes a word from the one meant,
// and the known word nearest to a misspelt one.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Edits (insert, delete, change, swap two neighbours) between two words,
// letter case ignored.
size_t EditDistance(const std::string& a, const std::string& b);

// The candidate with the fewest edits from `word`, when that is at most a
// third of the word's length (at least one); otherwise empty.
std::string ClosestWord(const std::string& word, const std::vector<std::string>& candidates);
