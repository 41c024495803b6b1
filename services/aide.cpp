// Help calls handed to the help viewer.
#include "services/aide.h"

void Chelp::Show(const std::string&, const std::string&, std::optional<long>) {}
void Chelp::ShowIndex(const std::string&, const std::string&) {}
void Chelp::ShowSearch(const std::string&, const std::string&) {}
