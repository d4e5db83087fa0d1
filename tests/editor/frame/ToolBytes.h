// The bytes the editor's whole-file tools change in an order-of-battle file, worked out on the
// file image itself, without Qt in the way.
#pragma once

#include <cstdint>
#include <vector>

namespace frametest {

/// Sets the first and last year of unit `unit` and the last year of formation `formation`
/// in a current-layout image.
void setYears(std::vector<std::uint8_t>& image, int unit, std::uint8_t first, std::uint8_t last,
              int formation, std::uint8_t formationLast);

/// `image` after renumbering nation `from` to `to`, the year fix and the icon initialisation,
/// all over slots 1..999; `renumberedUnits` receives how many units the renumbering changed.
std::vector<std::uint8_t> afterTools(std::vector<std::uint8_t> image, std::uint8_t from, std::uint8_t to,
                                     int& renumberedUnits);

}  // namespace frametest
