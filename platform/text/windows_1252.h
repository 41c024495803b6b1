// The game's 8-bit files (the help file's sitemaps, lisezmoi.txt) are Windows-1252 text.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Windows-1252 bytes as UTF-8: Latin-1 but for the printing characters it puts in 0x80..0x9F; the five
// bytes it leaves out stay those controls, as Windows reads them.
std::string FromWindows1252(std::string_view bytes);

}  // namespace text
