// Numbers formatted the way every message of the game shows them.
#include "services/init.h"

std::string Nombre(long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }
