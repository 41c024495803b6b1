// The computer's letter test, shared by its search and the search's benchmark.
#pragma once

#include <string>
#include <string_view>

// Whether the candidate can be spelt with the drawn letters, each serving once; a blank never can.
bool PeutSeFormer(std::string_view candidat, std::string lettres);
