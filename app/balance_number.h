// How the balance command writes a number: a whole number without decimals ("5", not "5.0"),
// anything else with one decimal. Used by its table, its page and the level maps.
#pragma once

#include <string>

namespace wingrun {

std::string BalanceNumber(double value);

}  // namespace wingrun
