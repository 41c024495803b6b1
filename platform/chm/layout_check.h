// The layout of a compiled help file checked from its bytes, before chmlib is handed the file.
#pragma once

#include <string_view>

namespace chm {

// chmlib trusts the file's headers, directory and compression tables: it divides by their sizes, loops
// over their chunk links and reads and writes where their offsets say. True when every number chmlib
// will use while the help reader opens the file, lists it and reads its objects keeps it in bounds and
// every loop it runs over them ends.
bool layoutIsSound(std::string_view file);

}  // namespace chm
