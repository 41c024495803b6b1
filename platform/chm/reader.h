// The help reader's own work: a help file read, checked, then taken apart with chmlib into the answer it sends.
#pragma once

#include <optional>
#include <string>

namespace chm {

// The answer for the help file at `path`: nothing when it is not a regular file, is larger than any help
// file, or is damaged, in its layout or in what chmlib takes out of it. chmlib only ever sees the bytes
// that were checked.
std::optional<std::string> readHelpFile(const std::string& path);

}  // namespace chm
