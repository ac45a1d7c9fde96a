// The checks of a ranking file. Each reads the file as CheckedFile has
// worked it out and returns its findings, in any order; none depends on
// another, and CheckRanking runs them all. A new check is one function
// here and one row of CheckRanking's table.
#pragma once

#include <vector>

#include "check/checked_file.h"
#include "check/ranking_check.h"

namespace puntwijzer {

using FileCheck = std::vector<Finding> (*)(const CheckedFile& file);

// Lines that are no UTF-8 in a file that is UTF-8 for the rest.
std::vector<Finding> CheckEncoding(const CheckedFile& file);
// A Ctrl-Z, after which nothing is read.
std::vector<Finding> CheckCtrlZ(const CheckedFile& file);
// No end line, text past the store, a misspelled end line.
std::vector<Finding> CheckEndLine(const CheckedFile& file);
// Where the listing and the position search see the current ranking end
// differently, and misspelled separators.
std::vector<Finding> CheckListing(const CheckedFile& file);
// Where a line too many or too few turns the rows around.
std::vector<Finding> CheckShifts(const CheckedFile& file);
// Names that look alike but are spelled differently, and direction
// controls in names.
std::vector<Finding> CheckNameCharacters(const CheckedFile& file);
// Every line that reads as a player's name: where it stands and how it is
// spelled; and the score after it.
std::vector<Finding> CheckPlayerLines(const CheckedFile& file);

}  // namespace puntwijzer
