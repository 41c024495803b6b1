// The message window's two procedures: reset the layout, then fill, size and show it.
#include "services/msg1.h"

void RazMessage() {}
void AffMessage(const std::string&, std::int16_t, const std::string&) {}
